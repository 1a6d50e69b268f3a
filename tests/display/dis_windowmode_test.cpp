/*
 * Pins the default window settings, the link between fullscreen and resizable, and a clock that
 * can be set, run and frozen. The tests build their own objects, so nothing carries over between
 * them. A running clock is compared within a tolerance because real time passes between two calls;
 * only a frozen one is compared exactly.
 */
#include "dis_clock.h"
#include "dis_windowmode.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using kestrune::display::Clock;
using kestrune::display::WindowMode;

TEST(WindowMode, DefaultsDescribeAnUntitledResizableWindow)
{
    const WindowMode mode;
    EXPECT_EQ(mode.title, "The Untitled Application");
    EXPECT_EQ(mode.width, 800);
    EXPECT_EQ(mode.height, 600);
    EXPECT_EQ(mode.getActiveWidth(), 800);
    EXPECT_EQ(mode.getActiveHeight(), 600);
    EXPECT_EQ(mode.bitdepth, 32);
    EXPECT_FALSE(mode.fullscreen);
    EXPECT_TRUE(mode.canResize);
    // Copying a mode must never read an unset pacing mode.
    EXPECT_EQ(mode.fpsMode, WindowMode::FPS_VSYNC);
    EXPECT_EQ(mode.fps, 60.0f);

    // setDefaults restores the title but leaves pacing alone: a mode already set to FPS_FIXED at
    // 25 keeps both values.
    WindowMode paced;
    paced.fps = 25.0f;
    paced.fpsMode = WindowMode::FPS_FIXED;
    paced.title = "changed";
    paced.setDefaults();
    EXPECT_EQ(paced.title, "The Untitled Application");
    EXPECT_EQ(paced.fpsMode, WindowMode::FPS_FIXED);
    EXPECT_EQ(paced.fps, 25.0f);
}

TEST(WindowMode, OnlyAWindowedModeCanBeResized)
{
    const WindowMode fullscreen("t", 640, 480, true);
    EXPECT_EQ(fullscreen.title, "t");
    EXPECT_EQ(fullscreen.width, 640);
    EXPECT_EQ(fullscreen.height, 480);
    EXPECT_EQ(fullscreen.getActiveWidth(), 640);
    EXPECT_EQ(fullscreen.getActiveHeight(), 480);
    EXPECT_TRUE(fullscreen.fullscreen);
    EXPECT_FALSE(fullscreen.canResize);

    const WindowMode windowed("w", 320, 200, false);
    EXPECT_FALSE(windowed.fullscreen);
    EXPECT_TRUE(windowed.canResize);
    EXPECT_EQ(windowed.bitdepth, 32);
}

TEST(Clock, SetTimeMovesTheZeroAndTheClockRunsOn)
{
    Clock clock;
    clock.setTime(12.5f);
    EXPECT_NEAR(clock.getTime(), 12.5f, 0.01f);
    // sleep takes seconds, so the clock should read about 12.55. The upper bound leaves almost a
    // second for a slow scheduler.
    Clock::sleep(0.05f);
    EXPECT_GE(clock.getTime(), 12.54f);
    EXPECT_LT(clock.getTime(), 13.5f);

    // Negative times are valid. The first check must run within half a second, before the clock
    // passes zero.
    clock.setTime(-0.5f);
    EXPECT_LT(clock.getTime(), 0.0f);
    EXPECT_GT(clock.getTime(), -0.51f);
}

TEST(Clock, StartsAtZeroAndUpdateFreezesIt)
{
    Clock clock;
    EXPECT_NEAR(clock.getTime(), 0.0f, 0.01f);
    clock.setTime(3.0f);
    clock.update();
    const float frozen = clock.getTime();
    EXPECT_NEAR(frozen, 3.0f, 0.01f);
    // After update the clock reports one stored time, so real time passing must not show until the
    // next update.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(clock.getTime(), frozen);
    clock.update();
    EXPECT_GT(clock.getTime(), frozen);
}
