/*
 * Picks the benchmark's frame folder, then lists its PNG names, sorts them and decodes each one
 * through an archive manager that lives only for the call.
 */
#include "am_productionframes.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "am.h"

namespace kestrune
{
namespace bench
{
std::string productionFrameFolder()
{
    const char* folder = std::getenv("KST_BENCH_FRAMES");
    // A variable that is set but empty counts as unset.
    return folder && *folder ? folder : KST_SOURCE_DIR "/benchmarks/am/frames";
}

std::vector<am::Image> loadProductionFrames(const std::string& pFolder)
{
    std::error_code error;
    std::vector<std::string> names;
    // With the error code, a folder that can't be opened yields an empty range instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(pFolder, error))
        if (entry.path().extension() == ".png")
            names.push_back(entry.path().filename().string());
    // Directory iteration has no specified order, so sorting fixes the frame sequence.
    std::sort(names.begin(), names.end());

    am::ArchiveManager archive;
    if (archive.addArchive(pFolder) != 0)
        return {};
    std::vector<am::Image> frames;
    for (const std::string& name : names)
        frames.push_back(archive.loadImage(name, -1, true));
    return frames;
}
}
}
