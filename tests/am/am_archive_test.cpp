/*
 * Checks how an archive manager picks, numbers and searches its archives, using temporary folders
 * and zips made on the spot. Archives get ids from 0 in the order they are added, and that order
 * is also the search order when a read passes -1. A read with an id stays within that archive, and
 * writes land in the first one. Images take the same route, with encoding before the write and
 * decoding after the read.
 */
#include "am.h"

#include <gtest/gtest.h>

#include <string>

#include "am_test_fixtures.h"
#include "kst_system.h"
#include "kst_test_log.h"

namespace
{
using kestrune::am::ArchiveManager;
using kestrune::am::File;
using kestrune::am::FileStructure;
using kestrune::test::Bytes;
using kestrune::test::contentOf;
using kestrune::test::LogCapture;
using kestrune::test::makeFile;
using kestrune::test::TempDir;
using kestrune::test::textBytes;

// An id of -1 means the path was refused and the archive count stays at 0. The protocol and the
// extension are matched in any letter case, and a dot inside a folder name does not decide the
// kind: "a.zip/b" and "my.dir/pack" are both added as folders.
TEST(AddArchive, KindComesFromProtocolOrExtension)
{
    struct Case
    {
        const char* path;
        int id;
        bool zip;
    };
    const Case cases[] = {
        {"", -1, false},        {"./", 0, false},      {"data/", 0, false},    {"data", 0, false},
        {"music.zip", 0, true}, {"Music.ZIP", 0, true}, {"zip://pack", 0, true}, {"ZIP://x", 0, true},
        {"data.old", -1, false}, {"dir.d", -1, false},  {"dir://x", -1, false}, {"a.zip/b", 0, false},
        {"my.dir/pack", 0, false},
    };
    for (const Case& c : cases)
    {
        // Cleared per case, since the zip message of an earlier row would otherwise satisfy the
        // log check of a later one.
        LogCapture::clear();
        ArchiveManager manager;
        EXPECT_EQ(manager.addArchive(c.path), c.id) << c.path;
        EXPECT_EQ(manager.getArchiveCount(), c.id < 0 ? 0 : 1) << c.path;
        EXPECT_EQ(LogCapture::containsMessage("Adding zip: "), c.zip) << c.path;
    }
}

TEST(AddArchive, ProtocolIsStrippedFromTheZipPath)
{
    TempDir dir;
    // The zip is named without an extension, so the protocol alone marks it as one.
    kestrune::test::makeZip(dir.file("pack"), {{"a.txt", textBytes("zipped"), true}});
    ArchiveManager manager;
    EXPECT_EQ(manager.addArchive("zip://" + dir.file("pack")), 0);
    EXPECT_TRUE(LogCapture::containsMessage("Adding zip: " + dir.file("pack")));
    File file = manager.readFile("a.txt", -1);
    ASSERT_FALSE(file.isNull());
    EXPECT_EQ(contentOf(file), "zipped");
}

TEST(AddArchive, IdsCountUpAndAZipThatDoesNotOpenIsStillAdded)
{
    TempDir dir;
    ArchiveManager manager;
    EXPECT_EQ(manager.addArchive(dir.path()), 0);
    EXPECT_EQ(manager.addArchive(dir.file("missing.zip")), 1);
    // A refused path uses up no id: the calls give 0, 1, -1 and then 2. The last call also shows
    // that the same folder may be added twice.
    EXPECT_EQ(manager.addArchive("x.unknown"), -1);
    EXPECT_EQ(manager.addArchive(dir.path()), 2);
    EXPECT_TRUE(manager.readFile("anything", 1).isNull());
}

class SearchOrder : public testing::Test
{
protected:
    void SetUp() override
    {
        kestrune::test::writeBytes(folder.file("both.txt"), textBytes("from folder"));
        kestrune::test::makeZip(zipDir.file("pack.zip"), {{"both.txt", textBytes("from zip"), true},
                                                          {"only.txt", textBytes("zip only"), false}});
        // These asserts are fatal, and a fatal failure in SetUp skips the test body, so the tests
        // can rely on folder 0 and zip 1.
        ASSERT_EQ(manager.addArchive(folder.path()), 0);
        ASSERT_EQ(manager.addArchive(zipDir.file("pack.zip")), 1);
    }

