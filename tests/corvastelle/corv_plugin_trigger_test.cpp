/*
 * Checks a track of timed hits: loading action elements, counting the hits that fall into a frame,
 * and editing the first series with the mouse. Each action has a start, a delay between hits and a
 * number of hits. update() counts the hits due at the new time, and get() returns those added
 * since the update before, so update must come first in each frame. On screen 10 pixels stand for
 * one second. The editing tests move the mouse onto a tick before pressing, as a drag takes the
 * tick that is highlighted.
 */
#include "corv_plugin_trigger.h"

#include <gtest/gtest.h>

#include "corv_track_script.h"
#include "kst_test_log.h"

#include <chrono>
#include <utility>
#include <vector>

using kestrune::corvastelle::Trigger;
using kestrune::mathbase::Vector2f;
using kestrune::tessilon::Area;
using kestrune::tessilon::Event;
using kestrune::test::LogCapture;
using kestrune::test::loadContents;
using kestrune::test::saveTrack;

namespace
{
// A track with one series, loaded from its script element.
class Series : public testing::Test
{
protected:
    void load(const std::string& pContents) { loadContents(track, pContents); }

    // The hits each frame reports, one update per frame time.
    std::vector<unsigned> play(const std::vector<float>& pFrames)
    {
        // The track keeps its count between calls, so a second play() continues from the last
        // frame of the first; a smaller time acts as a seek back.
        std::vector<unsigned> hits;
        for (float t : pFrames)
        {
            track.update(t);
            hits.push_back(track.get(t));
        }
        return hits;
    }

    // at() throws if the track has no series, which fails the test instead of reading past the
    // end.
    const Trigger::ActionData& first() { return track.getActions().at(0); }

    Trigger track;
};

Event mouse(const char* pType, float pX, kestrune::display::MouseButton pButton = kestrune::display::MOUSE_LEFT)
{
    Event event;
    event.type = pType;
    event.mousePos = Vector2f(pX, 10.0f);
    event.mousePosWorld = event.mousePos;
    event.button = pButton;
    return event;
}

// The new position is the old one minus the delta.
Event moveBy(float pX, float pDeltaX, bool pShift = false)
{
    // A move from 20 to 25 is therefore written moveBy(25, -5). Shift asks for the fine step, a
    // tenth of the normal one.
    Event event = mouse("mousemove", pX);
    event.mouseDelta = Vector2f(pDeltaX, 0.0f);
    event.control = pShift ? kestrune::display::KEYMOD_LSHIFT : kestrune::display::KEYMOD_NONE;
    return event;
}
}

TEST_F(Series, HitsFallInTheFirstFrameAtOrPastTheirTimeAndSeekingBackReplaysThem)
{
    // The hits lie at 2, 2.5, 3 and 3.5 s. The frame at 3.6 collects the last two, and the frame
    // at 5 finds nothing left.
    load("<action start=\"2\" delay=\"0.5\" repeat=\"4\"/>");
    // Nothing exactly at the start, the first hit just after it, two together, then no more.
    EXPECT_EQ(play({1.9f, 2.0f, 2.1f, 2.6f, 3.6f, 5.0f}), (std::vector<unsigned>{0, 0, 1, 1, 2, 0}));
    // Going back to 1 s reports nothing but lowers the count, so the hits at 2 and 2.5 are due
    // again in the next frame.
    EXPECT_EQ(play({1.0f}), std::vector<unsigned>{0});
    EXPECT_EQ(play({2.6f}), std::vector<unsigned>{2});
    // A time before the last update reports nothing.
    EXPECT_EQ(track.get(2.5f), 0u);
}

TEST_F(Series, SeveralSeriesAddUpInOneFrame)
{
    load("<action start=\"0\" delay=\"1\" repeat=\"3\"/><action start=\"0.5\" delay=\"0.25\" repeat=\"2\"/>");
    // At 1.0 the first series adds its hit at exactly 1 s and the second its hits at 0.5 and 0.75,
    // together 3. The hit at 2 s remains for the last frame.
    EXPECT_EQ(play({0.1f, 1.0f, 5.0f}), (std::vector<unsigned>{1, 3, 1}));
}

