#ifndef AM_TEST_FIXTURES_H
#define AM_TEST_FIXTURES_H

#include <string>
#include <vector>

#include "am_file.h"
#include "kst_system.h"

namespace kestrune
{
namespace test
{
typedef std::vector<unsigned char> Bytes;

// A fresh folder under /tmp, removed with everything in it at the end of the test.
class TempDir
{
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();

    // The folder's path, ending in "/".
    const std::string& path() const { return mPath; }
    std::string file(const std::string& pName) const { return mPath + pName; }

private:
    std::string mPath;
};

// Makes the folder the working directory for the lifetime of this object.
class WorkingDirectory
{
public:
    explicit WorkingDirectory(const std::string& pPath);
    ~WorkingDirectory();

private:
    std::string mPrevious;
};

void writeBytes(const std::string& pPath, const Bytes& pBytes);
Bytes readBytes(const std::string& pPath);
Bytes textBytes(const std::string& pText);

// A file handle holding a copy of pBytes under pName.
am::File makeFile(const std::string& pName, const Bytes& pBytes);
std::string contentOf(const am::File& pFile);

// The message of the kestrune::Exception pCall throws, or "(no exception)".
template <class Call>
std::string messageOf(Call pCall)
{
    try
    {
        pCall();
    }
    catch (const Exception& e)
    {
        return e.what();
    }
    return "(no exception)";
}

// A PNG of one libpng colour type and bit depth; pSamples holds the raw samples row by row
// (packed for depths below 8, big-endian for 16). The palette, when the type needs one,
// maps index i to (i, i, i).
Bytes makePng(int pWidth, int pHeight, int pColorType, int pBitDepth, const Bytes& pSamples, bool pInterlaced = false);
// A JPEG from R, G, B samples.
Bytes makeJpeg(int pWidth, int pHeight, const Bytes& pRgb, int pQuality = 95);

struct ZipEntry
{
    std::string name;
    Bytes content;
    // Stored entries keep their bytes as written, so a test can find and damage them.
    bool compressed;
};
void makeZip(const std::string& pPath, const std::vector<ZipEntry>& pEntries);
}
}

#endif
