/*
 * Drives an open window with real key and wheel events and checks what a listener on the display
 * receives. Each test sends its events with xdotool, lets the display update until they have come
 * through, and compares the recorded calls with the expected ones. The listener writes into the
 * trace shared with the window fixture, which inputTrace empties and filters.
 */
#include "dis_window_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

using namespace kestrune;
using namespace kestrune::display;
using kestrune::test::RecordingListener;

namespace
{
// Real X events sent with xdotool: the only way to exercise the GLFW callbacks themselves.
class RealInputTest : public test::WindowFixture
{
protected:
    void SetUp() override
    {
        open(WindowMode::FPS_VARIABLE);
        mDisplay->addListener(&mListener);
        // Opening the window causes events of its own. They are worked off and their trace is
        // thrown away, so a test sees only what it sent.
        settle();
        takeTrace();
    }

    void TearDown() override
    {
        // The listener is a member of this class and is gone before the base class's members are,
        // so the display must let go of it first.
        mDisplay->removeListener(&mListener);
        WindowFixture::TearDown();
    }

    // Lets the events reach the window and the display's callbacks.
    void settle()
    {
        // Events reach the window asynchronously, so one update could come too early. Ten rounds
        // give them at least 50 ms.
        for (int i = 0; i < 10; ++i)
        {
            ASSERT_TRUE(mDisplay->update());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // The input calls only, in order.
    std::vector<std::string> inputTrace()
    {
        // Taking the trace also empties it. How many draws and mouse moves it holds depends on
        // timing, so they are left out of the comparison.
        std::vector<std::string> trace = takeTrace();
        const auto noise = [](const std::string& entry) {
            return entry == "l.draw" || entry == "l.mouseMove";
        };
        trace.erase(std::remove_if(trace.begin(), trace.end(), noise), trace.end());
        return trace;
    }

    RecordingListener mListener{"l", mTrace};
};
}

TEST_F(RealInputTest, AKeyTypesACharacterThatIsReleasedWithIt)
{
    xdotool("key --window %w a");
    settle();
    // Key calls carry the code of the key, 65, whatever character it types; character calls carry
    // the typed character, 97 for a small a.
    EXPECT_EQ(inputTrace(), (std::vector<std::string>{"l.keyDown 65", "l.charDown 97",
                                                      "l.keyUp 65", "l.charUp 97"}));
}

TEST_F(RealInputTest, CharactersAreTypedWhileControlIsHeld)
{
    // xdotool lets go of the keys in the order it pressed them.
    xdotool("key --window %w ctrl+s");
    settle();
    // 289 is the Control key, which types nothing. The character 115 ends with its own key 83, not
    // with Control, although Control is released first.
    EXPECT_EQ(inputTrace(), (std::vector<std::string>{"l.keyDown 289", "l.keyDown 83",
                                                      "l.charDown 115", "l.keyUp 289",
                                                      "l.keyUp 83", "l.charUp 115"}));
}

TEST_F(RealInputTest, SpecialKeysArriveAsTheDisplaysCodes)
{
    // Releasing Escape asks the listener whether to quit. Blocking that keeps the display running,
    // which settle needs because it asserts that every update succeeds.
    mListener.quitResult = Listener::BLOCK;
    xdotool("key --window %w Escape Delete KP_Enter Tab");
    settle();
    EXPECT_EQ(inputTrace(),
              (std::vector<std::string>{"l.keyDown 257", "l.keyUp 257", "l.quit", "l.keyDown 294",
                                        "l.keyUp 294", "l.keyDown 315", "l.keyUp 315",
                                        "l.keyDown 9", "l.keyUp 9"}));
}

TEST_F(RealInputTest, TheWheelIsTheSumOfTheScrollSteps)
{
    // X reports the wheel as buttons, 4 for up and 5 for down, so the steps are 1 + 1 - 1 + 1 = 2.
    // The position keeps this sum, while the last move holds just its own step of 1.
    xdotool("click --window %w 4 click --window %w 4 click --window %w 5 click --window %w 4");
    settle();
    EXPECT_EQ(mDisplay->getMousePosition().z, 2.0f);
    EXPECT_EQ(mListener.lastMove.mouseDeltaWheel, 1.0f);
}
