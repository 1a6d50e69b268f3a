#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "am.h"
#include "am_frame.h"
#include "am_imagecodec_png.h"
#include "am_videofile.h"
#include "kst_test_log.h"

namespace
{
using kestrune::am::ImageCodecPNG;

const int frameWidth = 1280;
const int frameHeight = 720;

kestrune::am::Image& frame()
{
    static kestrune::am::Image image = kestrune::bench::representativeFrame(frameWidth, frameHeight);
    return image;
}

void encodeWith(benchmark::State& state, const ImageCodecPNG::EncodeSettings& settings)
{
    ImageCodecPNG codec(settings);
    size_t bytes = 0;
    for (auto _ : state)
    {
        unsigned char* data = nullptr;
        if (!codec.encodePixels(&data, &bytes, *frame()))
            state.SkipWithError("encoding failed");
        delete[] data;
    }
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["bytes/frame"] = double(bytes);
}

// One frame on one thread at libpng's default level, filters and strategy.
void BM_EncodeLibpngDefaults(benchmark::State& state)
{
    encodeWith(state, ImageCodecPNG::EncodeSettings::libpngDefaults());
}
BENCHMARK(BM_EncodeLibpngDefaults)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame on one thread with the dumper's settings.
void BM_EncodeFast(benchmark::State& state)
{
    encodeWith(state, ImageCodecPNG::EncodeSettings::fast());
}
BENCHMARK(BM_EncodeFast)->Unit(benchmark::kMillisecond)->UseRealTime();

// The choices considered for the dumper: zlib level, PNG filter bits, zlib strategy.
void BM_EncodeSettings(benchmark::State& state)
{
    encodeWith(state, ImageCodecPNG::EncodeSettings{int(state.range(0)), int(state.range(1)), int(state.range(2))});
}
BENCHMARK(BM_EncodeSettings)
    ->ArgNames({"level", "filter", "strategy"})
    ->Args({1, PNG_FILTER_NONE, Z_DEFAULT_STRATEGY})
    ->Args({1, PNG_FILTER_SUB, Z_DEFAULT_STRATEGY})
    ->Args({1, PNG_FILTER_UP, Z_DEFAULT_STRATEGY})
    ->Args({1, PNG_FILTER_PAETH, Z_DEFAULT_STRATEGY})
    ->Args({1, PNG_FILTER_SUB, Z_RLE})
    ->Args({1, PNG_FILTER_UP, Z_RLE})
    ->Args({1, PNG_FILTER_PAETH, Z_RLE})
    ->Args({1, PNG_FILTER_PAETH, Z_HUFFMAN_ONLY})
    ->Args({1, PNG_FILTER_AVG, Z_RLE})
    ->Args({3, PNG_FILTER_UP, Z_FILTERED})
    ->Args({6, PNG_ALL_FILTERS, Z_FILTERED})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The frame dumper end to end: copy, encode on the workers, write the files. Each iteration is
// one second of a 60 Hz dump, from opening the writer to close(), which waits until every
// frame is on disk.
void BM_WriteFrame(benchmark::State& state)
{
    const int framesPerIteration = 60;
    std::string folder = (std::filesystem::temp_directory_path() / ("am_bench_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(folder);
    kestrune::am::ArchiveManager archive;
    archive.addArchive(folder);
    for (auto _ : state)
    {
        std::unique_ptr<kestrune::am::VideoFile> writer(kestrune::am::VideoFile::createForWrite(
            "dump/frame.png", kestrune::am::VideoFile::Format(frameWidth, frameHeight, 60), &archive));
        writer->attach(frame());
        for (int i = 0; i < framesPerIteration; ++i)
            writer->writeFrame();
        writer->close();
    }
    if (!kestrune::test::LogCapture::ofType("warning").empty())
        state.SkipWithError("a frame could not be written");
    uintmax_t total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder + "/dump"))
        total += entry.file_size();
    std::filesystem::remove_all(folder);
    state.counters["frames/s"] =
        benchmark::Counter(double(state.iterations()) * framesPerIteration, benchmark::Counter::kIsRate);
    state.counters["bytes/frame"] = double(total) / framesPerIteration;
}
BENCHMARK(BM_WriteFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
}