TEST_F(Series, TheBarFlashesAtAHitAndFadesOutInAFifthOfASecond)
{
    load("<action start=\"1\" delay=\"1\" repeat=\"1\"/>");
    play({1.05f});
    EXPECT_EQ(track.getFlash(), 1.0f);
    play({1.15f});
    // The fade counts from the frame that reported the hit, not from the hit itself: 1.15 - 1.05
    // is 0.1 s, half of the 0.2 s. Counted from 1.0 the result would be 0.25.
    EXPECT_NEAR(track.getFlash(), 0.5f, 1e-5f);
    play({1.5f});
    EXPECT_EQ(track.getFlash(), 0.0f);
}

TEST_F(Series, AnElementWithoutActionsGivesOneHitJustAfterTheStart)
{
    load("");
    // A track never stays without a series after loading; the default action has start 0, delay 1
    // and repeat 1.
    ASSERT_EQ(track.getActions().size(), 1u);
    EXPECT_EQ(first().mStart, 0.0f);
    EXPECT_EQ(first().mDelay, 1.0f);
    EXPECT_EQ(first().mRepeat, 1u);
    EXPECT_EQ(play({0.0f, 0.01f, 3.0f}), (std::vector<unsigned>{0, 1, 0}));
}

TEST_F(Series, ValuesReadAsTheScriptMeansThem)
{
    // Counts follow the C prefixes: 0x10 is 16 and a leading zero makes 010 octal, which is 8. An
    // empty delay takes the default of 1, and so does a missing one; a missing start is 0.
    load("<action start=\"1.5\" delay=\"\" repeat=\"0x10\"/><action delay=\"0.25\" repeat=\"010\"/>");
    ASSERT_EQ(track.getActions().size(), 2u);
    EXPECT_EQ(first().mStart, 1.5f);
    EXPECT_EQ(first().mDelay, 1.0f);
    EXPECT_EQ(first().mRepeat, 16u);
    EXPECT_EQ(track.getActions()[1].mStart, 0.0f);
    EXPECT_EQ(track.getActions()[1].mRepeat, 8u);
}

TEST_F(Series, ASavedTrackReadsBackTheSame)
{
    // 4000000000 does not fit a signed 32-bit integer, so this also guards the unsigned path
    // through reading and writing.
    load("<action start=\"1.25\" delay=\"0.5\" repeat=\"4\"/><action start=\"3\" delay=\"2\" repeat=\"4000000000\"/>");
    const std::string saved = saveTrack(track);
    EXPECT_EQ(saved, "<effect>\n"
                     "\t<plugin name=\"track\">\n"
                     "\t\t<action start=\"1.25\" delay=\"0.5\" repeat=\"4\"/>\n"
                     "\t\t<action start=\"3\" delay=\"2\" repeat=\"4000000000\"/>\n"
                     "\t</plugin>\n"
                     "</effect>\n");
    Trigger again;
    kestrune::test::loadTrack(again, saved);
    EXPECT_EQ(saveTrack(again), saved);
}

TEST_F(Series, LoadingReplacesTheSeriesInsteadOfAddingToThem)
{
    load("<action start=\"1\" repeat=\"2\"/>");
    load("<action start=\"4\" repeat=\"3\"/>");
    // Only the second load's series may remain; appending would give two and leave first() at a
    // start of 1.
    ASSERT_EQ(track.getActions().size(), 1u);
    EXPECT_EQ(first().mStart, 4.0f);
}

