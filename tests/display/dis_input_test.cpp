/*
 * Feeds key, character, mouse, resize and close events straight into the display and compares what
 * three recording listeners wrote into one shared trace. takeTrace hands over the entries and
 * empties the trace, so each expectation covers the events since the last call. A listener's
 * result is its answer to an event, and quitResult its answer when asked about quitting. An
 * accepted quit shows in the next update(), which returns false.
 */
#include "dis_glinclude.h"
#include "dis_window_fixture.h"
#include "kst_test_log.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kestrune;
using namespace kestrune::display;
using kestrune::test::LogCapture;
using kestrune::test::RecordingListener;

namespace
{
// Three listeners registered first, second, third.
class InputTest : public test::WindowFixture
{
protected:
    void SetUp() override
    {
        open(WindowMode::FPS_VARIABLE);
        for (RecordingListener* listener : {&first, &second, &third})
            mDisplay->addListener(listener);
        // Entries from opening the window are dropped, so each test starts with an empty trace.
        takeTrace();
    }

    // The listeners are members of the fixture, so they are taken off before the base class tears
    // down.
    void TearDown() override
    {
        for (RecordingListener* listener : {&first, &second, &third})
            mDisplay->removeListener(listener);
        WindowFixture::TearDown();
    }

    void tap(int key)
    {
        mDisplay->onKey(key, PRESS);
        mDisplay->onKey(key, RELEASE);
    }

    RecordingListener first{"first", mTrace};
    RecordingListener second{"second", mTrace};
    RecordingListener third{"third", mTrace};
};
}

TEST_F(InputTest, EventsGoNewestFirstUntilAListenerBlocks)
{
    // Key events carry the key's code, 65 for the A key, while the character event below carries
    // the character, 97 for a small a.
    mDisplay->onKey(KEY_a, PRESS);
    EXPECT_EQ(takeTrace(), (std::vector<std::string>{"third.keyDown 65", "second.keyDown 65",
                                                     "first.keyDown 65"}));
    // The blocking listener still sees the event itself; the older first does not. The same holds
    // for keys, characters and mouse buttons.
    second.result = Listener::BLOCK;
    mDisplay->onKey(KEY_a, RELEASE);
    mDisplay->onChar('a', PRESS);
    mDisplay->onMouseButton(MOUSE_RIGHT, PRESS);
    EXPECT_EQ(takeTrace(),
              (std::vector<std::string>{"third.keyUp 65", "second.keyUp 65", "third.charDown 97",
                                        "second.charDown 97", "third.mouseDown 1",
                                        "second.mouseDown 1"}));
}

TEST_F(InputTest, QuitAndDirtyAskEveryListenerAndTheEventStillReachesOlderOnes)
{
    // The quit round runs as soon as third answers, in the middle of the delivery: its three
    // entries stand between third's key event and second's. Neither flag blocks, so the key then
    // goes on to the older two.
    third.result = Listener::QUIT | Listener::DIRTY;
    mDisplay->onKey(KEY_SPACE, PRESS);
    EXPECT_EQ(takeTrace(),
              (std::vector<std::string>{"third.keyDown 32", "third.quit", "second.quit",
                                        "first.quit", "second.keyDown 32", "first.keyDown 32"}));
    EXPECT_FALSE(mDisplay->update());
}

