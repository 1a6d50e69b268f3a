/*
 * Plays one song held in memory. setup builds a chain in which the stream reads from the decoder
 * and the decoder from mFile. Positions are counted in sample frames, and the time functions
 * convert with the sample rate. Without a stream the controls have no effect on sound and the
 * position reads 0, so callers need not check for one.
 */
#include "corv_music.h"

#include "corv_console.h"
#include "corv_sounddecoder.h"
#include "corv_sounddevice.h"
#include "corv_soundstream.h"
#include "kst_system.h"

#include <algorithm>
#include <climits>

namespace kestrune
{
namespace corvastelle
{
Music::Music() : mSongLength(0), mSampleRate(0), mPaused(false)
{
}

Music::~Music()
{
    // The order matters: the stream goes before the decoder it reads, and the decoder before the
    // bytes it reads.
    mSound.reset();
    mSource.reset();
    mFile.clear();
    mDevice.reset();
}

bool Music::setup(const void* pBytes, size_t pLength)
{
    // Both are dropped before mFile is refilled below, since they may still point into its old
    // bytes.
    mSound.reset();
    mSource.reset();
    mDevice = SoundDevice::open();
    if (!mDevice)
    {
        kst_megasuperlogger("error", "Corvastelle", "corv_music.h", __LINE__, "setup", "No sound device!\n");
        return false;
    }
    const unsigned char* bytes = static_cast<const unsigned char*>(pBytes);
    // The decoder works on this copy, so the caller may free its buffer once setup returns.
    mFile.assign(bytes, bytes + pLength);
    mSource = SoundDecoder::open(mFile.data(), mFile.size());
    if (!mSource)
    {
        printConsoleLine("Could not open file");
        return false;
    }
    mSampleRate = mSource->getSampleRate();
    // The decoder's count is 64 bits wide, so it is held within 0 to INT_MAX before narrowing.
    mSongLength = static_cast<int>(std::min<sf_count_t>(std::max<sf_count_t>(mSource->getFrames(), 0), INT_MAX));
    mSound = SoundStream::create(*mSource);
    if (!mSound)
    {
        printConsoleLine("Could not open sound!, muting");
        return false;
    }
    mPaused = false;
    return true;
}

bool Music::setup(const am::File& pFile)
{
    if (pFile.isNull())
        return setup(nullptr, 0);
    return setup(pFile->data, static_cast<size_t>(pFile->length));
}

void Music::play()
{
    mPaused = false;
    if (mSound)
        mSound->play();
}

void Music::pause(bool pPause)
{
    mPaused = pPause;
    if (!mSound)
        return;
    if (pPause)
        mSound->pause();
    else
        mSound->play();
}

void Music::mute(bool pMute)
{
    if (mSound)
        mSound->setVolume(pMute ? 0.0f : 1.0f);
}

int Music::getPosition()
{
    return mSound ? static_cast<int>(mSound->getPosition()) : 0;
}

void Music::setPosition(int pFrame)
{
    // Any frame is accepted: one before the start becomes 0 and one past the end becomes
    // mSongLength.
    if (mSound)
        mSound->setPosition(std::max(0, std::min(pFrame, mSongLength)));
}

float Music::getTime()
{
    return mSampleRate > 0 ? static_cast<float>(getPosition()) / static_cast<float>(mSampleRate) : 0.0f;
}

void Music::setTime(float pTime)
{
    // Checked before the conversion: a value out of int's range (or NaN) is undefined there.
    const float frame = pTime * static_cast<float>(mSampleRate);
    // Written as a negation so that NaN also goes to 0. At 44100 Hz, 2.5 s becomes frame 110250.
    if (!(frame > 0.0f))
        setPosition(0);
    else
        setPosition(frame >= static_cast<float>(mSongLength) ? mSongLength : static_cast<int>(frame));
}

float Music::getSongLength() const
{
    return mSampleRate > 0 ? static_cast<float>(mSongLength) / static_cast<float>(mSampleRate) : 0.0f;
}

bool Music::update()
{
    if (!mSound)
        return false;
    // The stream is updated even while paused, and a paused song still counts as running, so
    // Playback does not take a pause for the end.
    return mSound->update() || mPaused;
}
}
}
