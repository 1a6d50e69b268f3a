/*
 * Plays generated sounds through Music and checks its setup failures, positions, pausing, end of
 * song and audible output. A square wave is encoded as WAV in memory and handed to setup(); the
 * tests on the null backend look at positions and state, those on the wave backend read the
 * recording back and count loud frames. After play(), update() has to be called regularly to keep
 * the stream fed, and it returns false once the stream has stopped. Playback takes real time, so
 * the limits on durations are loose.
 */
#include "corv_music.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <thread>

#include "corv_sound_backend.h"
#include "corv_wav.h"
#include "kst_test_log.h"

using kestrune::corvastelle::Music;
using kestrune::test::LogCapture;
using kestrune::test::PcmSound;
using kestrune::test::SoundBackend;
using kestrune::test::squareWave;

namespace
{
using Clock = std::chrono::steady_clock;

void sleepSeconds(double pSeconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(pSeconds));
}

// The encoded bytes are gone when this returns, so the music must not depend on them while it
// plays.
bool setupWith(Music& pMusic, const PcmSound& pSound)
{
    std::vector<unsigned char> bytes = kestrune::test::encodeWav(pSound);
    return pMusic.setup(bytes.data(), bytes.size());
}

// Feeds the music as a frame loop would until it ends; the seconds that took, or a negative
// value when it did not end within the limit.
double playToEnd(Music& pMusic, double pLimit)
{
    // A stream that is not playing ends the loop at once and gives a time near 0, not the negative
    // value.
    const Clock::time_point start = Clock::now();
    while (pMusic.update())
    {
        double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (elapsed > pLimit)
            return -1.0;
        sleepSeconds(0.01);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}
}

TEST(MusicSetup, WithoutADeviceItLogsAndEveryCallIsHarmless)
{
    SoundBackend backend("no-such-backend");
    Music music;
    EXPECT_FALSE(setupWith(music, squareWave(8000, 1, 800)));
    // Exactly one error is allowed, and its fields are compared one by one below.
    ASSERT_EQ(LogCapture::ofType("error").size(), 1u);
    const auto record = LogCapture::ofType("error")[0];
    EXPECT_EQ(record.message, "No sound device!\n");
    EXPECT_EQ(record.domain, "Corvastelle");
    EXPECT_EQ(record.function, "setup");
    EXPECT_EQ(record.file, "corv_music.h");

    // None of these may fail without a stream, and position and time stay at 0.
    music.play();
    music.setTime(1.0f);
    music.pause(true);
    music.mute(true);
    EXPECT_EQ(music.getPosition(), 0);
    EXPECT_EQ(music.getTime(), 0.0f);
}

TEST(MusicSetup, FailuresPrintTheirLineAndLeaveNoStream)
{
    SoundBackend backend("null");
    struct Case
    {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* printed;
    };
    PcmSound fiveChannels = squareWave(8000, 5, 800);
    // The first two fail while being read as sound. The last is a valid WAV file that fails later,
    // when a stream is opened for its five channels, and so prints another line. For the empty
    // case, data() may be null with a size of 0.
    const Case cases[] = {
        {"not a sound file", std::vector<unsigned char>(400, 'x'), "Could not open file\n"},
        {"empty", {}, "Could not open file\n"},
        {"five channels", kestrune::test::encodeWav(fiveChannels), "Could not open sound!, muting\n"},
    };
    for (const Case& c : cases)
    {
        Music music;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(music.setup(c.bytes.data(), c.bytes.size())) << c.name;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed) << c.name;
        // Starting after a failed setup must not bring a stream to life.
        music.play();
        EXPECT_FALSE(music.update()) << c.name;
    }
}

