#include "dis_glinclude.h"
#include "dis_window_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

using namespace kestrune;
using namespace kestrune::display;
using kestrune::test::RecordingListener;

namespace
{
class FrameLoopTest : public test::WindowFixture
{
};

float steppedTime(int frames, float fps)
{
    float time = 0.0f;
    for (int i = 0; i < frames; ++i)
        time += 1.0f / fps;
    return time;
}

}

TEST_F(FrameLoopTest, ListenersDrawOldestFirst)
{
    open(WindowMode::FPS_VARIABLE);
    RecordingListener first("first", mTrace), second("second", mTrace), third("third", mTrace);
    mDisplay->addListener(&first);
    mDisplay->addListener(&second);
    mDisplay->addListener(&third);
    takeTrace();
    ASSERT_TRUE(mDisplay->update());
    EXPECT_EQ(takeTrace(), (std::vector<std::string>{"first.draw", "second.draw", "third.draw"}));
    mDisplay->removeListener(&first);
    mDisplay->removeListener(&second);
    mDisplay->removeListener(&third);
}

namespace
{
// Leaves blending on and a texture bound on unit 3, and notes whether blending was on when
// it began to draw.
class StateLeaver : public Listener
{
public:
    explicit StateLeaver(DisplayGL& display) : mDisplay(display)
    {
        Texture::TextureDeclaration decl;
        decl.width = decl.height = 4;
        mTexture = display.createTexture(decl);
    }
    ~StateLeaver() override { mTexture->destroy(); }

    void onDraw() override
    {
        blendFound.push_back(glIsEnabled(GL_BLEND) == GL_TRUE);
        glEnable(GL_BLEND);
        mDisplay.setTexture(mTexture, 3);
    }

    std::vector<bool> blendFound;

private:
    DisplayGL& mDisplay;
    Texture* mTexture;
};
}

// The state is reset before the first listener and after the last, not between them.
TEST_F(FrameLoopTest, ListenersInheritTheStateTheOneBeforeLeft)
{
    open(WindowMode::FPS_VARIABLE);
    StateLeaver first(*mDisplay), second(*mDisplay);
    mDisplay->addListener(&first);
    mDisplay->addListener(&second);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(mDisplay->update());
    EXPECT_EQ(first.blendFound, (std::vector<bool>{false, false}));
    EXPECT_EQ(second.blendFound, (std::vector<bool>{true, true}));
    EXPECT_FALSE(enabled(GL_BLEND));
    EXPECT_EQ(integers4(GL_ACTIVE_TEXTURE)[0], GL_TEXTURE0);
    glActiveTexture(GL_TEXTURE3);
    EXPECT_EQ(integers4(GL_TEXTURE_BINDING_2D)[0], 0);
    glActiveTexture(GL_TEXTURE0);
    mDisplay->removeListener(&first);
    mDisplay->removeListener(&second);
}

