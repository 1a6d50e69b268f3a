/*
 * Writes each fuzzer input to a scratch file, lists its entry names with minizip and asks
 * ArchiveZIP for those names. The file is needed because both open the archive by path.
 */
#include <minizip/unzip.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "am_archivezip.h"

namespace
{
// Bounds the work spent on one input, since an archive can list a great many entries.
const size_t maxEntries = 64;

// In TMPDIR where one is set, so that tools/run-fuzzers clears it away with its work folder.
std::string scratchPath()
{
    const char* const folder = std::getenv("TMPDIR");
    // The process id keeps fuzzers running side by side from overwriting each other's file.
    return std::string(folder && *folder ? folder : "/tmp") + "/am_zip_fuzzer_" + std::to_string(getpid()) + ".zip";
}

std::vector<std::string> entryNames(const std::string& pPath)
{
    std::vector<std::string> names;
    unzFile zip = unzOpen64(pPath.c_str());
    if (!zip)
        return names;
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK && names.size() < maxEntries;
         status = unzGoToNextFile(zip))
    {
        char name[512];
        if (unzGetCurrentFileInfo64(zip, nullptr, name, sizeof(name), nullptr, 0, nullptr, 0) == UNZ_OK)
            names.push_back(name);
    }
    unzClose(zip);
    return names;
}
}

// Reads every entry of the archive given as bytes, under its own name and as "./" + name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built once per process; each input then replaces the contents of the same file.
    static const std::string path = scratchPath();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    // Closing flushes the buffered bytes, which must happen before the archive is opened below.
    std::fclose(file);

    kestrune::am::ArchiveZIP archive(path);
    unsigned sum = 0;
    for (const std::string& name : entryNames(path))
    {
        for (const std::string& asked : {name, "./" + name})
        {
            kestrune::am::File entry = archive.read(asked);
            if (entry.isNull())
                continue;
            for (long i = 0; i < entry->length; ++i)
                sum += entry->data[i];
        }
    }
    // This fixed name is requested even when the listing came back empty.
    archive.read("layout.xml");
    return sum == 0xFFFFFFFFu ? 1 : 0;
}
