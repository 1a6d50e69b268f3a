/*
 * Exercises reading, writing and folder creation of a directory archive against a real file
 * system. Reads must give either the complete file or null, so the tests feed them folders, a
 * pipe, a growing file and an oversized one. Writes must either replace the target completely or
 * leave it as it was, which the tests confirm by reading back the bytes and counting the folder
 * entries. Each test works in its own temporary folder or on a fixed system path.
 */
#include "am_archivedirectory.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "am_test_fixtures.h"

namespace
{
using kestrune::am::ArchiveDirectory;
using kestrune::am::File;
using kestrune::am::FileStructure;
using kestrune::test::Bytes;
using kestrune::test::makeFile;
using kestrune::test::readBytes;
using kestrune::test::TempDir;
using kestrune::test::textBytes;
using kestrune::test::writeBytes;

// Counts direct entries without descending into subfolders, which is enough to notice a temporary
// file left beside the target.
size_t entriesIn(const std::string& pFolder)
{
    size_t count = 0;
    for (auto it = std::filesystem::directory_iterator(pFolder); it != std::filesystem::directory_iterator(); ++it)
        ++count;
    return count;
}

// A trailing backslash counts as a separator too. The empty path stays empty, since adding a slash
// would turn it into the root folder of the system.
TEST(DirectoryPath, ASeparatorIsAppendedWhenMissing)
{
    EXPECT_EQ(ArchiveDirectory("./").getPath(), "./");
    EXPECT_EQ(ArchiveDirectory("data").getPath(), "data/");
    EXPECT_EQ(ArchiveDirectory("data\\").getPath(), "data\\");
    EXPECT_EQ(ArchiveDirectory("").getPath(), "");
}

TEST(DirectoryRead, ARegularFileIsReadWholeUnderTheNameAsked)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("sub"));
    writeBytes(dir.file("sub/a.bin"), Bytes{0, 1, 2, 255});
    writeBytes(dir.file("empty.txt"), Bytes{});
    ArchiveDirectory archive(dir.path());

    File file = archive.read("sub/a.bin");
    ASSERT_FALSE(file.isNull());
    // The file carries the name that was asked for, subfolder included, not the full path on disk.
    EXPECT_EQ(file->filename, "sub/a.bin");
    EXPECT_EQ(Bytes(file->data, file->data + file->length), (Bytes{0, 1, 2, 255}));

    File empty = archive.read("empty.txt");
    // An empty file is a valid result with length 0, which callers must keep apart from the null
    // handle of a failed read.
    ASSERT_FALSE(empty.isNull());
    EXPECT_EQ(empty->length, 0);
}

TEST(DirectoryRead, AnythingButARegularFileReadInFullIsNull)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("folder"));
    // Opening a pipe for reading normally blocks until a writer appears, so a read that did not
    // rule it out would hang this test.
    ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
    ArchiveDirectory archive(dir.path());
    for (const char* name : {"", "folder", "folder/", "missing.txt", "pipe"})
        EXPECT_TRUE(archive.read(name).isNull()) << "'" << name << "'";
    // The root folder itself, named by the empty string, is no file either.
    EXPECT_TRUE(ArchiveDirectory(dir.file("folder")).read("").isNull());
}

TEST(DirectoryRead, AFileLongerThanItsAnnouncedSizeIsNull)
{
    // Files under /proc announce a size of 0 and then deliver text: the read is short of the
    // real content, so it must not pass as a complete file.
    ArchiveDirectory proc("/proc/self/");
    EXPECT_TRUE(proc.read("status").isNull());
}

TEST(DirectoryRead, AFileBeyondTheSizeLimitIsNullWithoutBeingRead)
{
    TempDir dir;
    // Sparse: the size costs no disk space.
    writeBytes(dir.file("huge.bin"), Bytes{});
    // One byte past the limit is the smallest size to be refused. The limit is widened before the
    // addition, so the sum cannot overflow a narrower type.
    std::filesystem::resize_file(dir.file("huge.bin"), uintmax_t(FileStructure::maxLength) + 1);
    EXPECT_TRUE(ArchiveDirectory(dir.path()).read("huge.bin").isNull());
}

TEST(DirectoryWrite, CreatesMissingFoldersAndReplacesTheTarget)
{
    TempDir dir;
    ArchiveDirectory archive(dir.path());
    ASSERT_TRUE(archive.write(makeFile("dump/frames/f.png", textBytes("first"))));
    EXPECT_EQ(readBytes(dir.file("dump/frames/f.png")), textBytes("first"));
    ASSERT_TRUE(archive.write(makeFile("dump/frames/f.png", textBytes("second, longer"))));
    EXPECT_EQ(readBytes(dir.file("dump/frames/f.png")), textBytes("second, longer"));
    ASSERT_TRUE(archive.write(makeFile("dump/empty", Bytes{})));
    EXPECT_TRUE(readBytes(dir.file("dump/empty")).empty());
    // Two writes to the same name leave one entry in the folder, so the replacement left nothing
    // else behind.
    EXPECT_EQ(entriesIn(dir.file("dump/frames")), 1u);
}