TEST_F(FrameLoopTest, DeltaModeStepsTheClockByExactlyOneFramePeriod)
{
    open(WindowMode::FPS_DELTA, 60.0f);
    EXPECT_EQ(mDisplay->getTime(), 0.0f);
    for (int i = 0; i < 10; ++i)
    {
        ASSERT_TRUE(mDisplay->update());
        if (i == 4)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(mDisplay->getTime(), steppedTime(10, 60.0f));
}

// Reopening the window, as the fullscreen toggle does, must not send the stepped time back.
TEST_F(FrameLoopTest, DeltaModeTimeSurvivesReopeningTheWindow)
{
    open(WindowMode::FPS_DELTA, 60.0f);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(mDisplay->update());
    mDisplay->open(mDisplay->getWindowMode());
    EXPECT_EQ(mDisplay->getTime(), steppedTime(5, 60.0f));
    mDisplay->close();
    mDisplay->open(smallMode(WindowMode::FPS_DELTA, 60.0f));
    EXPECT_EQ(mDisplay->getTime(), steppedTime(5, 60.0f));
    ASSERT_TRUE(mDisplay->update());
    EXPECT_EQ(mDisplay->getTime(), steppedTime(6, 60.0f));
}

TEST_F(FrameLoopTest, FrameRateIsMeasuredOverEachSecond)
{
    open(WindowMode::FPS_DELTA, 8.0f);
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(mDisplay->update());
    EXPECT_EQ(mDisplay->getFps(), 0.0f) << "one second has not yet passed";
    ASSERT_TRUE(mDisplay->update());
    EXPECT_EQ(mDisplay->getFps(), 8.0f);
}

namespace
{
// Notes the display's time at each draw.
class DrawClock : public Listener
{
public:
    explicit DrawClock(const DisplayGL& display) : mDisplay(display) {}

    void onDraw() override { times.push_back(mDisplay.getTime()); }

    std::vector<float> times;

private:
    const DisplayGL& mDisplay;
};
}

TEST_F(FrameLoopTest, FixedModeWaitsForEachFramePeriod)
{
    open(WindowMode::FPS_FIXED, 50.0f);
    DrawClock clock(*mDisplay);
    mDisplay->addListener(&clock);
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(mDisplay->update());
    mDisplay->removeListener(&clock);
    ASSERT_EQ(clock.times.size(), 7u);
    // A frame is drawn, then waits until a period after the previous frame's wait ended, then
    // is swapped. Draw times alone are bounded whatever the swaps cost: the seventh frame is
    // drawn after the sixth frame's wait, which ended at least five periods after the first's.
    const float elapsed = clock.times.back() - clock.times.front();
    EXPECT_GT(elapsed, 5.0f / 50.0f);
    EXPECT_LT(elapsed, 1.0f);
}

namespace
{
// Counts the window system's refresh requests, which arrive through setDirty whenever another
// test's window uncovers this one.
class RefreshCountingDisplay : public DisplayGLFW
{
public:
    void setDirty(bool dirty) override
    {
        refreshes += dirty ? 1 : 0;
        DisplayGLFW::setDirty(dirty);
    }

    int refreshes = 0;
};
}

TEST_F(FrameLoopTest, EventModeDrawsOnlyDirtyFrames)
{
    RefreshCountingDisplay* display = new RefreshCountingDisplay();
    mDisplay.reset(display);
    display->open(smallMode(WindowMode::FPS_EVENT));
    RecordingListener listener("l", mTrace);
    mDisplay->addListener(&listener);
    // Opening asks for one frame.
    ASSERT_TRUE(mDisplay->update());
    EXPECT_EQ(listener.draws, 1);

    // Only a real window-system event ends the wait. A turn draws exactly when something
    // asked for it in that turn: a refresh request, or a listener answering DIRTY.
    const std::string retitle =
        "sleep 0.2 set_window --name '" + mDisplay->getWindowMode().title + "' %w &";
    const auto turnsUntilKeyUp = [&](bool answerDirty) {
        listener.result = answerDirty ? Listener::DIRTY : Listener::WHATEVER;
        xdotool("key --window %w Shift_L");
        if (HasFatalFailure())
            return;
        bool released = false;
        std::string seen;
        for (int turn = 0; turn < 50 && !released; ++turn)
        {
            // Should an event go astray, the unchanged title wakes the wait without input.
            xdotool(retitle);
            takeTrace();
            const int draws = listener.draws;
            const int refreshes = display->refreshes;
            ASSERT_TRUE(mDisplay->update());
            const std::vector<std::string> trace = takeTrace();
            const auto traced = [&trace](const char* entry) {
                return std::find(trace.begin(), trace.end(), entry) != trace.end();
            };
            const bool keySeen = traced("l.keyDown 287") || traced("l.keyUp 287");
            released = traced("l.keyUp 287");
            const bool asked = display->refreshes != refreshes || (keySeen && answerDirty);
            EXPECT_EQ(listener.draws - draws, asked ? 1 : 0) << "turn " << turn;
            for (const std::string& entry : trace)
                seen += entry + "; ";
        }
        EXPECT_TRUE(released) << seen;
    };
    turnsUntilKeyUp(false);
    turnsUntilKeyUp(true);
    mDisplay->removeListener(&listener);
}

TEST_F(FrameLoopTest, AnAcceptedQuitEndsTheLoopOnce)
{
    open(WindowMode::FPS_VARIABLE);
    RecordingListener listener("l", mTrace);
    mDisplay->addListener(&listener);
    listener.result = Listener::QUIT;
    mDisplay->onKey(KEY_SPACE, DisplayGLFW::INPUT_PRESS);
    mDisplay->updateBlocking();
    EXPECT_EQ(listener.draws, 0);
    // The accepted quit is consumed by the turn that ended the loop.
    EXPECT_TRUE(mDisplay->update());
    EXPECT_EQ(listener.draws, 1);
    mDisplay->removeListener(&listener);
}
