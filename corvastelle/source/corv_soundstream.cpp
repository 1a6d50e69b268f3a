/*
 * Streams decoded sound through an OpenAL source. Buffers circulate between mFree and mQueued:
 * fill decodes into free ones and queues them, and unqueuePlayed takes back those the source has
 * finished. The caller has to call update regularly to keep this going. mQueueStart advances with
 * each buffer taken back, which turns the source's offset within its queue into a position in the
 * song. mPlayWanted tells a source that ran dry from one that is meant to be silent.
 */
#include "corv_soundstream.h"

#include "corv_sounddecoder.h"

#include <AL/alext.h>

#include <algorithm>

namespace kestrune
{
namespace corvastelle
{
namespace
{
// Four seconds in quarter-second buffers: enough for the slow first frame, in which the effects
// build their GL resources, and cheap to refill on a seek.
const int kBufferCount = 16;
const int kBuffersPerSecond = 4;

ALenum formatFor(int pChannels)
{
    if (pChannels == 1)
        return AL_FORMAT_MONO16;
    if (pChannels == 2)
        return AL_FORMAT_STEREO16;
    return AL_NONE;
}
}

std::unique_ptr<SoundStream> SoundStream::create(SoundDecoder& pDecoder)
{
    ALenum format = formatFor(pDecoder.getChannels());
    if (format == AL_NONE)
        return nullptr;
    // Clears an older error, which would otherwise be taken for a failure of the calls below.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR)
        return nullptr;
    std::vector<ALuint> buffers(kBufferCount);
    alGenBuffers(kBufferCount, buffers.data());
    if (alGetError() != AL_NO_ERROR)
    {
        alDeleteSources(1, &source);
        return nullptr;
    }
    // Music is not placed in space: its channels go straight to the speakers.
    if (pDecoder.getChannels() == 2 && alIsExtensionPresent("AL_SOFT_direct_channels"))
        alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    std::unique_ptr<SoundStream> stream(new SoundStream(pDecoder, format, source, buffers));
    // Fills the queue from the first frame without starting the source, as mPlayWanted is still
    // false.
    stream->setPosition(0);
    return stream;
}

SoundStream::SoundStream(SoundDecoder& pDecoder, ALenum pFormat, ALuint pSource, const std::vector<ALuint>& pBuffers)
    : mDecoder(pDecoder),
      mFormat(pFormat),
      mSource(pSource),
      mBuffers(pBuffers),
      mFree(pBuffers),
      mFramesPerBuffer(static_cast<size_t>(std::max(1, pDecoder.getSampleRate() / kBuffersPerSecond))),
      mQueueStart(0),
      mDataEnded(false),
      mPlayWanted(false)
{
    // Room for one full buffer: 44100 Hz stereo gives 11025 frames and so 22050 samples. The lower
    // limit of one frame matters for rates below 4, where the division gives 0.
    mSamples.resize(mFramesPerBuffer * static_cast<size_t>(pDecoder.getChannels()));
}

SoundStream::~SoundStream()
{
    // Buffers still attached to a source cannot be deleted, so the source is stopped and emptied
    // first.
    alSourceStop(mSource);
    alSourcei(mSource, AL_BUFFER, 0);
    alDeleteSources(1, &mSource);
    alDeleteBuffers(static_cast<ALsizei>(mBuffers.size()), mBuffers.data());
}

ALint SoundStream::sourceState() const
{
    ALint state = AL_INITIAL;
    alGetSourcei(mSource, AL_SOURCE_STATE, &state);
    return state;
}

void SoundStream::unqueuePlayed()
{
    ALint processed = 0;
    alGetSourcei(mSource, AL_BUFFERS_PROCESSED, &processed);
    // OpenAL gives buffers back in the order they were queued, so the front of mQueued is the one
    // being unqueued.
    for (; processed > 0 && !mQueued.empty(); --processed)
    {
        QueuedBuffer played = mQueued.front();
        alSourceUnqueueBuffers(mSource, 1, &played.buffer);
        mQueued.pop_front();
        mQueueStart += played.frames;
        mFree.push_back(played.buffer);
    }
}

void SoundStream::fill()
{
    while (!mFree.empty() && !mDataEnded)
    {
        size_t frames = mDecoder.read(mSamples.data(), mFramesPerBuffer);
        // Happens when the data ended exactly on a buffer boundary; otherwise the short read below
        // has already marked the end.
        if (frames == 0)
        {
            mDataEnded = true;
            break;
        }
        ALuint buffer = mFree.back();
        mFree.pop_back();
        ALsizei bytes = static_cast<ALsizei>(frames * static_cast<size_t>(mDecoder.getChannels()) * sizeof(int16_t));
        alBufferData(buffer, mFormat, mSamples.data(), bytes, mDecoder.getSampleRate());
        alSourceQueueBuffers(mSource, 1, &buffer);
        mQueued.push_back({buffer, static_cast<long long>(frames)});
        if (frames < mFramesPerBuffer)
            mDataEnded = true;
    }
}

bool SoundStream::update()
{
    unqueuePlayed();
    fill();
    // A stopped source that should play has either run dry, and restarts with the new buffers, or
    // has nothing left after fill, which ends the song.
    if (sourceState() == AL_STOPPED && mPlayWanted)
    {
        if (mQueued.empty())
            mPlayWanted = false;
        else
            alSourcePlay(mSource);
    }
    return mPlayWanted;
}

void SoundStream::play()
{
    mPlayWanted = true;
    update();
    // Playing a playing source would restart it from the oldest queued buffer.
    if (sourceState() != AL_PLAYING)
        alSourcePlay(mSource);
}

void SoundStream::pause()
{
    // Comes before the flag is cleared, so that a source that ran dry is restarted and can then be
    // paused; pausing a stopped source has no effect.
    update();
    mPlayWanted = false;
    alSourcePause(mSource);
}

void SoundStream::setVolume(float pVolume)
{
    alSourcef(mSource, AL_GAIN, pVolume);
}

long long SoundStream::getPosition()
{
    unqueuePlayed();
    ALint offset = 0;
    alGetSourcei(mSource, AL_SAMPLE_OFFSET, &offset);
    if (sourceState() == AL_STOPPED)
    {
        // A stopped source reports offset 0 with every buffer played.
        unqueuePlayed();
        return mQueueStart;
    }
    // The offset counts from the oldest queued buffer, played ones included. With three buffers of
    // 11025 frames taken back, offset 500 means frame 33575.
    return mQueueStart + offset;
}

void SoundStream::setPosition(long long pFrame)
{
    // A song that ended by itself stays stopped; one that only ran dry plays on.
    bool resume = update();
    alSourceStop(mSource);
    // Rewinding returns the source to its initial state. On a stopped source the newly queued
    // buffers would count as played, and the next unqueuePlayed would drop them.
    alSourceRewind(mSource);
    alSourcei(mSource, AL_BUFFER, 0);
    for (const QueuedBuffer& queued : mQueued)
        mFree.push_back(queued.buffer);
    mQueued.clear();
    mQueueStart = pFrame;
    // A failed seek is treated as the end of the data, so fill queues nothing.
    mDataEnded = !mDecoder.seek(pFrame);
    fill();
    mPlayWanted = resume;
    if (resume)
        alSourcePlay(mSource);
}
}
}