TEST(DirectoryWrite, KeepsThePermissionsOfTheReplacedFile)
{
    TempDir dir;
    writeBytes(dir.file("script.sh"), textBytes("old"));
    // The mode includes execute bits, which plain file creation does not normally set, so a write
    // that just made a new file would be noticed.
    std::filesystem::permissions(dir.file("script.sh"), std::filesystem::perms(0750));
    ASSERT_TRUE(ArchiveDirectory(dir.path()).write(makeFile("script.sh", textBytes("new"))));
    EXPECT_EQ(std::filesystem::status(dir.file("script.sh")).permissions(), std::filesystem::perms(0750));
}

TEST(DirectoryWrite, AFolderThatCannotBeCreatedFailsTheWrite)
{
    TempDir dir;
    writeBytes(dir.file("dump"), textBytes("a file, not a folder"));
    std::filesystem::create_directory(dir.file("target"));
    ArchiveDirectory archive(dir.path());
    // Four ways to fail: a plain file stands where a folder is needed, the target is itself a
    // folder, the name is empty, and the handle is null. The file and the folder in the way must
    // survive.
    EXPECT_FALSE(archive.write(makeFile("dump/f.png", textBytes("x"))));
    EXPECT_FALSE(archive.write(makeFile("target", textBytes("x"))));
    EXPECT_FALSE(archive.write(makeFile("", textBytes("x"))));
    EXPECT_FALSE(archive.write(File()));
    EXPECT_EQ(readBytes(dir.file("dump")), textBytes("a file, not a folder"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("target")));
}

// A file size limit makes the disk look full from inside this process.
class FullDisk
{
public:
    explicit FullDisk(rlim_t pBytes)
    {
        getrlimit(RLIMIT_FSIZE, &mPrevious);
        // Going over the file size limit raises SIGXFSZ, which ends the process by default.
        // Ignoring it makes the write call return an error that the archive can report.
        mPreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = mPrevious;
        // The soft limit alone is lowered; the hard limit stays, so the destructor can raise the
        // soft one again without privileges.
        limit.rlim_cur = pBytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &mPrevious);
        std::signal(SIGXFSZ, mPreviousHandler);
    }

private:
    rlimit mPrevious;
    void (*mPreviousHandler)(int);
};

TEST(DirectoryWrite, AFullDiskLeavesTheOldFileWholeAndReportsFalse)
{
    TempDir dir;
    // The old content of 3000 bytes fits under the limit of 4096 and the new content of 10000 does
    // not, so the write breaks off after it has begun.
    Bytes old(3000, 'o');
    writeBytes(dir.file("setup.local.xml"), old);
    ArchiveDirectory archive(dir.path());
    {
        FullDisk full(4096);
        EXPECT_FALSE(archive.write(makeFile("setup.local.xml", Bytes(10000, 'n'))));
        EXPECT_FALSE(archive.write(makeFile("other.xml", Bytes(10000, 'n'))));
    }
    EXPECT_EQ(readBytes(dir.file("setup.local.xml")), old);
    EXPECT_EQ(entriesIn(dir.path()), 1u) << "no temporary file may stay behind";
}

TEST(CreateFullDirectory, CreatesEveryFolderBeforeTheLastSeparator)
{
    TempDir dir;
    kestrune::test::WorkingDirectory cwd(dir.path());
    EXPECT_TRUE(ArchiveDirectory::createFullDirectory(""));
    EXPECT_TRUE(ArchiveDirectory::createFullDirectory("./a/b\\c/file.txt"));
    // Folders are split at the forward slash alone here: "b\c" is one folder inside "a". The part
    // after the last slash is taken as a file name and is not created.
    EXPECT_TRUE(std::filesystem::is_directory("a/b\\c"));
    EXPECT_FALSE(std::filesystem::exists("a/b\\c/file.txt"));
    EXPECT_TRUE(ArchiveDirectory::createFullDirectory(dir.file("x/y/")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("x/y")));
    // Leads up out of the working directory and back into it. This works where the five characters
    // cut off are the parent folder's path, as "/tmp/" would be.
    EXPECT_TRUE(ArchiveDirectory::createFullDirectory("../" + dir.path().substr(5) + "z/f"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("z")));
    writeBytes(dir.file("plain"), textBytes("x"));
    EXPECT_FALSE(ArchiveDirectory::createFullDirectory("plain/sub/f"));
    EXPECT_TRUE(kestrune::am::CreateDirectory(dir.file("single")));
    // A folder that already exists counts as success, while a plain file of that name does not.
    EXPECT_TRUE(kestrune::am::CreateDirectory(dir.file("single")));
    EXPECT_FALSE(kestrune::am::CreateDirectory(dir.file("plain")));
}
}
