#include "am_videofile_imagedumper.h"

#include <cstdio>

#include "am_frameencoderpool.h"
#include "kst_system.h"

namespace kestrune
{
namespace am
{
VideoFileImageDumper::VideoFileImageDumper() = default;

VideoFileImageDumper::~VideoFileImageDumper()
{
    try
    {
        close();
    }
    catch (...)
    {
        // Reporting a failure must not escape a destructor.
    }
}

bool VideoFileImageDumper::openForWrite(const std::string& filename, const Format& format, ArchiveManager* archive)
{
    if (!archive)
        return false;
    size_t dot = filename.rfind('.');
    if (dot == std::string::npos || dot == 0 || filename.compare(dot + 1, std::string::npos, "png") != 0)
        return false;
    close();
    mArchive = archive;
    mFilename = filename.substr(0, dot);
    mExtension = filename.substr(dot + 1);
    mFormat = format;
    mFrameNumber = 0;
    // Each worker holds one frame and two more wait: enough to keep the workers busy while
    // the frame loop renders the next one.
    mEncoder.reset(new FrameEncoderPool(archive, FrameEncoderPool::defaultWorkerCount(), 2));
    return true;
}

void VideoFileImageDumper::attach(Image& image)
{
    mImage = image;
}

std::string VideoFileImageDumper::frameFilename(int pFrameNumber) const
{
    char number[16];
    std::snprintf(number, sizeof(number), "%06d", pFrameNumber);
    return mFilename + "." + number + "." + mExtension;
}

void VideoFileImageDumper::writeFrame()
{
    reportFailures();
    std::string filename = frameFilename(mFrameNumber++);
    ImageObject* source = mImage.getObject();
    // Shared (cached) images are never written, as the PNG encoder refuses them.
    if (!mEncoder || !source || !source->getData() || source->getManager())
    {
        KST_LOG("warning", "app", "Could not write frame '%s'", filename.c_str());
        return;
    }
    std::unique_ptr<ImageObject> copy(
        new ImageObject(source->getWidth(), source->getHeight(), source->getData(), nullptr, filename));
    mEncoder->submit(filename, std::move(copy));
}

void VideoFileImageDumper::close()
{
    if (mEncoder)
        mEncoder->waitUntilIdle();
    reportFailures();
    mImage.release();
}

void VideoFileImageDumper::reportFailures()
{
    if (!mEncoder)
        return;
    for (const std::string& filename : mEncoder->takeFailures())
        KST_LOG("warning", "app", "Could not write frame '%s'", filename.c_str());
}
}
}
