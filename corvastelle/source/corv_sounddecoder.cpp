/*
 * Lets libsndfile decode a sound held in memory. The callbacks from memoryIo treat a MemoryFile as
 * an open file, and its position is the only state they change. SoundDecoder owns that MemoryFile
 * together with the handle, so each read or seek on the decoder ends up moving the same position.
 */
#include "corv_sounddecoder.h"

#include <algorithm>
#include <cstring>

namespace kestrune
{
namespace corvastelle
{
namespace
{
SF_VIRTUAL_IO memoryIo()
{
    SF_VIRTUAL_IO io;
    io.get_filelen = [](void* user) -> sf_count_t { return static_cast<MemoryFile*>(user)->length; };
    io.seek = [](sf_count_t offset, int whence, void* user) -> sf_count_t {
        MemoryFile* memory = static_cast<MemoryFile*>(user);
        // A whence other than SEEK_CUR and SEEK_END counts from the start.
        sf_count_t base = whence == SEEK_CUR ? memory->position : whence == SEEK_END ? memory->length : 0;
        sf_count_t target = base + offset;
        // The end itself is a valid target: with 100 bytes, 100 is accepted and 101 refused, which
        // leaves the position as it was.
        if (target < 0 || target > memory->length)
            return -1;
        memory->position = target;
        return target;
    };
    io.read = [](void* out, sf_count_t count, void* user) -> sf_count_t {
        MemoryFile* memory = static_cast<MemoryFile*>(user);
        // Reads stop at the end: at position 90 of 100 bytes, a request for 20 gives 10, and the
        // next one 0.
        sf_count_t available = std::max<sf_count_t>(0, memory->length - memory->position);
        sf_count_t n = std::min(count, available);
        if (n > 0)
            std::memcpy(out, memory->bytes + memory->position, static_cast<size_t>(n));
        memory->position += n;
        return n;
    };
    io.write = [](const void*, sf_count_t, void*) -> sf_count_t { return 0; };
    io.tell = [](void* user) -> sf_count_t { return static_cast<MemoryFile*>(user)->position; };
    return io;
}
}

std::unique_ptr<SoundDecoder> SoundDecoder::open(const unsigned char* pBytes, size_t pLength)
{
    std::unique_ptr<SoundDecoder> decoder(new SoundDecoder(pBytes, pLength));
    // The callback table may be a local, since libsndfile copies it; the MemoryFile is kept by
    // pointer and so lives in the heap-allocated decoder.
    SF_VIRTUAL_IO io = memoryIo();
    decoder->mFile = sf_open_virtual(&io, SFM_READ, &decoder->mInfo, &decoder->mMemory);
    if (!decoder->mFile || decoder->mInfo.channels <= 0 || decoder->mInfo.samplerate <= 0)
        return nullptr;
    return decoder;
}

SoundDecoder::SoundDecoder(const unsigned char* pBytes, size_t pLength)
    : mMemory{pBytes, static_cast<sf_count_t>(pLength), 0}, mInfo(), mFile(nullptr)
{
}

SoundDecoder::~SoundDecoder()
{
    if (mFile)
        sf_close(mFile);
}

size_t SoundDecoder::read(int16_t* pSamples, size_t pFrames)
{
    // Counts are in frames, so pSamples needs room for pFrames times the channel count.
    sf_count_t got = sf_readf_short(mFile, pSamples, static_cast<sf_count_t>(pFrames));
    return got > 0 ? static_cast<size_t>(got) : 0;
}

bool SoundDecoder::seek(sf_count_t pFrame)
{
    return sf_seek(mFile, pFrame, SEEK_SET) == pFrame;
}
}
}
