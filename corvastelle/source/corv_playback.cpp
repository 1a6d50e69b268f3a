/*
 * Keeps the demo's time and applies pause, seek, mute and bar commands to it. Each frame calls
 * checkSong and then updateTime, which takes the time from the clock, from the held pause time or,
 * in a dump, from a fixed step. Music is optional; when present, its own position corrects the
 * times that are set. User choices go straight into the shared Settings, so they are there when
 * those are saved.
 */
#include "corv_playback.h"

#include "corv_music.h"
#include "corv_settings.h"
#include "corv_timelineclock.h"

namespace kestrune
{
namespace corvastelle
{
namespace
{
// The timeline's length when there is no song to measure.
const float kSilentSongLength = 500.0f;
// Low enough to keep the bar hidden until a key touches it, as long as osdDelay stays below 100.
const float kOsdHidden = -100.0f;
}

Playback::Playback(Settings& pSettings, TimelineClock& pClock)
    : mSettings(pSettings),
      mClock(pClock),
      mMusic(nullptr),
      mDumpRate(0.0f),
      mSongLength(kSilentSongLength),
      mPaused(false),
      mSystemTime(0.0f),
      mLastTime(0.0f),
      mMusicTime(0.0f),
      mPausedTime(0.0f),
      mOsdTime(kOsdHidden)
{
}

void Playback::startMusic(Music& pMusic)
{
    mMusic = &pMusic;
    pMusic.mute(mSettings.muted);
    pMusic.play();
    mSongLength = pMusic.getSongLength();
}

void Playback::setDumpRate(float pRate)
{
    mDumpRate = pRate;
}

void Playback::start()
{
    // A dump ignores the stored start time and begins at 0.
    if (isDumping())
    {
        mSystemTime = 0.0f;
        mLastTime = 0.0f;
    }
    else
    {
        float t = mSettings.startTime < 0.0f ? 0.0f : mSettings.startTime;
        if (mMusic)
        {
            mMusic->setTime(t);
            // Read back because the music limits the time to the song's length; the clock must
            // start from the same value.
            t = mMusic->getTime();
        }
        // The first frame's time step is then 0, with sound or without.
        mLastTime = t;
        mSystemTime = t;
        mMusicTime = t;
        mClock.setTime(t);
    }
    if (mPaused)
        mPausedTime = mSystemTime;
    mOsdTime = kOsdHidden;
}

Playback::SongState Playback::checkSong()
{
    // Without music nothing ends the run here: a silent run or a dump goes on until it is quit.
    if (!mMusic || mMusic->update())
        return SongState::Playing;
    if (!mSettings.loop)
        return SongState::Ended;
    mMusic->setTime(0.0f);
    mMusic->play();
    setTime(0.0f);
    return SongState::Restarted;
}

void Playback::updateTime()
{
    if (isDumping())
    {
        // At 25 frames per second each frame adds 0.04 s, independent of the real time it took.
        mSystemTime += 1.0f / mDumpRate;
        return;
    }
    mSystemTime = mPaused ? mPausedTime : mClock.getTime();
    mMusicTime = mMusic ? mMusic->getTime() : mSystemTime;
}

void Playback::setTime(float pTime)
{
    float t = pTime < 0.0f ? 0.0f : pTime;
    if (mMusic)
    {
        mMusic->setTime(t);
        t = mMusic->getTime();
        mLastTime = t;
    }
    mClock.setTime(t);
    // While paused, updateTime reports only mPausedTime, so a seek that did not change it would
    // not show.
    if (mPaused)
        mPausedTime = t;
    mOsdTime = t;
}

void Playback::togglePause()
{
    mPaused = !mPaused;
    mPausedTime = mSystemTime;
    mOsdTime = mSystemTime;
    if (mMusic)
        mMusic->pause(mPaused);
    // The pause is never passed to the clock, so it is set back to the held time on resuming;
    // otherwise the timeline would jump.
    if (!mPaused)
        mClock.setTime(mPausedTime);
}

void Playback::toggleMute()
{
    mSettings.muted = !mSettings.muted;
    if (mMusic)
        mMusic->mute(mSettings.muted);
}

void Playback::markStart()
{
    mSettings.startTime = mMusicTime;
    mOsdTime = mSystemTime;
}

// A seek takes effect at the next frame, so the bar shows from the frame before the key.
void Playback::resetStart()
{
    mSettings.startTime = 0.0f;
    setTime(mSettings.startTime);
    mOsdTime = mSystemTime;
}

void Playback::jumpToStart()
{
    setTime(mSettings.startTime);
    mOsdTime = mSystemTime;
}

void Playback::toggleOsd()
{
    mSettings.osd = !mSettings.osd;
}

void Playback::cycleOsd()
{
    // The first press only brings the bar up; pressing again within osdDelay moves it on, from 0
    // to 1 to 2 and back to 0.
    if (mOsdTime + mSettings.osdDelay > mSystemTime)
        mSettings.osdLocation = (mSettings.osdLocation + 1) % 3;
    mOsdTime = mSystemTime;
}

bool Playback::isOsdShown() const
{
    // A dump shows the bar all the time. Otherwise a touch at 20 s with a delay of 5 shows it
    // until the music reaches 25 s.
    return isDumping() || (mSettings.osd && mOsdTime + mSettings.osdDelay > mMusicTime);
}
}
}