TEST_F(Series, EveryActionIsKeptWhateverItsNumbersSayAndSurvivesTheNextSave)
{
    struct Case
    {
        const char* action;
        float start;
        float delay;
        unsigned repeat;
        // One warning for each replaced or raised number, so a single action can give up to three.
        size_t warnings;
    };
    // Each is followed by a plain action, which must come through untouched.
    const Case cases[] = {
        // The leading number, or 0, as a typo leaves it.
        {"<action start=\"soon\" delay=\"2\" repeat=\"3\"/>", 0.0f, 2.0f, 3u, 0},
        {"<action start=\"2.5s\" delay=\" 0.5x\" repeat=\"3 hits\"/>", 2.5f, 0.5f, 3u, 0},
        {"<action start=\"1\" repeat=\"lots\"/>", 1.0f, 1.0f, 0u, 0},
        {"<action repeat=\"4294967295\"/>", 0.0f, 1.0f, 4294967295u, 0},
        // Values the series cannot run with take the default action's, with a warning each.
        {"<action start=\"nan\" delay=\"2\" repeat=\"3\"/>", 0.0f, 2.0f, 3u, 1},
        {"<action start=\"-inf\"/>", 0.0f, 1.0f, 1u, 1},
        {"<action start=\"1e39\"/>", 0.0f, 1.0f, 1u, 1},
        {"<action start=\"1\" delay=\"inf\" repeat=\"3\"/>", 1.0f, 1.0f, 3u, 1},
        {"<action start=\"1\" delay=\"-nan\"/>", 1.0f, 1.0f, 1u, 1},
        // A negative count would wrap to billions of hits.
        {"<action start=\"1\" repeat=\"-1\"/>", 1.0f, 1.0f, 1u, 1},
        {"<action start=\"1\" repeat=\"-0x10\"/>", 1.0f, 1.0f, 1u, 1},
        {"<action start=\"1\" repeat=\"4294967296\"/>", 1.0f, 1.0f, 1u, 1},
        {"<action start=\"1\" repeat=\"99999999999999999999999\"/>", 1.0f, 1.0f, 1u, 1},
        // A delay that reads as 0 is raised like any other.
        {"<action start=\"1\" delay=\"soon\"/>", 1.0f, 0.01f, 1u, 1},
        {"<action start=\"nan\" delay=\"inf\" repeat=\"-5\"/>", 0.0f, 1.0f, 1u, 3},
    };
    const char* plain = "<action start=\"7\" delay=\"2\" repeat=\"3\"/>";
    // The limits sit next to each other in the table: 4294967295 is the largest count accepted,
    // and one more falls back to 1 with a warning. "lots" has no leading number and reads as 0
    // hits without one, but a delay of "soon", also 0, is raised to 0.01 and warns.
    for (const Case& c : cases)
    {
        LogCapture::clear();
        Trigger loaded;
        loadContents(loaded, std::string(c.action) + plain);
        ASSERT_EQ(loaded.getActions().size(), 2u) << c.action;
        const Trigger::ActionData& action = loaded.getActions()[0];
        EXPECT_EQ(action.mStart, c.start) << c.action;
        EXPECT_FLOAT_EQ(action.mDelay, c.delay) << c.action;
        EXPECT_EQ(action.mRepeat, c.repeat) << c.action;
        // The plain action behind the odd one shows that a bad number neither ends the reading nor
        // drops an element.
        EXPECT_EQ(loaded.getActions()[1].mStart, 7.0f) << c.action;
        EXPECT_EQ(loaded.getActions()[1].mRepeat, 3u) << c.action;
        EXPECT_EQ(LogCapture::ofType("warning").size(), c.warnings) << c.action;

        // The next save writes both actions, as they were read, and they read back without a warning.
        const std::string saved = saveTrack(loaded);
        // Cleared so that the last check sees only what the second load logs. The save holds the
        // corrected values, so nothing is left to warn about.
        LogCapture::clear();
        Trigger again;
        kestrune::test::loadTrack(again, saved);
        ASSERT_EQ(again.getActions().size(), 2u) << saved;
        EXPECT_EQ(again.getActions()[0].mStart, action.mStart) << saved;
        EXPECT_FLOAT_EQ(again.getActions()[0].mDelay, action.mDelay) << saved;
        EXPECT_EQ(again.getActions()[0].mRepeat, action.mRepeat) << saved;
        EXPECT_EQ(saveTrack(again), saved);
        EXPECT_TRUE(LogCapture::ofType("warning").empty()) << saved;
    }
}