TEST_F(InputTest, AnyBlockingOnQuitRefusesTheQuitFromEverySource)
{
    // A refusal ends the quit round at once, so first is never asked. Three sources are tried in
    // turn: the close button, Escape and a listener's answer.
    second.quitResult = Listener::BLOCK;

    EXPECT_FALSE(mDisplay->onCloseRequest());
    EXPECT_EQ(takeTrace(), (std::vector<std::string>{"third.quit", "second.quit"}));
    EXPECT_TRUE(mDisplay->update());

    takeTrace();
    // Escape's own request comes after the release has gone through all three listeners, hence six
    // key entries before the first quit.
    tap(KEY_ESC);
    EXPECT_EQ(takeTrace(), (std::vector<std::string>{"third.keyDown 257", "second.keyDown 257",
                                                     "first.keyDown 257", "third.keyUp 257",
                                                     "second.keyUp 257", "first.keyUp 257",
                                                     "third.quit", "second.quit"}));
    EXPECT_TRUE(mDisplay->update());

    takeTrace();
    // The oldest listener asks this time, so the quit round follows the whole delivery instead of
    // interrupting it.
    first.result = Listener::QUIT;
    mDisplay->onMouseMove(3.0f, 4.0f);
    EXPECT_EQ(takeTrace(), (std::vector<std::string>{"third.mouseMove", "second.mouseMove",
                                                     "first.mouseMove", "third.quit",
                                                     "second.quit"}));
    EXPECT_TRUE(mDisplay->update());
}

TEST_F(InputTest, TheCloseButtonEndsTheLoopThroughTheDisplay)
{
    // The window system is told to keep the window; the next turn ends the loop.
    EXPECT_FALSE(mDisplay->onCloseRequest());
    // A refused close request returns false as well, so it is update() that tells an accepted quit
    // from a refused one.
    EXPECT_FALSE(mDisplay->update());
}

TEST_F(InputTest, EscapeAsksToQuitOnReleaseUnlessTheReleaseIsBlocked)
{
    mDisplay->onKey(KEY_ESC, PRESS);
    EXPECT_TRUE(mDisplay->update());
    EXPECT_FALSE(LogCapture::containsMessage("DisplayGLFW - ESC"));

    // The block comes from the last listener in line, after the other two have let the release
    // pass, and it still cancels the request.
    first.result = Listener::BLOCK;
    mDisplay->onKey(KEY_ESC, RELEASE);
    EXPECT_TRUE(mDisplay->update());

    first.result = Listener::WHATEVER;
    // Escape is KEY_ESC; the ASCII code alone asks nothing.
    tap(KEY_ESCAPE);
    EXPECT_TRUE(mDisplay->update());
    tap(KEY_ESC);
    EXPECT_TRUE(LogCapture::containsMessage("DisplayGLFW - ESC"));
    EXPECT_FALSE(mDisplay->update());
}

TEST_F(InputTest, ModifierBitsFollowThePressedTable)
{
    // The table is updated before delivery, so an event already reflects its own key: a shift
    // press shows the bit set, and the shift release further down shows it cleared.
    mDisplay->onKey(KEY_LSHIFT, PRESS);
    EXPECT_EQ(first.lastKey.control, KEYMOD_LSHIFT) << "a shift key's own event shows it down";
    mDisplay->onKey(KEY_RCTRL, PRESS);
    mDisplay->onKey(KEY_RALT, PRESS);
    mDisplay->onKey(KEY_b, PRESS);
    EXPECT_EQ(first.lastKey.control, KEYMOD_LSHIFT | KEYMOD_RCTRL | KEYMOD_RALT);
    EXPECT_TRUE(first.lastKey.shift() && first.lastKey.leftShift() && !first.lastKey.rightShift());
    EXPECT_TRUE(first.lastKey.ctrl() && first.lastKey.rightCtrl() && first.lastKey.alt());
    // Character events take their modifiers from the same table.
    mDisplay->onChar('B', PRESS);
    EXPECT_EQ(first.lastChar.control, KEYMOD_LSHIFT | KEYMOD_RCTRL | KEYMOD_RALT);
    mDisplay->onKey(KEY_LSHIFT, RELEASE);
    EXPECT_EQ(first.lastKey.control, KEYMOD_RCTRL | KEYMOD_RALT);
    // No release was sent for this key, so it still counts as pressed.
    EXPECT_TRUE(mDisplay->isPressed(KEY_b));
}

