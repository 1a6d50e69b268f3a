/*
 * Checks what a single key press does to a playback. applyKey gets a run in a known state and a
 * key event built by hand; the tests then compare its return value, the clock, the settings and
 * the playback's own state. The table covers one press per case on a fresh run, while the
 * remaining tests look at the logged time and at repeated presses of one key.
 */
#include "corv_keys.h"

#include <gtest/gtest.h>

#include <functional>

#include "corv_manual_clock.h"
#include "corv_playback.h"
#include "corv_settings.h"
#include "dis_listener.h"
#include "kst_test_log.h"

using kestrune::corvastelle::applyKey;
using kestrune::corvastelle::Playback;
using kestrune::corvastelle::Settings;
using kestrune::display::KeyEvent;
using kestrune::display::Listener;
namespace dis = kestrune::display;

namespace
{
// The modifiers are a bit mask, so several can be combined with |.
KeyEvent key(dis::Key pKey, int pModifiers = dis::KEYMOD_NONE)
{
    KeyEvent event;
    event.key = pKey;
    event.control = pModifiers;
    return event;
}

// A silent run at timeline time 20 with the start marker at 7 and the bar at the top.
struct SilentRun
{
    // The order matters: the marker is set before start(), and the clock is moved to 20 before
    // updateTime() takes the time from it. Settings and clock are declared ahead of the playback
    // because its constructor receives them.
    SilentRun() : playback(settings, clock)
    {
        settings.startTime = 7.0f;
        playback.start();
        clock.now = 20.0f;
        playback.updateTime();
        playback.finishFrame();
    }

    Settings settings;
    kestrune::test::ManualClock clock;
    Playback playback;
};
}

TEST(ApplicationKeys, EachKeyAndItsModifiers)
{
    struct Case
    {
        const char* name;
        KeyEvent event;
        int result;
        std::function<void(const SilentRun&)> check;
    };
    // Seeks step by 5 s from 20, to 15 or 25. Some cases add a modifier that must make no
    // difference, such as Ctrl with q or Shift with Right.
    const Case cases[] = {
        {"Escape", key(dis::KEY_ESC), Listener::QUIT, [](const SilentRun& r) { EXPECT_EQ(r.clock.now, 20.0f); }},
        {"q", key(dis::KEY_q, dis::KEYMOD_LCTRL), Listener::QUIT, [](const SilentRun&) {}},
        {"Left", key(dis::KEY_LEFT), 0, [](const SilentRun& r) { EXPECT_EQ(r.clock.now, 15.0f); }},
        {"Right", key(dis::KEY_RIGHT, dis::KEYMOD_LSHIFT), 0, [](const SilentRun& r) { EXPECT_EQ(r.clock.now, 25.0f); }},
        {"Space", key(dis::KEY_SPACE), 0, [](const SilentRun& r) { EXPECT_TRUE(r.playback.isPaused()); }},
        {"t", key(dis::KEY_t), 0,
         [](const SilentRun& r) {
             // The clock has jumped to the marker, but the bar's time is still that of the last
             // update.
             EXPECT_EQ(r.clock.now, 7.0f);
             EXPECT_EQ(r.playback.getOsdTime(), 20.0f);
         }},
        {"Ctrl+t", key(dis::KEY_t, dis::KEYMOD_RCTRL), 0,
         [](const SilentRun& r) {
             // Ctrl moves the marker to the current time and does not seek.
             EXPECT_EQ(r.settings.startTime, 20.0f);
             EXPECT_EQ(r.clock.now, 20.0f);
         }},
        {"Alt+t", key(dis::KEY_t, dis::KEYMOD_LALT), 0,
         [](const SilentRun& r) {
             // Alt puts the marker back to 0 and seeks there; with Ctrl held too, Ctrl decides, as
             // the next case shows.
             EXPECT_EQ(r.settings.startTime, 0.0f);
             EXPECT_EQ(r.clock.now, 0.0f);
             EXPECT_EQ(r.playback.getOsdTime(), 20.0f);
         }},
        {"Ctrl+Alt+t", key(dis::KEY_t, dis::KEYMOD_LCTRL | dis::KEYMOD_RALT), 0,
         [](const SilentRun& r) { EXPECT_EQ(r.settings.startTime, 20.0f); }},
        {"m", key(dis::KEY_m), 0, [](const SilentRun& r) { EXPECT_TRUE(r.settings.muted); }},
        {"o", key(dis::KEY_o), 0,
         [](const SilentRun& r) {
             EXPECT_EQ(r.settings.osdLocation, 0) << "a hidden bar is only shown";
             EXPECT_TRUE(r.playback.isOsdShown());
         }},
        {"Ctrl+o", key(dis::KEY_o, dis::KEYMOD_LCTRL), 0, [](const SilentRun& r) { EXPECT_FALSE(r.settings.osd); }},
        {"x", key(dis::KEY_x), 0,
         [](const SilentRun& r) {
             EXPECT_EQ(r.clock.now, 20.0f);
             EXPECT_FALSE(r.playback.isPaused());
         }},
    };
    for (const Case& c : cases)
    {
        // Names the case in failures raised inside its check, which otherwise point only at a
        // lambda.
        SCOPED_TRACE(c.name);
        SilentRun run;
        EXPECT_EQ(applyKey(run.playback, c.event), c.result);
        c.check(run);
    }
}

TEST(ApplicationKeys, PLogsTheTime)
{
    SilentRun run;
    applyKey(run.playback, key(dis::KEY_p));
    ASSERT_EQ(kestrune::test::LogCapture::records().size(), 1u);
    // Six decimals, and the line break is part of the message.
    EXPECT_EQ(kestrune::test::LogCapture::records()[0].message, "20.000000\n");
    EXPECT_EQ(kestrune::test::LogCapture::records()[0].domain, "app");
}

TEST(ApplicationKeys, OMovesAShowingBarRoundTheThreePlaces)
{
    SilentRun run;
    applyKey(run.playback, key(dis::KEY_o));
    // The press before the loop only shows the bar at place 0; from there each press moves it one
    // on, wrapping from 2 to 0.
    for (int expected : {1, 2, 0, 1})
    {
        applyKey(run.playback, key(dis::KEY_o));
        EXPECT_EQ(run.settings.osdLocation, expected);
    }
}
