#include "am_atomicfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace kestrune
{
namespace am
{
namespace
{
std::string temporaryName(const std::string& pTarget)
{
    static std::atomic<unsigned long> counter{0};
    return pTarget + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

bool writeAll(int pFd, const unsigned char* pData, size_t pLength)
{
    while (pLength > 0)
    {
        ssize_t written = ::write(pFd, pData, pLength);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        pData += written;
        pLength -= static_cast<size_t>(written);
    }
    return true;
}

// Keeps errno of the first failure while removing the temporary file.
bool abandon(const std::string& pTemporary)
{
    int error = errno;
    unlink(pTemporary.c_str());
    errno = error;
    return false;
}
}

bool replaceFileAtomically(const std::string& pTarget, const unsigned char* pData, size_t pLength)
{
    struct stat previous;
    bool replacing = stat(pTarget.c_str(), &previous) == 0;
    if (replacing && S_ISDIR(previous.st_mode))
    {
        errno = EISDIR;
        return false;
    }

    std::string temporary = temporaryName(pTarget);
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, pData, pLength);
    if (ok && replacing)
        ok = fchmod(fd, previous.st_mode & 07777) == 0;
    // Only an existing file needs the data on disk before the rename: that is what keeps the
    // old content whole through a crash. A new file has nothing to protect.
    if (ok && replacing)
        ok = fsync(fd) == 0;
    if (close(fd) != 0)
        ok = false;
    if (!ok || rename(temporary.c_str(), pTarget.c_str()) != 0)
        return abandon(temporary);
    return true;
}
}
}
