#ifndef CORV_PLAYBACK_H
#define CORV_PLAYBACK_H

namespace kestrune
{
namespace corvastelle
{
class Music;
class TimelineClock;
struct Settings;

// The time base of a run: the timeline time of each frame, seeking, pausing, the song's end,
// and the progress bar's timing. The timeline follows its clock (or, when dumping, exactly one
// frame period a frame); the music's position only feeds the bar, the end of the song and seeks.
// The settings it edits (start time, mute, bar) are the ones written back at exit.
class Playback
{
public:
    enum class SongState
    {
        Playing,
        // Looping off: the run is to end.
        Ended,
        // Looping on: music and timeline started again from 0.
        Restarted
    };

    Playback(Settings& pSettings, TimelineClock& pClock);

    // Plays the music (muted when the settings say so); without this call the run is silent.
    void startMusic(Music& pMusic);
    // Frames are dumped at this rate; the dump's timeline starts at 0, its first frame one
    // period later.
    void setDumpRate(float pRate);
    bool isDumping() const { return mDumpRate > 0.0f; }
    float getDumpRate() const { return mDumpRate; }
    bool hasSound() const { return mMusic != nullptr; }

    // Goes to the settings' start time before the first frame.
    void start();

    // Once a frame, first: keeps the music fed and notices its end.
    SongState checkSong();
    // Once a frame, second: takes the frame's time.
    void updateTime();
    // Once a frame, after the effects ran.
    void finishFrame() { mLastTime = mSystemTime; }

    // Below 0 seeks to 0; with sound the timeline takes the position the music reached.
    void setTime(float pTime);

    void togglePause();
    void toggleMute();
    // The start marker to the music's position.
    void markStart();
    // The start marker to 0, and there.
    void resetStart();
    void jumpToStart();
    void toggleOsd();
    // Moves a showing bar to its next place; shows it in any case.
    void cycleOsd();
    // Shows the bar from now for its delay.
    void showOsd() { mOsdTime = mSystemTime; }
    bool isOsdShown() const;

    float getSystemTime() const { return mSystemTime; }
    float getLastTime() const { return mLastTime; }
    float getMusicTime() const { return mMusicTime; }
    float getSongLength() const { return mSongLength; }
    float getOsdTime() const { return mOsdTime; }
    bool isPaused() const { return mPaused; }

private:
    Settings& mSettings;
    TimelineClock& mClock;
    Music* mMusic;
    float mDumpRate;
    float mSongLength;
    bool mPaused;
    float mSystemTime;
    float mLastTime;
    float mMusicTime;
    float mPausedTime;
    float mOsdTime;
};
}
}

#endif
