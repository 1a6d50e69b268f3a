#ifndef AM_ARCHIVEDIRECTORY_H
#define AM_ARCHIVEDIRECTORY_H

#include <string>

#include "am_archivebase.h"

namespace kestrune
{
namespace am
{
// Creates one folder (mode 0777 before the umask); true when it exists afterwards.
bool CreateDirectory(const std::string& pPath);

// A folder on disk. Reads and writes may run on several threads at once.
class ArchiveDirectory : public ArchiveBase
{
public:
    explicit ArchiveDirectory(const std::string& pPath);

    // Only a regular file read in full; anything else gives a null handle.
    File read(const std::string& pFilename) override;
    // Writes a temporary file beside the target and renames it over the target, so a failed
    // write leaves any previous file whole. Missing folders are created.
    bool write(File pFile) override;

    // Creates every folder named in pFilename before its last separator.
    static bool createFullDirectory(const std::string& pFilename);

    const std::string& getPath() const { return mPath; }

private:
    std::string mPath;
};
}
}

#endif