// Key codes outside the table and characters never touch the pressed-key table.
TEST_F(InputTest, OnlyKeyCodesOfTheTableAreRecorded)
{
    // The values -1 and KEY_LAST lie just outside the two ends of the table, and the others far
    // beyond it. None reaches a listener.
    for (int dropped : {-1, int(KEY_LAST), 400, 100000})
        mDisplay->onKey(dropped, PRESS);
    EXPECT_TRUE(takeTrace().empty());

    // The number of a shift key sent as a character must not mark that key as pressed. The second
    // character lies outside the key table and is delivered unchanged all the same.
    mDisplay->onChar(KEY_LSHIFT, PRESS);
    mDisplay->onChar(0x263A, PRESS);
    EXPECT_FALSE(mDisplay->isPressed(KEY_LSHIFT));
    mDisplay->onKey(KEY_q, PRESS);
    EXPECT_EQ(first.lastKey.control, KEYMOD_NONE);
    EXPECT_EQ(first.lastChar.key, 0x263A);
}

TEST_F(InputTest, MouseMotionAndWheelGiveDeltas)
{
    mDisplay->onMouseMove(10.0f, 10.0f);
    mDisplay->onMouseMove(15.0f, 8.0f);
    // The motion delta is the old position minus the new one: 10 - 15 = -5 and 10 - 8 = 2.
    EXPECT_EQ(first.lastMove.mouseDelta, mathbase::Vector2f(-5.0f, 2.0f));
    EXPECT_EQ(first.lastMove.mousePos, mathbase::Vector2f(15.0f, 8.0f));
    // The unit position divides by the window size, so x is 15/64 and y is 8/48 in the 64x48
    // window.
    EXPECT_EQ(first.lastMove.mousePosUnit, mathbase::Vector2f(15.0f / kWidth, 8.0f / kHeight));
    EXPECT_EQ(first.lastMove.mouseDeltaWheel, 0.0f);

    // The wheel value is a position and its delta is new minus old, 3 - 1 = 2, the opposite sense
    // to motion. Wheel events arrive as moves whose motion delta is zero.
    mDisplay->onMouseWheel(1.0f);
    mDisplay->onMouseWheel(3.0f);
    EXPECT_EQ(first.lastMove.mouseDeltaWheel, 2.0f);
    EXPECT_EQ(first.lastMove.mouseDelta, mathbase::Vector2f(0.0f, 0.0f));
    EXPECT_EQ(first.lastMove.mouseWheel, 3.0f);
    // The wheel position is returned as z.
    const mathbase::Vector3f position = mDisplay->getMousePosition();
    EXPECT_EQ(position.x, 15.0f);
    EXPECT_EQ(position.y, 8.0f);
    EXPECT_EQ(position.z, 3.0f);
}

TEST_F(InputTest, ResizeReportsTheOldSizeOldestFirst)
{
    // The active resolution is made smaller than the window to show that listeners are told the
    // old window size, 64x48, and that a resize sets the active size to the new one. Unlike input,
    // a resize goes to the oldest listener first.
    mDisplay->setActiveResolution(32, 24);
    mDisplay->onResize(100, 80);
    EXPECT_EQ(takeTrace(), (std::vector<std::string>{"first.resize 64x48", "second.resize 64x48",
                                                     "third.resize 64x48"}));
    EXPECT_EQ(mDisplay->getWindowMode().width, 100);
    EXPECT_EQ(mDisplay->getWindowMode().activeWidth, 100);
    EXPECT_EQ(mDisplay->getWindowMode().activeHeight, 80);
}

TEST_F(InputTest, NothingIsDeliveredWhileTheWindowIsClosed)
{
    mDisplay->close();
    takeTrace();
    mDisplay->onKey(KEY_a, PRESS);
    mDisplay->onChar('a', PRESS);
    mDisplay->onMouseMove(1.0f, 1.0f);
    mDisplay->onMouseWheel(1.0f);
    mDisplay->onMouseButton(MOUSE_LEFT, PRESS);
    mDisplay->onResize(10, 10);
    EXPECT_TRUE(takeTrace().empty());
    // The event is dropped before the pressed-key table too, so no key is left stuck for the next
    // window.
    EXPECT_FALSE(mDisplay->isPressed(KEY_a));
    // With no window to close the close button is left to the window system.
    EXPECT_TRUE(mDisplay->onCloseRequest());
}