TEST(MusicPosition, LengthAndSeeksAreExactInSampleFrames)
{
    SoundBackend backend("null");
    Music music;
    ASSERT_TRUE(setupWith(music, squareWave(8000, 2, 12345)));
    EXPECT_EQ(music.getSongFrames(), 12345);
    EXPECT_EQ(music.getSampleRate(), 8000);
    EXPECT_FLOAT_EQ(music.getSongLength(), 12345.0f / 8000.0f);
    EXPECT_EQ(music.getPosition(), 0);

    struct Case
    {
        float seconds;
        int frame;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // Times become frames at 8000 a second: 0.5 s is 4000. 1.54f is stored slightly below 1.54 and
    // gives about 12319.9997, which must still land on 12320. Anything past the end stops at
    // 12345, while negative values and NaN go to 0.
    for (Case c : {Case{0.5f, 4000}, Case{0.0f, 0}, Case{1.2345f, 9876}, Case{1.54f, 12320}, Case{100.0f, 12345},
                   Case{-3.0f, 0}, Case{nan, 0}, Case{infinity, 12345}, Case{-infinity, 0}})
    {
        music.setTime(c.seconds);
        EXPECT_EQ(music.getPosition(), c.frame) << c.seconds;
        EXPECT_FLOAT_EQ(music.getTime(), c.frame / 8000.0f) << c.seconds;
    }
    // Seeking does not start a stopped stream.
    EXPECT_FALSE(music.update());
}

TEST(MusicPosition, PauseKeepsThePositionAndResumesFromIt)
{
    SoundBackend backend("null");
    Music music;
    ASSERT_TRUE(setupWith(music, squareWave(8000, 2, 8000 * 5)));
    music.play();
    sleepSeconds(0.3);
    ASSERT_TRUE(music.update());
    music.pause(true);
    const int paused = music.getPosition();
    // 0.3 s is 2400 frames; the limits of 1200 and 4800 allow for start-up delay and slow sleeps.
    EXPECT_GT(paused, 8000 * 0.15);
    EXPECT_LT(paused, 8000 * 0.6);
    sleepSeconds(0.3);
    EXPECT_TRUE(music.update()) << "a paused song has not ended";
    EXPECT_EQ(music.getPosition(), paused);

    music.setTime(2.0f);
    EXPECT_EQ(music.getPosition(), 16000) << "seeking while paused";
    sleepSeconds(0.1);
    EXPECT_EQ(music.getPosition(), 16000) << "seeking does not resume";

    music.pause(false);
    sleepSeconds(0.3);
    music.update();
    // The same margins, counted from the new position at 16000, show that playing resumed from the
    // seek and not from the paused place.
    EXPECT_GT(music.getPosition(), 16000 + 8000 * 0.15);
    EXPECT_LT(music.getPosition(), 16000 + 8000 * 0.6);
}

TEST(MusicEnd, TheSongEndsAtItsLastFrameAlsoWhenSeekingPastIt)
{
    SoundBackend backend("null");
    Music music;
    ASSERT_TRUE(setupWith(music, squareWave(8000, 1, 2400)));
    music.play();
    const double took = playToEnd(music, 5.0);
    // 2400 frames last 0.3 s, so a much shorter time would mean the song was cut off.
    EXPECT_GT(took, 0.2);
    EXPECT_EQ(music.getPosition(), 2400);

    // An ended stream stays stopped after a seek; play starts it again.
    music.setTime(0.0f);
    EXPECT_FALSE(music.update());
    music.play();
    EXPECT_TRUE(music.update());
    music.setTime(10.0f);
    EXPECT_EQ(music.getPosition(), 2400);
    // Starting from the very end, the stream has to stop within a second without hanging.
    EXPECT_GE(playToEnd(music, 1.0), 0.0);
}

TEST(MusicEnd, AStarvedStreamIsNotTheEndOfTheSong)
{
    SoundBackend backend("null");
    Music music;
    const int rate = 8000;
    ASSERT_TRUE(setupWith(music, squareWave(rate, 1, rate * 6)));
    music.play();
    // Longer than the stream holds, without feeding it: it runs dry.
    sleepSeconds(4.6);
    // The song has 6 s, so a stream that ran dry after 4.6 s must be refilled and report that it
    // is still playing.
    EXPECT_TRUE(music.update());
    const int resumedAt = music.getPosition();
    // Below 40000 of 48000 frames, at least 1 s is left to hear, and the next check asks for more
    // than half a second of it.
    EXPECT_LT(resumedAt, rate * 5);
    const double rest = playToEnd(music, 6.0);
    EXPECT_GT(rest, 0.5);
    EXPECT_EQ(music.getPosition(), rate * 6);
}

class MusicRecording : public testing::Test
{
protected:
    MusicRecording() : backend("wave") {}

    // Plays a 44.1 kHz stereo square of the given length; the action runs once it plays.
    kestrune::test::PcmSound record(size_t pFrames, const std::function<void(Music&)>& pWhilePlaying)
    {
        {
            // The inner block destroys the music before the recording is read.
            Music music;
            EXPECT_TRUE(setupWith(music, squareWave(44100, 2, pFrames)));
            // The action receives a stopped stream and has to call play() itself, which lets it
            // mute or seek before the first sound.
            pWhilePlaying(music);
            EXPECT_GE(playToEnd(music, 10.0), 0.0);
            sleepSeconds(0.1);
        }
        return kestrune::test::readWav(backend.recordingPath());
    }

    SoundBackend backend;
};

TEST_F(MusicRecording, EveryFrameIsPlayedOnce)
{
    PcmSound played = record(22050, [](Music& music) { music.play(); });
    ASSERT_EQ(played.sampleRate, 44100);
    ASSERT_EQ(played.channels, 2);
    // A block dropped or played twice would move the count away from 22050, and a break between
    // blocks would show as a quiet gap.
    EXPECT_NEAR(static_cast<double>(kestrune::test::countLoudFrames(played, 4000)), 22050.0, 100.0);
    EXPECT_LT(kestrune::test::longestQuietGap(played, 4000), 100u);
}

TEST_F(MusicRecording, APauseLeavesAGapAndLosesNothing)
{
    PcmSound played = record(44100, [](Music& music) {
        music.play();
        sleepSeconds(0.3);
        music.pause(true);
        sleepSeconds(0.5);
        music.pause(false);
    });
    EXPECT_NEAR(static_cast<double>(kestrune::test::countLoudFrames(played, 4000)), 44100.0, 200.0);
    // 17640 frames are 0.4 s, a little less than the 0.5 s pause.
    EXPECT_GT(kestrune::test::longestQuietGap(played, 4000), 44100u * 4 / 10);
}

TEST_F(MusicRecording, AMutedStreamPlaysSilence)
{
    PcmSound played = record(22050, [](Music& music) {
        music.mute(true);
        music.play();
    });
    // The recording is longer than the song although nothing in it is loud, so muting keeps the
    // stream running.
    EXPECT_GT(played.frames(), 22050u);
    EXPECT_EQ(kestrune::test::countLoudFrames(played, 4000), 0u);
}

TEST_F(MusicRecording, ASeekPlaysFromTheNewPosition)
{
    PcmSound played = record(44100, [](Music& music) {
        music.setTime(0.75f);
        music.play();
    });
    // Starting at 0.75 s of a 1 s song leaves a quarter, 11025 frames.
    EXPECT_NEAR(static_cast<double>(kestrune::test::countLoudFrames(played, 4000)), 44100.0 / 4, 100.0);
}

TEST(MusicProduction, TheProductionTrackDecodesFromMemory)
{
    SoundBackend backend("null");
    std::ifstream in(std::string(KST_SOURCE_DIR) + "/data/archive/kestrune.ogg", std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened gives an empty vector, which would otherwise look like a
    // decoding failure.
    ASSERT_FALSE(bytes.empty());
    Music music;
    ASSERT_TRUE(music.setup(bytes.data(), bytes.size()));
    // Cleared before any seek or playback, so the music has to manage without the caller's data.
    bytes.clear();
    EXPECT_EQ(music.getSampleRate(), 44100);
    EXPECT_GT(music.getSongLength(), 170.0f);
    EXPECT_LT(music.getSongLength(), 190.0f);
    // Seeks in compressed sound must be exact to the frame too, here forwards, close to the end
    // and back to the start, from where it then plays.
    for (int frame : {123457, 44100 * 90 + 17, music.getSongFrames() - 3, 0})
    {
        music.setPosition(frame);
        EXPECT_EQ(music.getPosition(), frame);
    }
    music.play();
    sleepSeconds(0.2);
    EXPECT_TRUE(music.update());
    EXPECT_GT(music.getPosition(), 0);
}
