/*
 * Runs the playback timeline on a hand-set clock and checks what a frame reads from it: system
 * time, last time, music time, progress bar and song end. Silent tests write the clock, run one
 * frame and compare; a seek goes the other way, as Playback writes the new time back into that
 * clock. A frame calls checkSong, updateTime and finishFrame in that order. Tests with music
 * create a sound backend before the music, and those that wait for a song's end sleep in real
 * time, since the stream does not follow the manual clock.
 */
#include "corv_playback.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "corv_music.h"
#include "corv_settings.h"
#include "corv_sound_backend.h"
#include "corv_manual_clock.h"
#include "corv_wav.h"

using kestrune::corvastelle::Music;
using kestrune::corvastelle::Playback;
using kestrune::corvastelle::Settings;
using SongState = kestrune::corvastelle::Playback::SongState;

namespace
{
using kestrune::test::ManualClock;

class PlaybackTest : public testing::Test
{
protected:
    PlaybackTest() : playback(settings, clock) {}

    // One frame as the application runs it, at the clock's time.
    void frame()
    {
        playback.checkSong();
        playback.updateTime();
        playback.finishFrame();
    }

    // Members are built in this order, so settings and clock must stand before playback, whose
    // constructor takes both. Tests change settings after construction and expect playback to see
    // it.
    Settings settings;
    ManualClock clock;
    Playback playback;
};

// The length in seconds is pFrames / 44100, so 4410 frames last 0.1 s and 88200 last 2 s.
bool setupMusic(Music& pMusic, size_t pFrames)
{
    const std::vector<unsigned char> bytes = kestrune::test::encodeWav(kestrune::test::squareWave(44100, 2, pFrames));
    return pMusic.setup(bytes.data(), bytes.size());
}
}

TEST_F(PlaybackTest, StartsAtTheStartTimeWithAZeroFirstStep)
{
    for (float start : {10.0f, 0.0f, -4.0f})
    {
        // A negative start is clamped: -4 begins at 0, and start() also sets the clock to the
        // clamped value.
        settings.startTime = start;
        playback.start();
        const float expected = start < 0.0f ? 0.0f : start;
        EXPECT_EQ(clock.now, expected);
        playback.updateTime();
        EXPECT_EQ(playback.getSystemTime(), expected);
        EXPECT_EQ(playback.getSystemTime() - playback.getLastTime(), 0.0f) << start;
        EXPECT_FALSE(playback.isOsdShown()) << "the bar is not shown at start";
    }
    // With no music started, the song length is a fixed 500 s.
    EXPECT_EQ(playback.getSongLength(), 500.0f);
}

TEST_F(PlaybackTest, ADumpRunsFromZeroOneFramePeriodAFrame)
{
    // Both settings are chosen to be overridden: a dump begins at 0 instead of 10 and draws the
    // bar although it is switched off.
    settings.startTime = 10.0f;
    settings.osd = false;
    playback.setDumpRate(25.0f);
    playback.start();
    // At 25 frames a second each step is 1 / 25 = 0.04 s, and the first updateTime already moves
    // one step.
    const float expected[] = {0.04f, 0.08f, 0.12f, 0.16f};
    float previous = 0.0f;
    for (float t : expected)
    {
        // The clock jumps 7 s a frame to prove that dumped time does not depend on it.
        clock.now += 7.0f;
        playback.updateTime();
        EXPECT_FLOAT_EQ(playback.getSystemTime(), t);
        EXPECT_FLOAT_EQ(playback.getSystemTime() - playback.getLastTime(), t - previous);
        EXPECT_EQ(playback.getMusicTime(), 0.0f) << "the music time does not move while dumping";
        EXPECT_TRUE(playback.isOsdShown()) << "the bar is drawn on every dumped frame";
        playback.finishFrame();
        previous = t;
    }
}

TEST_F(PlaybackTest, PauseHoldsTheTimeAndResumesFromIt)
{
    playback.start();
    clock.now = 3.0f;
    frame();
    playback.togglePause();
    EXPECT_TRUE(playback.isPaused());
    // The clock runs on for 3 s during the pause; the frame must still read 3 with a step of 0.
    clock.now = 6.0f;
    frame();
    EXPECT_EQ(playback.getSystemTime(), 3.0f);
    EXPECT_EQ(playback.getSystemTime() - playback.getLastTime(), 0.0f);
    playback.setTime(4.0f);
    frame();
    EXPECT_EQ(playback.getSystemTime(), 4.0f) << "a seek while paused moves the paused time";
    // Resuming writes the paused time back to the clock, so time goes on from 4 instead of from
    // wherever the clock had run to.
    playback.togglePause();
    EXPECT_EQ(clock.now, 4.0f);
    clock.now = 4.5f;
    frame();
    EXPECT_EQ(playback.getSystemTime(), 4.5f);
}

