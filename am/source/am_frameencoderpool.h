#ifndef AM_FRAMEENCODERPOOL_H
#define AM_FRAMEENCODERPOOL_H

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "am_image.h"
#include "am_imagecodec_png.h"

namespace kestrune
{
namespace am
{
class ArchiveManager;

// Worker threads that encode frames as PNG and write them into the archive manager's first
// archive. At most a fixed number of frames wait, so memory stays bounded. The workers never
// log or throw (the logger is not thread-safe): failed file names are collected for the
// owning thread to report.
class FrameEncoderPool
{
public:
    FrameEncoderPool(ArchiveManager* pArchive, unsigned pWorkers, size_t pQueueCapacity);
    FrameEncoderPool(const FrameEncoderPool&) = delete;
    FrameEncoderPool& operator=(const FrameEncoderPool&) = delete;
    // Finishes every queued frame.
    ~FrameEncoderPool();

    // Blocks while the queue is full.
    void submit(const std::string& pFilename, std::unique_ptr<ImageObject> pFrame);
    // Returns once every submitted frame is written or has failed.
    void waitUntilIdle();
    // Names of the failed frames, in submission order, each once; a failure is handed out only
    // when every frame submitted before it has finished.
    std::vector<std::string> takeFailures();

    unsigned workerCount() const { return static_cast<unsigned>(mWorkers.size()); }

    // One worker per hardware thread but one, which stays with the frame loop; pHardwareThreads
    // 0 means unknown.
    static unsigned workerCountFor(unsigned pHardwareThreads);
    // workerCountFor this machine's hardware threads.
    static unsigned defaultWorkerCount();

private:
    struct Job
    {
        unsigned long sequence;
        std::string filename;
        std::unique_ptr<ImageObject> frame;
    };

    void work();
    bool store(const Job& pJob) const;

    ArchiveManager* mArchive;
    ImageCodecPNG mCodec;
    size_t mQueueCapacity;

    std::mutex mMutex;
    std::condition_variable mJobQueued;
    std::condition_variable mSpaceFreed;
    std::condition_variable mJobDone;
    std::deque<Job> mQueue;
    unsigned long mNextSequence = 0;
    // Sequence numbers of the frames queued or being stored.
    std::set<unsigned long> mUnfinished;
    bool mStopping = false;
    std::map<unsigned long, std::string> mFailures;
    std::vector<std::thread> mWorkers;
};
}
}

#endif
