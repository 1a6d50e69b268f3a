#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "am.h"
#include "am_frameencoderpool.h"
#include "am_imagecodec_png.h"
#include "am_productionframes.h"
#include "am_videofile.h"
#include "kst_test_log.h"

namespace
{
using kestrune::am::ImageCodecPNG;

const std::vector<kestrune::am::Image>& frames()
{
    static std::vector<kestrune::am::Image> images =
        kestrune::bench::loadProductionFrames(kestrune::bench::productionFrameFolder());
    return images;
}

bool haveFrames(benchmark::State& state)
{
    if (!frames().empty())
        return true;
    state.SkipWithError(("no PNG frames in " + kestrune::bench::productionFrameFolder()).c_str());
    return false;
}

// A fresh folder, the first archive of its manager, removed at the end.
class DumpFolder
{
public:
    DumpFolder()
        : mPath((std::filesystem::temp_directory_path() / ("am_bench_" + std::to_string(getpid()))).string())
    {
        std::filesystem::create_directories(mPath);
        archive.addArchive(mPath);
    }
    ~DumpFolder() { std::filesystem::remove_all(mPath); }

    double bytesOfAllFiles() const
    {
        uintmax_t total = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(mPath))
            if (entry.is_regular_file())
                total += entry.file_size();
        return double(total);
    }

    kestrune::am::ArchiveManager archive;

private:
    std::string mPath;
};

void countFrames(benchmark::State& state, double pFrames, double pBytesPerFrame)
{
    state.counters["frames/s"] = benchmark::Counter(pFrames, benchmark::Counter::kIsRate);
    state.counters["bytes/frame"] = pBytesPerFrame;
}

// One thread encodes every frame once per iteration.
void encodeWith(benchmark::State& state, const ImageCodecPNG::EncodeSettings& settings)
{
    if (!haveFrames(state))
        return;
    ImageCodecPNG codec(settings);
    double totalBytes = 0;
    for (auto _ : state)
        for (const kestrune::am::Image& frame : frames())
        {
            unsigned char* data = nullptr;
            size_t bytes = 0;
            if (!codec.encodePixels(&data, &bytes, *frame))
                state.SkipWithError("encoding failed");
            delete[] data;
            totalBytes += double(bytes);
        }
    double encoded = double(state.iterations()) * double(frames().size());
    countFrames(state, encoded, totalBytes / encoded);
}

// libpng's default level, filters and strategy, with alpha: the reference size.
void BM_EncodeLibpngDefaults(benchmark::State& state)
{
    encodeWith(state, ImageCodecPNG::EncodeSettings::libpngDefaults());
}
BENCHMARK(BM_EncodeLibpngDefaults)->Unit(benchmark::kMillisecond)->UseRealTime();

// The frame writer's settings.
void BM_EncodeFast(benchmark::State& state)
{
    encodeWith(state, ImageCodecPNG::EncodeSettings::fast());
}
BENCHMARK(BM_EncodeFast)->Unit(benchmark::kMillisecond)->UseRealTime();

// The choices considered for the writer: zlib level, PNG filter bits, zlib strategy, opaque
// frames as RGB.
void BM_EncodeSettings(benchmark::State& state)
{
    encodeWith(state, ImageCodecPNG::EncodeSettings{int(state.range(0)), int(state.range(1)), int(state.range(2)),
                                                    state.range(3) != 0});
}
BENCHMARK(BM_EncodeSettings)
    ->ArgNames({"level", "filter", "strategy", "rgb"})
    ->Args({1, PNG_FILTER_PAETH, Z_RLE, 0})
    ->Args({1, PNG_FILTER_AVG, Z_RLE, 0})
    ->Args({1, PNG_FILTER_NONE, Z_RLE, 1})
    ->Args({1, PNG_FILTER_SUB, Z_RLE, 1})
    ->Args({1, PNG_FILTER_UP, Z_RLE, 1})
    ->Args({1, PNG_FILTER_PAETH, Z_RLE, 1})
    ->Args({1, PNG_FILTER_SUB | PNG_FILTER_UP, Z_RLE, 1})
    ->Args({1, PNG_FILTER_AVG, Z_HUFFMAN_ONLY, 1})
    ->Args({1, PNG_FILTER_AVG, Z_DEFAULT_STRATEGY, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Six seconds of a 60 Hz dump: long enough that the last frames, when workers run idle, count
// little.
const int framesPerDump = 360;

// Each iteration hands pDump the dump folder's archive and a function that gives the
// production's frames in turn; pDump writes framesPerDump of them, over the files of the
// previous iteration.
template <class Dump>
void dumpFrames(benchmark::State& state, Dump pDump)
{
    if (!haveFrames(state))
        return;
    DumpFolder folder;
    size_t next = 0;
    auto nextFrame = [&next]() -> const kestrune::am::Image& {
        const kestrune::am::Image& frame = frames()[next];
        next = (next + 1) % frames().size();
        return frame;
    };
    double totalBytes = 0;
    for (auto _ : state)
    {
        pDump(folder.archive, nextFrame);
        state.PauseTiming();
        totalBytes += folder.bytesOfAllFiles();
        state.ResumeTiming();
    }
    double written = double(state.iterations()) * framesPerDump;
    countFrames(state, written, totalBytes / written);
}

// The encoder pool alone with a given number of workers: how the rate grows with threads.
void BM_EncoderPool(benchmark::State& state)
{
    dumpFrames(state, [&state](kestrune::am::ArchiveManager& archive, auto& nextFrame) {
        kestrune::am::FrameEncoderPool pool(&archive, unsigned(state.range(0)), 2);
        for (int i = 0; i < framesPerDump; ++i)
        {
            const kestrune::am::ImageObject& frame = *nextFrame();
            pool.submit("f" + std::to_string(i) + ".png",
                        std::unique_ptr<kestrune::am::ImageObject>(new kestrune::am::ImageObject(
                            frame.getWidth(), frame.getHeight(), frame.getData(), nullptr, "frame")));
        }
        pool.waitUntilIdle();
        if (!pool.takeFailures().empty())
            state.SkipWithError("a frame could not be written");
    });
}
BENCHMARK(BM_EncoderPool)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(int(kestrune::am::FrameEncoderPool::defaultWorkerCount()))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// The frame writer end to end as the dump uses it: opens the writer, writes the frames and
// closes it, which waits until every file is on disk. One dump per run, so that a whole run
// can be timed against another encoder writing as many frames.
void BM_WriteFrame(benchmark::State& state)
{
    dumpFrames(state, [](kestrune::am::ArchiveManager& archive, auto& nextFrame) {
        const kestrune::am::ImageObject& first = *frames()[0];
        std::unique_ptr<kestrune::am::VideoFile> writer(kestrune::am::VideoFile::createForWrite(
            "dump/frame.png", kestrune::am::VideoFile::Format(first.getWidth(), first.getHeight(), 60),
            &archive));
        for (int i = 0; i < framesPerDump; ++i)
        {
            kestrune::am::Image frame = nextFrame();
            writer->attach(frame);
            writer->writeFrame();
        }
        writer->close();
    });
    if (!kestrune::test::LogCapture::ofType("warning").empty())
        state.SkipWithError("a frame could not be written");
    state.counters["threads"] = kestrune::am::FrameEncoderPool::defaultWorkerCount();
}
BENCHMARK(BM_WriteFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
}
