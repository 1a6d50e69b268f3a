#ifndef AM_VIDEOFILE_IMAGEDUMPER_H
#define AM_VIDEOFILE_IMAGEDUMPER_H

#include <memory>
#include <string>

#include "am_image.h"
#include "am_videofile.h"

namespace kestrune
{
namespace am
{
class FrameEncoderPool;

// Writes every frame as a numbered PNG file ("name.000000.png", ...) into the archive
// manager's first archive. Frames are encoded on worker threads; a frame that cannot be
// written is reported as a warning naming its file, on the thread that calls writeFrame or close.
class VideoFileImageDumper : public VideoFile
{
public:
    VideoFileImageDumper();
    ~VideoFileImageDumper() override;

    // The name must end in ".png" (lower case).
    bool openForWrite(const std::string& filename, const Format& format, ArchiveManager* archive) override;
    void attach(Image& image) override;
    // Copies the attached image and queues it; waits only while the queue is full.
    void writeFrame() override;
    // Waits until every queued frame is on disk, reports failures and releases the image.
    void close() override;
    Format getFormat() override { return mFormat; }
    int getWidth() override { return mFormat.width; }
    int getHeight() override { return mFormat.height; }

    // The file name of frame pFrameNumber.
    std::string frameFilename(int pFrameNumber) const;
    int getFrameNumber() const { return mFrameNumber; }

private:
    void reportFailures();

    ArchiveManager* mArchive = nullptr;
    Format mFormat;
    int mFrameNumber = 0;
    std::string mFilename;
    std::string mExtension;
    Image mImage;
    std::unique_ptr<FrameEncoderPool> mEncoder;
};
}
}

#endif
