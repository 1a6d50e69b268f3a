/*
 * Chooses a video file implementation by trying each in turn until one agrees to open the target.
 * The base class methods refuse or do nothing, so an implementation overrides only what it
 * supports. The create functions return an opened object that the caller owns, and throw instead
 * of returning null.
 */
#include "am_videofile.h"

#include <memory>

#include "am_videofile_imagedumper.h"
#include "kst_system.h"

namespace kestrune
{
namespace am
{
namespace
{
// The implementations in the order they are tried; null past the end.
VideoFile* getImpl(int index)
{
    return index == 0 ? new VideoFileImageDumper : nullptr;
}

template <class Open>
VideoFile* firstThatOpens(Open pOpen)
{
    for (int index = 0;; ++index)
    {
        // Owned here while it is being tried, so a candidate that declines or throws is deleted;
        // release hands over only the one that opened.
        std::unique_ptr<VideoFile> candidate(getImpl(index));
        // A null from getImpl ends the otherwise endless loop, so the indexes of the
        // implementations must have no gaps.
        if (!candidate)
            return nullptr;
        if (pOpen(*candidate))
            return candidate.release();
    }
}
}

bool VideoFile::readFrame()
{
    return false;
}

void VideoFile::writeFrame()
{
}

bool VideoFile::openForRead(const std::string&)
{
    return false;
}

bool VideoFile::openForRead(const unsigned char*, int)
{
    return false;
}

bool VideoFile::openForWrite(const std::string&, const Format&, ArchiveManager*)
{
    return false;
}

void VideoFile::close()
{
}

VideoFile* VideoFile::createForWrite(const std::string& filename, const Format& format, ArchiveManager* archive)
{
    VideoFile* file = firstThatOpens([&](VideoFile& candidate) { return candidate.openForWrite(filename, format, archive); });
    if (!file)
        throw Exception("Could not find something that could write to '%s'", filename.c_str());
    return file;
}

VideoFile* VideoFile::createForRead(const std::string& filename)
{
    VideoFile* file = firstThatOpens([&](VideoFile& candidate) { return candidate.openForRead(filename); });
    if (!file)
        throw Exception("Could not find something that could read from '%s'", filename.c_str());
    return file;
}

// Passes the buffer on without copying it here.
VideoFile* VideoFile::createForRead(const unsigned char* buffer, int bufferLength)
{
    VideoFile* file =
        firstThatOpens([&](VideoFile& candidate) { return candidate.openForRead(buffer, bufferLength); });
    if (!file)
        throw Exception("Could not find something that could read from buffer");
    return file;
}
}
}
