#ifndef AM_ARCHIVEBASE_H
#define AM_ARCHIVEBASE_H

#include <string>

#include "am_file.h"

namespace kestrune
{
namespace am
{
class ArchiveBase
{
public:
    virtual ~ArchiveBase() = default;
    // The whole file, or a null handle when this archive cannot give it.
    virtual File read(const std::string& pFilename) = 0;
    // True only when the file is completely stored under its filename.
    virtual bool write(File pFile) = 0;
    virtual void flush() {}
};
}
}

#endif
