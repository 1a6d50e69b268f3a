#ifndef AM_FILE_H
#define AM_FILE_H

#include <string>

#include "am_smartpointer.h"

namespace kestrune
{
namespace am
{
// One whole file in memory.
struct FileStructure
{
    FileStructure() = default;
    FileStructure(const FileStructure&) = delete;
    FileStructure& operator=(const FileStructure&) = delete;
    ~FileStructure() { delete[] data; }

    // The largest file an archive reads into memory.
    static constexpr long maxLength = 1L << 30;

    // Name relative to an archive.
    std::string filename;
    long length = 0;
    // length bytes, owned (allocated with new[]).
    unsigned char* data = nullptr;
};

typedef TSmartPtr<FileStructure, TRefCount<FileStructure>> File;
}
}

#endif
