/*
 * Encodes frames as PNG on background threads and writes them into an archive. A frame given to
 * submit gets a sequence number and waits in the queue until work takes it out, runs store with
 * the lock released, and records the outcome under the lock again. mMutex guards the queue, the
 * unfinished numbers, the failures and the stop flag. The destructor lets the workers drain the
 * queue before it joins them.
 */
#include "am_frameencoderpool.h"

#include <algorithm>

#include "am.h"

namespace kestrune
{
namespace am
{
// Zero workers or zero capacity becomes one; with a capacity of zero the wait in submit would
// never end.
FrameEncoderPool::FrameEncoderPool(ArchiveManager* pArchive, unsigned pWorkers, size_t pQueueCapacity)
    : mArchive(pArchive), mCodec(ImageCodecPNG::EncodeSettings::fast()), mQueueCapacity(std::max<size_t>(pQueueCapacity, 1))
{
    for (unsigned i = 0; i < std::max(pWorkers, 1u); ++i)
        mWorkers.emplace_back(&FrameEncoderPool::work, this);
}

FrameEncoderPool::~FrameEncoderPool()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStopping = true;
    }
    mJobQueued.notify_all();
    for (std::thread& worker : mWorkers)
        worker.join();
}

unsigned FrameEncoderPool::workerCountFor(unsigned pHardwareThreads)
{
    return pHardwareThreads > 1 ? pHardwareThreads - 1 : 1;
}

unsigned FrameEncoderPool::defaultWorkerCount()
{
    return workerCountFor(std::thread::hardware_concurrency());
}

void FrameEncoderPool::submit(const std::string& pFilename, std::unique_ptr<ImageObject> pFrame)
{
    std::unique_lock<std::mutex> lock(mMutex);
    mSpaceFreed.wait(lock, [this] { return mQueue.size() < mQueueCapacity; });
    mUnfinished.insert(mNextSequence);
    mQueue.push_back(Job{mNextSequence++, pFilename, std::move(pFrame)});
    lock.unlock();
    mJobQueued.notify_one();
}

void FrameEncoderPool::waitUntilIdle()
{
    std::unique_lock<std::mutex> lock(mMutex);
    mJobDone.wait(lock, [this] { return mUnfinished.empty(); });
}

std::vector<std::string> FrameEncoderPool::takeFailures()
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Failures at or past the oldest unfinished frame are held back to keep submission order: with
    // failures 3 and 7 while 5 is unfinished, only 3 is handed out and 7 stays in the map.
    auto end = mUnfinished.empty() ? mFailures.end() : mFailures.lower_bound(*mUnfinished.begin());
    std::vector<std::string> failures;
    for (auto it = mFailures.begin(); it != end; ++it)
        failures.push_back(it->second);
    mFailures.erase(mFailures.begin(), end);
    return failures;
}

void FrameEncoderPool::work()
{
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;)
    {
        mJobQueued.wait(lock, [this] { return mStopping || !mQueue.empty(); });
        // An empty queue here means mStopping is set; jobs still queued at that point are taken
        // first, so none is dropped.
        if (mQueue.empty())
            return;
        Job job = std::move(mQueue.front());
        mQueue.pop_front();
        lock.unlock();
        mSpaceFreed.notify_one();

        bool stored = false;
        try
        {
            stored = store(job);
        }
        catch (...)
        {
            // Only allocation can fail here; the frame is reported like any failed write.
        }
        job.frame.reset();

        lock.lock();
        // Recorded under the same lock that ends the job, so a thread released from waitUntilIdle
        // finds the failure in takeFailures.
        if (!stored)
            mFailures[job.sequence] = job.filename;
        mUnfinished.erase(job.sequence);
        mJobDone.notify_all();
    }
}

bool FrameEncoderPool::store(const Job& pJob) const
{
    unsigned char* bytes = nullptr;
    size_t length = 0;
    if (!mCodec.encodePixels(&bytes, &length, *pJob.frame))
        return false;
    FileStructure* file = new FileStructure;
    file->filename = pJob.filename;
    file->length = static_cast<long>(length);
    file->data = bytes;
    return mArchive->writeFile(File(file), -1);
}
}
}