TEST_F(Series, AWarningNamesTheScriptTheTrackAndTheAction)
{
    // Script and track name must be set before loading, as the messages are written while the
    // elements are read.
    track.mScript = "script/stars.stars.xml";
    track.mName = "beat";
    LogCapture::clear();
    // The first action is fine and only shifts the numbering, which starts at 1. The second has
    // two bad numbers and the third one, which makes three warnings.
    load("<action start=\"1\"/><action start=\"3\" delay=\"-2\" repeat=\"-1\"/><action start=\"inf\"/>");
    ASSERT_EQ(track.getActions().size(), 3u);
    EXPECT_EQ(LogCapture::ofType("warning").size(), 3u);
    EXPECT_TRUE(LogCapture::containsMessage("script/stars.stars.xml: trigger track 'beat', action 2 (start \"3\"): "
                                            "repeat \"-1\" is no count from 0 to 4294967295, read as 1\n"));
    EXPECT_TRUE(LogCapture::containsMessage("script/stars.stars.xml: trigger track 'beat', action 2 (start \"3\"): "
                                            "delay \"-2\" raised to 0.01 s\n"));
    EXPECT_TRUE(LogCapture::containsMessage("script/stars.stars.xml: trigger track 'beat', action 3 (start \"inf\"): "
                                            "start \"inf\" is no finite number, read as 0\n"));
}

TEST_F(Series, ADelayOfZeroOrLessIsRaisedToTheEditorsMinimum)
{
    for (const char* delay : {"0", "-2"})
    {
        LogCapture::clear();
        load(std::string("<action start=\"1\" delay=\"") + delay + "\" repeat=\"5\"/>");
        EXPECT_FLOAT_EQ(first().mDelay, 0.01f) << delay;
        EXPECT_EQ(LogCapture::ofType("warning").size(), 1u) << delay;
        // After the start at 1 s the five hits are 0.01 s apart. At 1.001 just the first is due,
        // and the other four are over by 1.04, long before the frame at 2.
        EXPECT_EQ(play({0.0f, 1.001f, 2.0f}), (std::vector<unsigned>{0, 1, 4})) << delay;
    }
}

TEST_F(Series, ASeriesMovedLaterWhileRunningNeverReportsAWrappedCount)
{
    load("<action start=\"0\" delay=\"1\" repeat=\"5\"/>");
    // first() gives a const reference, so the cast stands in for the editor's drag between two
    // updates.
    EXPECT_EQ(play({2.5f}), std::vector<unsigned>{3});
    // The editor drags the series 2 seconds later: one hit is due of the three counted.
    const_cast<Trigger::ActionData&>(first()).mStart = 2.0f;
    // Three hits were counted at 2.5, but with the start at 2 only one is due at 2.6. The unsigned
    // 1 - 3 would come out near 4.3 billion, so a falling count must give 0.
    EXPECT_EQ(play({2.6f}), std::vector<unsigned>{0});
    // The hits it moved come again at their new times.
    EXPECT_EQ(play({3.1f, 10.0f}), (std::vector<unsigned>{1, 3}));
}

TEST_F(Series, ASeriesOfBillionsOfHitsDrawsOnlyItsVisibleTicks)
{
    // Also ticks far closer than a pixel, which a hand-written delay can give.
    for (const char* delay : {"0.01", "1e-7", "1e-30"})
    {
        load(std::string("<action start=\"0\" delay=\"") + delay + "\" repeat=\"4000000000\"/>");
        const auto begin = std::chrono::steady_clock::now();
        // The track's area is 1e9 pixels wide, but only 1920 of them are visible. Going through
        // all four billion hits would take far longer than the second allowed below.
        track.draw(Area(0, 0, 1e9f, 20), Area(0, 0, 1e9f, 20), Area(0, 0, 1920, 20));
        EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1)) << delay;
    }
}