    TempDir folder;
    TempDir zipDir;
    ArchiveManager manager;
};

TEST_F(SearchOrder, FirstArchiveHoldingTheNameWins)
{
    EXPECT_EQ(contentOf(manager.readFile("both.txt", -1)), "from folder");
    EXPECT_EQ(contentOf(manager.readFile("only.txt", -1)), "zip only");
    EXPECT_EQ(manager.readFile("only.txt", -1)->filename, "only.txt");
    EXPECT_TRUE(manager.readFile("none.txt", -1).isNull());
}

TEST_F(SearchOrder, AnIdReadsFromThatArchiveOnly)
{
    EXPECT_EQ(contentOf(manager.readFile("both.txt", 1)), "from zip");
    EXPECT_TRUE(manager.readFile("only.txt", 0).isNull());
    // Id 7 belongs to no archive and gives a null file, not an exception.
    EXPECT_TRUE(manager.readFile("both.txt", 7).isNull());
}

TEST_F(SearchOrder, WritesGoIntoTheFirstArchive)
{
    EXPECT_TRUE(manager.writeFile(makeFile("new.txt", textBytes("written")), -1));
    EXPECT_EQ(kestrune::test::readBytes(folder.file("new.txt")), textBytes("written"));
    // Archive 1 is the zip, which refuses the write; id 5 does not exist and fails the same way.
    EXPECT_FALSE(manager.writeFile(makeFile("new.txt", textBytes("x")), 1));
    EXPECT_FALSE(manager.writeFile(makeFile("new.txt", textBytes("x")), 5));
    EXPECT_TRUE(manager.writeAllToArchive("ignored"));
    manager.flush(-1);
    manager.flush(1);
}

TEST(ArchiveManagerWithoutArchives, ReadsNothingAndWritesNothing)
{
    ArchiveManager manager;
    EXPECT_TRUE(manager.readFile("a.txt", -1).isNull());
    EXPECT_FALSE(manager.writeFile(makeFile("a.txt", textBytes("x")), -1));
    try
    {
        manager.loadImage("tex.png", -1, false);
        FAIL() << "no exception";
    }
    catch (const kestrune::Exception& e)
    {
        EXPECT_STREQ(e.what(), "loadImage, File not found (tex.png)");
    }
}

TEST(ArchiveManagerImages, WriteImageEncodesIntoTheFirstArchiveAndLoadImageReadsItBack)
{
    TempDir dir;
    ArchiveManager manager;
    kestrune::am::Image image(new kestrune::am::ImageObject(1, 1, nullptr, nullptr, "x"));
    unsigned char* pixel = image->getWriteData();
    pixel[0] = 10;
    pixel[1] = 20;
    pixel[2] = 30;
    pixel[3] = 40;
    // With no archive there is nowhere to write, so the result is false even though the name and
    // the image are good. Once the folder is added, the ".jpg" name still fails.
    EXPECT_FALSE(manager.writeImage("x.png", image));
    manager.addArchive(dir.path());
    EXPECT_FALSE(manager.writeImage("x.jpg", image));
    ASSERT_TRUE(manager.writeImage("shots/x.png", image));
    // The last argument asks for an image of its own, so the pixels come from decoding the written
    // file.
    kestrune::am::Image loaded = manager.loadImage("shots/x.png", -1, true);
    ASSERT_EQ(loaded->getWidth(), 1);
    EXPECT_EQ(Bytes(loaded->getData(), loaded->getData() + 4), (Bytes{10, 20, 30, 40}));
}
}
