/*
 * Tests reading from zip archives, both intact and damaged. The fixture writes a small archive to
 * a fresh folder, and a test either reads it as it is or changes its bytes on disk before opening
 * it. Whatever is wrong with an entry, read has to answer with a null file, which differs from a
 * valid file of length zero.
 */
#include "am_archivezip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "am_test_fixtures.h"

namespace
{
using kestrune::am::ArchiveZIP;
using kestrune::am::File;
using kestrune::test::Bytes;
using kestrune::test::contentOf;
using kestrune::test::TempDir;
using kestrune::test::textBytes;

class ZipArchive : public testing::Test
{
protected:
    void SetUp() override
    {
        // Mixes compressed and stored entries, a nested name and an empty entry, so both ways of
        // reading and the zero-length case are covered.
        kestrune::test::makeZip(path, {{"layout.xml", textBytes("<tessilon/>"), true},
                                       {"a.png", textBytes("png bytes"), false},
                                       {"gfx/b.png", textBytes("nested"), true},
                                       {"empty.txt", Bytes{}, true}});
    }

    TempDir dir;
    // Built from dir, which must therefore be declared first.
    std::string path = dir.file("pack.zip");
};

// A leading dot, slash or backslash, or a dot followed by one of them, is dropped; the rest must
// match exactly. So "Layout.xml" fails on its case, and "gfx\b.png" because an inner backslash is
// not turned into a slash.
TEST_F(ZipArchive, NamesAreNormalisedThenComparedExactly)
{
    ArchiveZIP zip(path);
    ASSERT_TRUE(zip.isOpen());
    struct Case
    {
        const char* name;
        const char* content;
    };
    const Case cases[] = {
        {"layout.xml", "<tessilon/>"}, {"./layout.xml", "<tessilon/>"}, {"/layout.xml", "<tessilon/>"},
        {".layout.xml", "<tessilon/>"}, {".\\layout.xml", "<tessilon/>"}, {"gfx/b.png", "nested"},
        {"./gfx/b.png", "nested"},      {"a.png", "png bytes"},           {"empty.txt", ""},
        {"Layout.xml", nullptr},        {"../layout.xml", nullptr},       {"gfx\\b.png", nullptr},
        {"gfx/", nullptr},              {"", nullptr},                    {".", nullptr},
    };
    for (const Case& c : cases)
    {
        File file = zip.read(c.name);
        // Null stands for a name that must not be found, while "" is the content of an entry that
        // exists but is empty.
        if (!c.content)
        {
            EXPECT_TRUE(file.isNull()) << c.name;
            continue;
        }
        ASSERT_FALSE(file.isNull()) << c.name;
        // The file carries the name as it was asked for, not the normalised one.
        EXPECT_EQ(file->filename, c.name);
        EXPECT_EQ(contentOf(file), c.content) << c.name;
    }
}

TEST_F(ZipArchive, IsReadOnly)
{
    ArchiveZIP zip(path);
    // Passes an entry that reads well, so the refusal is not due to a null file.
    EXPECT_FALSE(zip.write(zip.read("a.png")));
}

TEST_F(ZipArchive, AnEntryFailingItsChecksumIsNullAndTheOthersStillRead)
{
    Bytes bytes = kestrune::test::readBytes(path);
    Bytes stored = textBytes("png bytes");
    // The search works because a.png is stored uncompressed. Flipping one bit turns its first "p"
    // into "P", which keeps the length but no longer fits the checksum.
    auto at = std::search(bytes.begin(), bytes.end(), stored.begin(), stored.end());
    ASSERT_NE(at, bytes.end());
    *at ^= 0x20;
    kestrune::test::writeBytes(path, bytes);

    ArchiveZIP zip(path);
    EXPECT_TRUE(zip.read("a.png").isNull());
    EXPECT_EQ(contentOf(zip.read("layout.xml")), "<tessilon/>");
}

TEST_F(ZipArchive, ADamagedDeflateStreamIsNull)
{
    // Replaces the fixture's archive. The name has 7 characters, so bytes 37 to 44 are
    // overwritten, and a first byte of 0xFF selects a block type that deflate reserves as invalid.
    kestrune::test::makeZip(path, {{"big.txt", Bytes(5000, 'z'), true}});
    Bytes bytes = kestrune::test::readBytes(path);
    // The compressed data starts after the 30-byte local header and the name.
    for (size_t i = 30 + 7; i < 30 + 7 + 8; ++i)
        bytes[i] = 0xFF;
    kestrune::test::writeBytes(path, bytes);
    EXPECT_TRUE(ArchiveZIP(path).read("big.txt").isNull());
}

// Sets the uncompressed size of the archive's only entry in its local and central headers.
void announceSize(Bytes& pZip, uint32_t pSize)
{
    const unsigned char central[4] = {'P', 'K', 1, 2};
    size_t directory = size_t(std::search(pZip.begin(), pZip.end(), central, central + 4) - pZip.begin());
    ASSERT_LT(directory, pZip.size());
    // The field is at offset 22 of the local header and 24 of the central one, lowest byte first:
    // 12 becomes 0C 00 00 00. The compressed size is left alone.
    for (size_t at : {size_t(22), directory + 24})
        for (int i = 0; i < 4; ++i)
            pZip[at + i] = static_cast<unsigned char>(pSize >> (8 * i));
}

TEST_F(ZipArchive, AnEntryShorterThanItsAnnouncedSizeIsNull)
{
    // The entry holds 10 bytes. The sizes claim slightly more, 512 MiB, and a value too large for
    // a signed 32-bit number.
    for (uint32_t announced : {uint32_t(12), uint32_t(1) << 29, uint32_t(0xFFFFFFF0)})
    {
        kestrune::test::makeZip(path, {{"a.txt", textBytes("ten bytes!"), false}});
        Bytes bytes = kestrune::test::readBytes(path);
        announceSize(bytes, announced);
        kestrune::test::writeBytes(path, bytes);
        EXPECT_TRUE(ArchiveZIP(path).read("a.txt").isNull()) << announced;
    }
}

TEST_F(ZipArchive, AMissingOrTruncatedArchiveReadsNothing)
{
    ArchiveZIP missing(dir.file("missing.zip"));
    EXPECT_FALSE(missing.isOpen());
    EXPECT_TRUE(missing.read("layout.xml").isNull());

    Bytes bytes = kestrune::test::readBytes(path);
    // The central directory is at the end of a zip file, so cutting off the second half removes
    // it.
    bytes.resize(bytes.size() / 2);
    kestrune::test::writeBytes(dir.file("half.zip"), bytes);
    EXPECT_TRUE(ArchiveZIP(dir.file("half.zip")).read("layout.xml").isNull());
}
}
