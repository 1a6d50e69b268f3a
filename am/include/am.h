#ifndef AM_H
#define AM_H

#include <string>
#include <vector>

#include "am_archivebase.h"
#include "am_file.h"
#include "am_image.h"
#include "am_imagemanager.h"

namespace kestrune
{
namespace am
{
// The ordered list of archives: reads search them in the order added, writes go into the
// first. Adding archives while frames are being dumped on worker threads is not allowed.
class ArchiveManager
{
public:
    ArchiveManager();
    ArchiveManager(const ArchiveManager&) = delete;
    ArchiveManager& operator=(const ArchiveManager&) = delete;
    ~ArchiveManager();

    // "zip" (extension or "zip://" prefix, any case) adds a zip archive, no kind at all a
    // folder; returns the new archive's id, or -1 for an empty path or another kind.
    int addArchive(const std::string& pFilename);
    // pArchiveID -1 searches every archive in order. A null handle means not found.
    File readFile(const std::string& pFilename, int pArchiveID = -1);
    // Throws "loadImage, File not found (%s)" when no archive has the file.
    Image loadImage(const std::string& pFileId, int pArchiveID = -1, bool uniqueAccess = false);
    bool writeImage(const std::string& filename, Image& image);
    // pArchiveID -1 writes into the first archive.
    bool writeFile(File pFile, int pArchiveID = -1);
    void flush(int pArchiveID = -1);
    bool writeAllToArchive(const std::string& pFilename);

    ImageManager* getImageManager() { return mImageManager; }
    int getArchiveCount() const { return static_cast<int>(mArchives.size()); }

private:
    std::vector<ArchiveBase*> mArchives;
    ImageManager* mImageManager;
};
}
}

#endif
