/*
 * Serves files from one folder through POSIX calls; the path prefix set by the constructor is the
 * only state. A read succeeds only when the opened descriptor is a regular file within the size
 * limit and yields exactly the size fstat reported. A write tries the atomic replacement first and
 * creates folders only after that fails with ENOENT, then tries once more.
 */
#include "am_archivedirectory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <new>

#include "am_atomicfile.h"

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

// Tests the first pLength characters; a length of 0 counts as true, which keeps a leading "/" from
// asking for a folder with an empty name.
bool onlyDots(const std::string& pText, size_t pLength)
{
    for (size_t i = 0; i < pLength; ++i)
        if (pText[i] != '.')
            return false;
    return true;
}

// Closes the descriptor on every early return; a copy would close the same number twice.
class FileDescriptor
{
public:
    explicit FileDescriptor(int pFd) : mFd(pFd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (mFd >= 0)
            close(mFd);
    }
    int get() const { return mFd; }

private:
    int mFd;
};

// Reads exactly pLength bytes and then expects the end of the file.
bool readExactly(int pFd, unsigned char* pData, size_t pLength)
{
    size_t done = 0;
    while (done < pLength)
    {
        ssize_t got = ::read(pFd, pData + done, pLength - done);
        if (got < 0 && errno == EINTR)
            continue;
        // 0 here means the file ended early, for example because it shrank after fstat.
        if (got <= 0)
            return false;
        done += static_cast<size_t>(got);
    }
    // One more byte must not be there: a file that grew after fstat is refused, not cut short.
    unsigned char extra;
    ssize_t got;
    do
        got = ::read(pFd, &extra, 1);
    while (got < 0 && errno == EINTR);
    return got == 0;
}
}

bool CreateDirectory(const std::string& pPath)
{
    if (mkdir(pPath.c_str(), 0777) != 0 && errno != EEXIST)
        return false;
    // EEXIST also comes up for a plain file of that name, so stat decides. A folder another thread
    // has just made counts as success.
    struct stat info;
    return stat(pPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

ArchiveDirectory::ArchiveDirectory(const std::string& pPath) : mPath(pPath)
{
    // An empty path stays empty, so names resolve against the working directory; adding "/" would
    // turn it into the root.
    if (!mPath.empty() && !isSeparator(mPath.back()))
        mPath += '/';
}

File ArchiveDirectory::read(const std::string& pFilename)
{
    if (pFilename.empty())
        return File();
    // Non-blocking, so that a FIFO of that name is refused instead of waited on.
    FileDescriptor fd(open((mPath + pFilename).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info;
    if (fd.get() < 0 || fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return File();
    if (info.st_size < 0 || info.st_size > FileStructure::maxLength)
        return File();

    size_t length = static_cast<size_t>(info.st_size);
    // An empty file still gets one byte, so its data is non-null. A failed allocation becomes a
    // null handle.
    std::unique_ptr<unsigned char[]> data(new (std::nothrow) unsigned char[length > 0 ? length : 1]);
    if (!data || !readExactly(fd.get(), data.get(), length))
        return File();

    FileStructure* file = new FileStructure;
    file->filename = pFilename;
    file->length = static_cast<long>(length);
    file->data = data.release();
    return File(file);
}

bool ArchiveDirectory::write(File pFile)
{
    if (pFile.isNull() || pFile->filename.empty() || pFile->length < 0 || (pFile->length > 0 && !pFile->data))
        return false;
    std::string target = mPath + pFile->filename;
    size_t length = static_cast<size_t>(pFile->length);
    if (replaceFileAtomically(target, pFile->data, length))
        return true;
    if (errno != ENOENT || !createFullDirectory(target))
        return false;
    return replaceFileAtomically(target, pFile->data, length);
}

bool ArchiveDirectory::createFullDirectory(const std::string& pFilename)
{
    for (size_t i = 0; i < pFilename.size(); ++i)
    {
        // For "../x/y.png" the prefix ".." is skipped and "../x" is created.
        if (!isSeparator(pFilename[i]) || onlyDots(pFilename, i))
            continue;
        if (!CreateDirectory(pFilename.substr(0, i)))
            return false;
    }
    return true;
}
}
}