TEST_F(InputTest, ListenersThatRegisterThemselvesLeaveWhenDestroyed)
{
    {
        // The base constructor registers it, before the override of onResize exists.
        RecordingListener own(mDisplay.get(), "own", mTrace);
        // The newest listener hears a key first, so the front of the trace tells whether own is
        // registered.
        mDisplay->onKey(KEY_x, PRESS);
        EXPECT_EQ(takeTrace().front(), "own.keyDown 88");
        own.attachToDisplay(nullptr);
        mDisplay->onKey(KEY_x, PRESS);
        EXPECT_EQ(takeTrace().front(), "third.keyDown 88");
        // It is attached again so that its destructor, at the end of this block, has a
        // registration to undo.
        own.attachToDisplay(mDisplay.get());
        takeTrace();
    }
    mDisplay->onKey(KEY_x, PRESS);
    EXPECT_EQ(takeTrace().front(), "third.keyDown 88");
}

namespace
{
// In FPS_DELTA one turn of the loop advances the clock by exactly 1/fps, which times the
// second press: (fps, whether it is a double click).
class DoubleClickTest : public test::WindowFixture,
                        public testing::WithParamInterface<std::pair<float, bool>>
{
};
}

TEST_P(DoubleClickTest, ASecondQuickPressIsADoubleClick)
{
    open(WindowMode::FPS_DELTA, GetParam().first);
    // The pointer's arrival in the new window is motion, which would cancel the click.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(mDisplay->update());
    RecordingListener listener("l", mTrace);
    mDisplay->addListener(&listener);
    mDisplay->onMouseButton(MOUSE_LEFT, PRESS);
    EXPECT_FALSE(listener.lastButton.doubleClick);
    mDisplay->onMouseButton(MOUSE_LEFT, RELEASE);
    // This single turn is the whole gap between the two presses, however long the test really
    // takes.
    ASSERT_TRUE(mDisplay->update());
    mDisplay->onMouseButton(MOUSE_LEFT, PRESS);
    EXPECT_EQ(listener.lastButton.doubleClick, GetParam().second);
    mDisplay->removeListener(&listener);
}

// The gaps are 1/2.0 = 0.5 s and 1/1.3 = 0.77 s, which count as double clicks, then 1/1.2 = 0.83 s
// and 1/0.5 = 2 s, which do not. The limit therefore lies between 0.77 s and 0.83 s.
INSTANTIATE_TEST_SUITE_P(Gaps, DoubleClickTest,
                         testing::Values(std::make_pair(2.0f, true), std::make_pair(1.3f, true),
                                         std::make_pair(1.2f, false),
                                         std::make_pair(0.5f, false)));

TEST_F(InputTest, MotionOrAThirdPressStartsAfresh)
{
    mDisplay->onMouseButton(MOUSE_LEFT, PRESS);
    mDisplay->onMouseMove(2.0f, 2.0f);
    // This press is no double click, but it opens a new pair, which the next press completes.
    // Presses alone are counted, with no release in between.
    mDisplay->onMouseButton(MOUSE_LEFT, PRESS);
    EXPECT_FALSE(first.lastButton.doubleClick) << "motion cancels the pending click";
    mDisplay->onMouseButton(MOUSE_LEFT, PRESS);
    EXPECT_TRUE(first.lastButton.doubleClick);
    // A completed pair is used up, so this press starts another one.
    mDisplay->onMouseButton(MOUSE_LEFT, PRESS);
    EXPECT_FALSE(first.lastButton.doubleClick) << "a third press is not a double click";
    mDisplay->onMouseButton(MOUSE_RIGHT, PRESS);
    mDisplay->onMouseButton(MOUSE_RIGHT, PRESS);
    EXPECT_FALSE(first.lastButton.doubleClick) << "only the left button double-clicks";
    takeTrace();
    mDisplay->onMouseButton(3, PRESS);
    EXPECT_TRUE(takeTrace().empty()) << "buttons without a MouseButton are not delivered";
}
