#ifndef AM_ARCHIVEZIP_H
#define AM_ARCHIVEZIP_H

#include <string>

#include "am_archivebase.h"

namespace kestrune
{
namespace am
{
// A read-only zip file. An archive that failed to open gives null for every read.
class ArchiveZIP : public ArchiveBase
{
public:
    explicit ArchiveZIP(const std::string& pPath);
    ArchiveZIP(const ArchiveZIP&) = delete;
    ArchiveZIP& operator=(const ArchiveZIP&) = delete;
    ~ArchiveZIP() override;

    // A leading "." and then one "/" or "\" are dropped from the name; entry names are
    // compared exactly. A corrupt or short entry gives a null handle.
    File read(const std::string& pFilename) override;
    bool write(File pFile) override;

    bool isOpen() const { return mZipfile != nullptr; }

private:
    void* mZipfile = nullptr;
};
}
}

#endif
