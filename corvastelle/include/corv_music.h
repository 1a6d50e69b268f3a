#ifndef CORV_MUSIC_H
#define CORV_MUSIC_H

#include "am_file.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace kestrune
{
namespace corvastelle
{
class SoundDevice;
class SoundDecoder;
class SoundStream;

// The production's music: one file decoded from memory and streamed to the default sound
// device. Positions and lengths are in sample frames; seconds are frames / sample rate. Every
// call before a successful setup is harmless and reads as silence at position 0.
class Music
{
public:
    Music();
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;
    ~Music();

    // Opens the device and a stream over a copy of the file's bytes; the stream is left stopped
    // at position 0. False, with the reason logged or printed, when there is no sound.
    bool setup(const void* pBytes, size_t pLength);
    bool setup(const am::File& pFile);

    void play();
    // Pausing keeps the position; resuming plays on from it.
    void pause(bool pPause);
    void mute(bool pMute);

    float getTime();
    // Capped to the song's frames; works in every state without starting or stopping the stream.
    void setTime(float pTime);
    float getSongLength() const;

    int getPosition();
    void setPosition(int pFrame);
    int getSongFrames() const { return mSongLength; }
    int getSampleRate() const { return mSampleRate; }
    bool isPaused() const { return mPaused; }

    // Call once a frame: keeps the stream fed. True while the stream plays or is paused; false
    // once it stopped at the real end of the data (never because it ran dry for a while).
    bool update();

private:
    int mSongLength;
    std::unique_ptr<SoundDevice> mDevice;
    std::vector<unsigned char> mFile;
    std::unique_ptr<SoundDecoder> mSource;
    std::unique_ptr<SoundStream> mSound;
    int mSampleRate;
    bool mPaused;
};
}
}

#endif