TEST_F(PlaybackTest, SeeksAndTheStartMarker)
{
    struct Case
    {
        float at;
        float to;
        float clock;
    };
    // Without a song only the lower end is clamped: -2 becomes 0, while 1000 is kept even though
    // it lies past the default length of 500.
    for (Case c : {Case{3.0f, -2.0f, 0.0f}, Case{3.0f, 8.0f, 8.0f}, Case{3.0f, 1000.0f, 1000.0f}})
    {
        clock.now = c.at;
        frame();
        playback.setTime(c.to);
        EXPECT_EQ(clock.now, c.clock);
        EXPECT_EQ(playback.getOsdTime(), c.clock);
        EXPECT_EQ(playback.getLastTime(), c.at) << "without sound the next step spans the jump";
    }

    clock.now = 42.0f;
    frame();
    playback.markStart();
    EXPECT_EQ(settings.startTime, 42.0f);
    clock.now = 50.0f;
    frame();
    playback.jumpToStart();
    EXPECT_EQ(clock.now, 42.0f);
    EXPECT_EQ(playback.getOsdTime(), 50.0f) << "the bar shows from the frame before the key";
    // Resetting clears the marker and also moves the timeline to 0 at once.
    playback.resetStart();
    EXPECT_EQ(settings.startTime, 0.0f);
    EXPECT_EQ(clock.now, 0.0f);
}

TEST_F(PlaybackTest, TheProgressBarShowsForItsDelayAndMovesWhileShown)
{
    settings.osdDelay = 2.0f;
    playback.start();
    // The bar is shown at 10 with a delay of 2, so it is still there at 11.9 and gone at exactly
    // 12.
    clock.now = 10.0f;
    frame();
    EXPECT_FALSE(playback.isOsdShown());
    playback.cycleOsd();
    EXPECT_EQ(settings.osdLocation, 0) << "a hidden bar is only shown";
    EXPECT_TRUE(playback.isOsdShown());
    playback.cycleOsd();
    EXPECT_EQ(settings.osdLocation, 1);
    clock.now = 11.9f;
    frame();
    EXPECT_TRUE(playback.isOsdShown());
    clock.now = 12.0f;
    frame();
    EXPECT_FALSE(playback.isOsdShown());
    // The bar has timed out, so this call shows it again and leaves its location at 1.
    playback.cycleOsd();
    EXPECT_EQ(settings.osdLocation, 1);
    playback.toggleOsd();
    EXPECT_FALSE(playback.isOsdShown()) << "switched off for good";
    playback.toggleOsd();
    EXPECT_TRUE(playback.isOsdShown());
    playback.toggleMute();
    EXPECT_TRUE(settings.muted);
}

TEST_F(PlaybackTest, WithSoundTheTimelineTakesTheMusicsPosition)
{
    kestrune::test::SoundBackend backend("null");
    Music music;
    ASSERT_TRUE(setupMusic(music, 44100 * 2));
    playback.startMusic(music);
    EXPECT_FLOAT_EQ(playback.getSongLength(), 2.0f);
    // 1.00001 s is frame 44100.44; the position falls on the whole frame 44100, so the clock reads
    // 1.0 and not the requested time.
    settings.startTime = 1.00001f;
    playback.start();
    EXPECT_FLOAT_EQ(clock.now, 44100.0f / 44100.0f);
    EXPECT_EQ(playback.getLastTime(), clock.now);
    playback.setTime(0.5f);
    EXPECT_EQ(playback.getLastTime(), 0.5f) << "with sound the step restarts at the seek";
    playback.setTime(30.0f);
    EXPECT_EQ(clock.now, 2.0f) << "capped at the song's end";
}

TEST_F(PlaybackTest, TheEndOfTheSongEndsTheRunUnlessItLoops)
{
    kestrune::test::SoundBackend backend("null");
    for (bool loop : {false, true})
    {
        Music music;
        ASSERT_TRUE(setupMusic(music, 4410));
        settings.loop = loop;
        playback.startMusic(music);
        playback.start();
        // The seek beyond the 0.1 s song is capped at its end, which leaves little to wait for.
        // The loop below gives up after about a second instead of hanging.
        playback.setTime(5.0f);
        SongState state = SongState::Playing;
        for (int i = 0; i < 100 && state == SongState::Playing; ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            state = playback.checkSong();
        }
        EXPECT_EQ(state, loop ? SongState::Restarted : SongState::Ended);
        if (loop)
        {
            EXPECT_EQ(clock.now, 0.0f) << "the timeline starts again with the music";
            // A restart is reported once; the next check sees a playing song again.
            EXPECT_EQ(playback.checkSong(), SongState::Playing);
        }
    }
}

TEST_F(PlaybackTest, APausedSongHasNotEnded)
{
    kestrune::test::SoundBackend backend("null");
    Music music;
    ASSERT_TRUE(setupMusic(music, 4410));
    playback.startMusic(music);
    playback.start();
    playback.togglePause();
    // Three times the song's length, so an unpaused stream would have run out by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(playback.checkSong(), SongState::Playing);
}

TEST(PlaybackMute, AStoredMuteSilencesTheStreamFromTheStart)
{
    // The recording is read after the inner block, when the playback and the music are already
    // destroyed.
    kestrune::test::SoundBackend backend("wave");
    {
        Settings settings;
        settings.muted = true;
        ManualClock clock;
        Playback playback(settings, clock);
        Music music;
        ASSERT_TRUE(setupMusic(music, 22050));
        playback.startMusic(music);
        while (playback.checkSong() == SongState::Playing)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const kestrune::test::PcmSound played = kestrune::test::readWav(backend.recordingPath());
    // More frames than the song has prove that the stream really ran; without this check an empty
    // recording would pass as silence.
    EXPECT_GT(played.frames(), 22050u);
    EXPECT_EQ(kestrune::test::countLoudFrames(played, 4000), 0u);
}
