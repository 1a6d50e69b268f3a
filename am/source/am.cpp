/*
 * Routes file and image requests by name through an ordered list of archives that the manager
 * owns. The path's "://" prefix or its extension picks the archive class once, in addArchive, and
 * the position in the list then serves as the archive's id. Reads try the archives in order until
 * one gives a non-null File, while a write goes to a single archive. Images pass through the
 * ImageManager on the way: bytes that were read are decoded there, and pixels are encoded there
 * before the first archive stores them.
 */
#include "am.h"

#include <cctype>

#include "am_archivedirectory.h"
#include "am_archivezip.h"
#include "kst_system.h"

namespace kestrune
{
namespace am
{
namespace
{
bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

// Splits "proto://rest" when the "://" comes before any path separator.
bool splitProtocol(const std::string& pPath, std::string& pProtocol, std::string& pRest)
{
    if (pPath.size() <= 3)
        return false;
    for (size_t i = 0; i + 4 <= pPath.size(); ++i)
    {
        if (pPath.compare(i, 3, "://") == 0)
        {
            pProtocol = pPath.substr(0, i);
            pRest = pPath.substr(i + 3);
            return true;
        }
        if (isSeparator(pPath[i]))
            return false;
    }
    return false;
}

// The text after the last "." of the last path component; empty when it has none.
std::string lastComponentExtension(const std::string& pPath)
{
    // i is one past the character under test, so substr(i) leaves the dot out. "a.b/c" gives an
    // empty text because the "/" is met first.
    for (size_t i = pPath.size(); i > 0; --i)
    {
        char c = pPath[i - 1];
        if (c == '.')
            return pPath.substr(i);
        if (isSeparator(c))
            break;
    }
    return std::string();
}

std::string lowerCase(std::string pText)
{
    // tolower is undefined for negative values other than EOF, hence the step through unsigned
    // char.
    for (char& c : pText)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return pText;
}
}

ArchiveManager::ArchiveManager() : mImageManager(new ImageManager)
{
}

ArchiveManager::~ArchiveManager()
{
    for (ArchiveBase* archive : mArchives)
        delete archive;
    delete mImageManager;
}

int ArchiveManager::addArchive(const std::string& pFilename)
{
    if (pFilename.empty())
        return -1;
    std::string path = pFilename;
    std::string kind;
    std::string rest;
    if (splitProtocol(pFilename, kind, rest))
        path = rest;
    else
        kind = lastComponentExtension(pFilename);
    kind = lowerCase(kind);

    int id = getArchiveCount();
    if (kind.empty())
    {
        mArchives.push_back(new ArchiveDirectory(path));
    }
    else if (kind == "zip")
    {
        KST_LOG("log", "app", "Adding zip: %s", path.c_str());
        // A zip that fails to open still takes its place and id; its reads give null, so a search
        // moves on to the next archive.
        mArchives.push_back(new ArchiveZIP(path));
    }
    else
    {
        return -1;
    }
    return id;
}

File ArchiveManager::readFile(const std::string& pFilename, int pArchiveID)
{
    // Any negative id means a search, and one past the end gives a null handle.
    if (pArchiveID >= 0)
        return pArchiveID < getArchiveCount() ? mArchives[pArchiveID]->read(pFilename) : File();
    for (ArchiveBase* archive : mArchives)
    {
        File file = archive->read(pFilename);
        if (!file.isNull())
            return file;
    }
    return File();
}

Image ArchiveManager::loadImage(const std::string& pFileId, int pArchiveID, bool uniqueAccess)
{
    File file = readFile(pFileId, pArchiveID);
    if (file.isNull())
        throw Exception("loadImage, File not found (%s)", pFileId.c_str());
    return mImageManager->loadImage(pFileId, file, uniqueAccess);
}

bool ArchiveManager::writeImage(const std::string& filename, Image& image)
{
    File file = mImageManager->encodeImage(filename, image);
    if (file.isNull() || mArchives.empty())
        return false;
    return mArchives.front()->write(file);
}

bool ArchiveManager::writeFile(File pFile, int pArchiveID)
{
    if (pArchiveID < 0)
        return !mArchives.empty() && mArchives.front()->write(pFile);
    return pArchiveID < getArchiveCount() && mArchives[pArchiveID]->write(pFile);
}

void ArchiveManager::flush(int pArchiveID)
{
    if (pArchiveID >= 0)
    {
        if (pArchiveID < getArchiveCount())
            mArchives[pArchiveID]->flush();
        return;
    }
    for (ArchiveBase* archive : mArchives)
        archive->flush();
}

bool ArchiveManager::writeAllToArchive(const std::string&)
{
    return true;
}
}
}