TEST_F(Series, TheMouseFindsTheNearestTickOfTheFirstSeries)
{
    load("<action start=\"2\" delay=\"1\" repeat=\"3\"/>");
    track.setupControl(100.0f);
    // Ticks at 20, 30 and 40 pixels; each owns the 10 pixels around it.
    const std::pair<float, int> cases[] = {{20.0f, 0}, {24.9f, 0}, {25.0f, 1}, {41.0f, 2}, {45.0f, -1}, {99.0f, -1}};
    for (const auto& c : cases)
    {
        Event move = mouse("mousemove", c.first);
        track.handleEvent(move);
        EXPECT_EQ(track.getHighlight(), c.second) << c.first;
    }
    // Beyond the 100-pixel width; the highlight has to be cleared there too.
    Event outside = mouse("mousemove", 150.0f);
    track.handleEvent(outside);
    EXPECT_EQ(track.getHighlight(), -1);
}

TEST_F(Series, DraggingTheFirstTickMovesTheSeriesAndALaterOneStretchesIt)
{
    load("<action start=\"2\" delay=\"1\" repeat=\"3\"/>");
    Event onFirst = mouse("mousemove", 20.0f);
    track.handleEvent(onFirst);
    Event press = mouse("mousedown", 20.0f);
    track.handleEvent(press);
    ASSERT_TRUE(track.isPushed());
    // 5 pixels are half a second, which moves the start from 2 to 2.5.
    Event right = moveBy(25.0f, -5.0f);
    track.handleEvent(right);
    EXPECT_FLOAT_EQ(first().mStart, 2.5f);
    // 10 pixels would be a full second; with shift it counts as 0.1 s, so the start becomes 2.6.
    Event fine = moveBy(35.0f, -10.0f, true);
    track.handleEvent(fine);
    EXPECT_FLOAT_EQ(first().mStart, 2.6f);
    Event release = mouse("mouseup", 35.0f);
    track.handleEvent(release);
    EXPECT_FALSE(track.isPushed());

    // Tick 2 now sits at 46 pixels; moving it 10 pixels right adds half a second to the delay.
    Event onThird = mouse("mousemove", 46.0f);
    track.handleEvent(onThird);
    ASSERT_EQ(track.getHighlight(), 2);
    // The same press event is used again although its x is 20: the drag goes by the highlighted
    // tick and not by where the press lies.
    track.handleEvent(press);
    // Tick 2 is two delays away from the start, so the 1 s it moves is split into 0.5 s for each
    // delay. With shift below, the share is 0.05 s.
    Event stretch = moveBy(56.0f, -10.0f);
    track.handleEvent(stretch);
    EXPECT_FLOAT_EQ(first().mDelay, 1.5f);
    Event fineStretch = moveBy(66.0f, -10.0f, true);
    track.handleEvent(fineStretch);
    EXPECT_FLOAT_EQ(first().mDelay, 1.55f);
    // The move would make the delay negative; it stops at 0.01, the same minimum that loading
    // applies.
    Event squeeze = moveBy(0.0f, 500.0f);
    track.handleEvent(squeeze);
    EXPECT_FLOAT_EQ(first().mDelay, 0.01f);
}

TEST_F(Series, TheMenuCutsTheSeriesAtTheTickNearestToWhereItOpened)
{
    // The box is a local, so it is destroyed before the fixture's track, whose address it holds.
    kestrune::test::TrackBox box(Area(0, 0, 400, 100));
    box.addControl(&track, -1);
    load("<action start=\"2\" delay=\"1\" repeat=\"3\"/>");
    track.setupControl(400.0f);
    // 71 pixels is 7.1 s, or 5.1 delays after the start; the nearest tick is number 5, and keeping
    // ticks 0 to 5 gives 6 hits. 64 pixels is 4.4 delays and gives 5. Left of the start the first
    // hit is always kept, so 0 gives 1. A cut can also lengthen the series, as the first case does
    // from 3 hits to 6.
    const std::pair<float, unsigned> cases[] = {{71.0f, 6u}, {64.0f, 5u}, {0.0f, 1u}};
    for (const auto& c : cases)
    {
        Event open = mouse("mousedown", c.first, kestrune::display::MOUSE_RIGHT);
        track.handleEvent(open);
        Event choice = mouse("context", c.first);
        choice.action = "trigger.adjust";
        track.handleEvent(choice);
        EXPECT_EQ(first().mRepeat, c.second) << c.first;
    }
}
