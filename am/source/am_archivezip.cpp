/*
 * Reads whole entries from a zip through minizip. The single handle carries the current entry, so
 * a read runs in a fixed order of locate, query, open, read and close, and two reads on one
 * archive must not overlap. The data is handed out only once the close has reported no error.
 */
#include "am_archivezip.h"

#include <minizip/unzip.h>

#include <cstring>
#include <memory>
#include <new>

namespace kestrune
{
namespace am
{
namespace
{
const size_t firstChunk = size_t(1) << 20;

// The two steps are independent: "./a/b" and "/a/b" both become "a/b", and ".a" becomes "a".
std::string normalisedEntryName(const std::string& pName)
{
    size_t start = 0;
    if (start < pName.size() && pName[start] == '.')
        ++start;
    if (start < pName.size() && (pName[start] == '/' || pName[start] == '\\'))
        ++start;
    return pName.substr(start);
}

// The open entry is closed whatever happens; close() reports a checksum error.
class OpenEntry
{
public:
    explicit OpenEntry(unzFile pZip) : mZip(pZip), mOpen(unzOpenCurrentFilePassword(pZip, nullptr) == UNZ_OK) {}
    OpenEntry(const OpenEntry&) = delete;
    OpenEntry& operator=(const OpenEntry&) = delete;
    ~OpenEntry()
    {
        if (mOpen)
            unzCloseCurrentFile(mZip);
    }
    bool isOpen() const { return mOpen; }
    bool close()
    {
        // Cleared first so that the destructor does not close the entry a second time.
        mOpen = false;
        return unzCloseCurrentFile(mZip) == UNZ_OK;
    }

private:
    unzFile mZip;
    bool mOpen;
};

// Reads the announced size exactly. The buffer grows with the data that really arrives, so a
// crafted size in the header costs no more memory than the entry's true content.
unsigned char* readEntry(unzFile pZip, size_t pSize)
{
    size_t capacity = pSize < firstChunk ? pSize : firstChunk;
    std::unique_ptr<unsigned char[]> data(new (std::nothrow) unsigned char[capacity > 0 ? capacity : 1]);
    if (!data)
        return nullptr;
    size_t done = 0;
    while (done < pSize)
    {
        if (done == capacity)
        {
            // Doubles up to the announced size: for 5 MiB the capacity goes 1, 2, 4 and then 5
            // MiB. As done < pSize here, the new buffer is larger than the old one, so the next
            // read has room for at least one byte.
            size_t grown = capacity * 2 < pSize ? capacity * 2 : pSize;
            std::unique_ptr<unsigned char[]> bigger(new (std::nothrow) unsigned char[grown]);
            if (!bigger)
                return nullptr;
            std::memcpy(bigger.get(), data.get(), done);
            data = std::move(bigger);
            capacity = grown;
        }
        int got = unzReadCurrentFile(pZip, data.get() + done, static_cast<unsigned>(capacity - done));
        // 0 means the entry ended before its announced size, a negative value is an error; both
        // refuse the entry.
        if (got <= 0)
            return nullptr;
        done += static_cast<size_t>(got);
    }
    return data.release();
}
}

ArchiveZIP::ArchiveZIP(const std::string& pPath) : mZipfile(unzOpen64(pPath.c_str()))
{
}

ArchiveZIP::~ArchiveZIP()
{
    if (mZipfile)
        unzClose(mZipfile);
}

File ArchiveZIP::read(const std::string& pFilename)
{
    std::string entry = normalisedEntryName(pFilename);
    // The last argument, 1, asks for a case-sensitive match. Success makes the entry current for
    // the calls below.
    if (!mZipfile || entry.empty() || unzLocateFile(mZipfile, entry.c_str(), 1) != UNZ_OK)
        return File();
    unz_file_info64 info;
    char name[512];
    if (unzGetCurrentFileInfo64(mZipfile, &info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK)
        return File();
    // Must come before the size is narrowed to size_t, long and minizip's unsigned read length.
    if (info.uncompressed_size > static_cast<ZPOS64_T>(FileStructure::maxLength))
        return File();

    OpenEntry open(mZipfile);
    if (!open.isOpen())
        return File();
    size_t size = static_cast<size_t>(info.uncompressed_size);
    std::unique_ptr<unsigned char[]> data(readEntry(mZipfile, size));
    // minizip checks the CRC at close once all data has been read, so this result decides. After a
    // failed read, the destructor closes the entry instead.
    if (!data || !open.close())
        return File();

    FileStructure* file = new FileStructure;
    file->filename = pFilename;
    file->length = static_cast<long>(size);
    file->data = data.release();
    return File(file);
}

// With a zip added first, the manager's default writes fail, as they try the first archive alone.
bool ArchiveZIP::write(File)
{
    return false;
}
}
}
