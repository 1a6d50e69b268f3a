#ifndef AM_VIDEOFILE_H
#define AM_VIDEOFILE_H

#include <string>

#include "am_image.h"

namespace kestrune
{
namespace am
{
class ArchiveManager;

// A writer (or reader) of frame sequences.
class VideoFile
{
public:
    struct Format
    {
        Format() = default;
        Format(int pWidth, int pHeight, int pFrameRate)
            : width(pWidth), height(pHeight), frameRate(pFrameRate)
        {
        }

        int width = 0;
        int height = 0;
        // Frames per second are frameRate / frameRateBase.
        int frameRate = 0;
        int frameRateBase = 1;
    };

    virtual ~VideoFile() = default;
    // The image each writeFrame stores; the caller renders into it between frames.
    virtual void attach(Image& image) = 0;
    virtual bool readFrame();
    virtual void writeFrame();
    virtual Format getFormat() = 0;
    virtual int getWidth() = 0;
    virtual int getHeight() = 0;
    virtual bool openForRead(const std::string& filename);
    virtual bool openForRead(const unsigned char* buffer, int bufferLength);
    virtual bool openForWrite(const std::string& filename, const Format& format, ArchiveManager* archive);
    // Returns once every frame written so far is stored (or reported as failed).
    virtual void close();

    // The caller owns the result; both throw when no implementation accepts the target.
    static VideoFile* createForWrite(const std::string& filename, const Format& format, ArchiveManager* archive);
    static VideoFile* createForRead(const std::string& filename);
    static VideoFile* createForRead(const unsigned char* buffer, int bufferLength);
};
}
}

#endif
