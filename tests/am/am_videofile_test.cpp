/*
 * Tests the writing of video as numbered PNG files, from the choice of a writer to the pixels on
 * disk. A test attaches an image, calls writeFrame once per frame and then closes or destroys the
 * writer, which has to wait for the encoder threads before the files may be checked. Frames are
 * read back through the same archive and compared byte for byte. Frames that could not be written
 * show up as captured warnings, so these tests need a log that holds none at the start.
 */
#include "am_videofile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "am.h"
#include "am_frameencoderpool.h"
#include "am_test_fixtures.h"
#include "am_videofile_imagedumper.h"
#include "kst_system.h"
#include "kst_test_log.h"

namespace
{
using kestrune::test::messageOf;
using kestrune::am::ArchiveManager;
using kestrune::am::FrameEncoderPool;
using kestrune::am::Image;
using kestrune::am::ImageObject;
using kestrune::am::VideoFile;
using kestrune::am::VideoFileImageDumper;
using kestrune::test::Bytes;
using kestrune::test::LogCapture;
using kestrune::test::TempDir;

// Fills all four bytes of each pixel with one value, so a frame can be recognised after reading it
// back by that value alone.
Image solidFrame(int pWidth, int pHeight, unsigned char pValue)
{
    Image image(new ImageObject(pWidth, pHeight, nullptr, nullptr, "frame"));
    std::fill(image->getWriteData(), image->getWriteData() + pWidth * pHeight * 4, pValue);
    return image;
}

// Keeps the order in which the warnings were logged, which the tests compare as well.
std::vector<std::string> warnings()
{
    std::vector<std::string> messages;
    for (const auto& record : LogCapture::ofType("warning"))
        messages.push_back(record.message);
    return messages;
}

// The "Threads:" count of /proc/self/status.
int threadsOfThisProcess()
{
    // The count follows the eight characters of the label, and stoi skips the white space between
    // them. Without such a line the result is -1, which the caller's check for a positive count
    // rejects.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, 8, "Threads:") == 0)
            return std::stoi(line.substr(8));
    return -1;
}

// Frames written into a fresh folder that is the first archive.
class FrameDump : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(archive.addArchive(dir.path()), 0); }

    // The format is fixed at 4 by 3, yet some tests attach frames of 64 by 64 or 2 by 2: the size
    // of the file comes from the attached image.
    std::unique_ptr<VideoFile> create(const std::string& pName)
    {
        return std::unique_ptr<VideoFile>(VideoFile::createForWrite(pName, VideoFile::Format(4, 3, 60), &archive));
    }

    Bytes pixelsOf(const std::string& pName)
    {
        Image image = archive.loadImage(pName, -1, true);
        return Bytes(image->getData(), image->getData() + image->getWidth() * image->getHeight() * 4);
    }

    // Declared before the archive, so the archive is destroyed first and the folder is removed
    // last.
    TempDir dir;
    ArchiveManager archive;
};

TEST(VideoFormat, FieldsStartAtZeroWithABaseOfOne)
{
    VideoFile::Format format;
    EXPECT_EQ(format.width, 0);
    EXPECT_EQ(format.height, 0);
    EXPECT_EQ(format.frameRate, 0);
    EXPECT_EQ(format.frameRateBase, 1);
    VideoFile::Format sized(1280, 720, 60);
    EXPECT_EQ(sized.width, 1280);
    EXPECT_EQ(sized.height, 720);
    EXPECT_EQ(sized.frameRate, 60);
    EXPECT_EQ(sized.frameRateBase, 1);
}

// The extension must be exactly ".png", at the end, with something before it. A null archive is
// refused with the same message as a bad name.
TEST(VideoFactory, OnlyALowerCasePngNameWithAnArchiveIsAccepted)
{
    ArchiveManager archive;
    for (const char* name : {"out.PNG", "out.jpg", "out", "", ".png", "out.png.bak"})
        EXPECT_EQ(messageOf([&] { delete VideoFile::createForWrite(name, VideoFile::Format(), &archive); }),
                  std::string("Could not find something that could write to '") + name + "'");
    EXPECT_EQ(messageOf([&] { VideoFile::createForWrite("out.png", VideoFile::Format(), nullptr); }),
              "Could not find something that could write to 'out.png'");
    // The archive has no folder added here, so creating a writer does not depend on one. Reading
    // from a writer reports false instead of throwing.
    std::unique_ptr<VideoFile> writer(VideoFile::createForWrite("out.png", VideoFile::Format(640, 480, 30), &archive));
    EXPECT_EQ(writer->getWidth(), 640);
    EXPECT_EQ(writer->getHeight(), 480);
    EXPECT_EQ(writer->getFormat().frameRate, 30);
    EXPECT_FALSE(writer->readFrame());
}

TEST(VideoFactory, NothingCanRead)
{
    EXPECT_EQ(messageOf([] { VideoFile::createForRead("movie.png"); }),
              "Could not find something that could read from 'movie.png'");
    // A buffer has no name to quote, so its message differs from that for a file.
    const unsigned char bytes[4] = {};
    EXPECT_EQ(messageOf([&] { VideoFile::createForRead(bytes, 4); }),
              "Could not find something that could read from buffer");
}

// The number goes before the last extension, so dots in a folder or earlier in the name do not
// matter. Six digits are a minimum: frame 1000000 takes seven and is not cut.
TEST(FrameNames, NumberedWithAtLeastSixDigitsBeforeTheExtension)
{
    ArchiveManager archive;
    struct Case
    {
        const char* target;
        int frame;
        const char* name;
    };
    const Case cases[] = {
        {"dump/frame.png", 0, "dump/frame.000000.png"}, {"dump/frame.png", 1, "dump/frame.000001.png"},
        {"clip.old.png", 0, "clip.old.000000.png"},     {"f.png", 999999, "f.999999.png"},
        {"f.png", 1000000, "f.1000000.png"},             {"./a.b/c.png", 42, "./a.b/c.000042.png"},
    };
    for (const Case& c : cases)
    {
        VideoFileImageDumper dumper;
        ASSERT_TRUE(dumper.openForWrite(c.target, VideoFile::Format(), &archive));
        EXPECT_EQ(dumper.frameFilename(c.frame), c.name);
    }
    VideoFileImageDumper dumper;
    // Far longer than a usual fixed buffer, to show that the name is not truncated.
    std::string longName(3000, 'n');
    ASSERT_TRUE(dumper.openForWrite(longName + ".png", VideoFile::Format(), &archive));
    EXPECT_EQ(dumper.frameFilename(7), longName + ".000007.png");
}

// One image is attached once and reused for all 40 frames, so a frame must keep the pixels it had
// when writeFrame was called.
TEST_F(FrameDump, EveryFrameIsWrittenInOrderAndCloseWaitsForAll)
{
    std::unique_ptr<VideoFile> writer = create("movie/shot.png");
    Image frame = solidFrame(4, 3, 0);
    writer->attach(frame);
    for (int i = 0; i < 40; ++i)
    {
        // Overwrites the pixels while earlier frames may still be waiting for an encoder. If
        // writeFrame merely kept a reference, frame 3 could come out with the value of frame 4 or
        // later.
        std::fill(frame->getWriteData(), frame->getWriteData() + 4 * 3 * 4, static_cast<unsigned char>(i));
        writer->writeFrame();
    }
    writer->close();
    EXPECT_TRUE(warnings().empty());
    for (int i = 0; i < 40; ++i)
    {
        char name[64];
        snprintf(name, sizeof(name), "movie/shot.%06d.png", i);
        EXPECT_EQ(pixelsOf(name), Bytes(4 * 3 * 4, static_cast<unsigned char>(i))) << name;
    }
    // Frames count from 0, so 40 of them end at 000039.
    EXPECT_FALSE(std::filesystem::exists(dir.file("movie/shot.000040.png")));
}

// Leaves the scope without calling close, so the destructor alone must see to it that all ten
// files exist.
TEST_F(FrameDump, DestroyingTheWriterAlsoWaits)
{
    {
        std::unique_ptr<VideoFile> writer = create("f.png");
        Image frame = solidFrame(64, 64, 9);
        writer->attach(frame);
        for (int i = 0; i < 10; ++i)
            writer->writeFrame();
    }
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(std::filesystem::exists(dir.file("f.00000" + std::to_string(i) + ".png")));
}

TEST_F(FrameDump, AFrameThatCannotBeWrittenIsReportedByNameAndNumberingGoesOn)
{
    // A plain file takes the name of the folder the frames need, so the folder cannot be created
    // and both writes fail.
    kestrune::test::writeBytes(dir.file("blocked"), kestrune::test::textBytes("a file, not a folder"));
    std::unique_ptr<VideoFile> writer = create("blocked/f.png");
    Image frame = solidFrame(4, 3, 1);
    writer->attach(frame);
    writer->writeFrame();
    writer->writeFrame();
    writer->close();
    std::vector<std::string> expected{"Could not write frame 'blocked/f.000000.png'",
                                      "Could not write frame 'blocked/f.000001.png'"};
    EXPECT_EQ(warnings(), expected);
    // A failed frame still uses up its number. The cast relies on createForWrite returning a
    // VideoFileImageDumper for a PNG name.
    EXPECT_EQ(static_cast<VideoFileImageDumper*>(writer.get())->getFrameNumber(), 2);
}

// Tries a writer with nothing attached, then an image of size 0 by 0, then a good one. The first
// two use up numbers 0 and 1, so the good frame lands in 000002.
TEST_F(FrameDump, FramesWithoutAWritableImageAreReportedAndSkipped)
{
    std::unique_ptr<VideoFile> writer = create("f.png");
    writer->writeFrame();
    Image empty(new ImageObject(0, 0, nullptr, nullptr, "empty"));
    writer->attach(empty);
    writer->writeFrame();
    Image good = solidFrame(2, 2, 5);
    writer->attach(good);
    writer->writeFrame();
    writer->close();
    EXPECT_EQ(warnings(), (std::vector<std::string>{"Could not write frame 'f.000000.png'",
                                                    "Could not write frame 'f.000001.png'"}));
    EXPECT_FALSE(std::filesystem::exists(dir.file("f.000000.png")));
    EXPECT_EQ(pixelsOf("f.000002.png"), Bytes(16, 5));
    // A count of 1 means that the local handle is the last one, with none left in the writer or
    // its encoders.
    EXPECT_EQ(good.getRefCount(), 1) << "close releases the attached image";
}

TEST_F(FrameDump, ACachedImageIsNotWritten)
{
    Image source = solidFrame(2, 2, 3);
    ASSERT_TRUE(archive.writeImage("src.png", source));
    // Passing false here gives an image the writer refuses, whereas the production frames below
    // are loaded with true and can be written.
    Image cached = archive.loadImage("src.png", -1, false);
    std::unique_ptr<VideoFile> writer = create("c.png");
    writer->attach(cached);
    writer->writeFrame();
    writer->close();
    EXPECT_EQ(warnings(), std::vector<std::string>{"Could not write frame 'c.000000.png'"});
}

// One less than the hardware count, but at least 1: 8 gives 7, while 0, 1 and 2 all give 1. The
// large values show that there is no upper limit up to 256.
TEST(FrameEncoderThreads, OneWorkerPerHardwareThreadButOneForTheFrameLoop)
{
    struct Case
    {
        unsigned hardwareThreads;
        unsigned workers;
    };
    // 0: the hardware's count is unknown.
    const Case cases[] = {{0, 1}, {1, 1}, {2, 1}, {4, 3}, {8, 7}, {9, 8}, {15, 14}, {16, 15}, {64, 63}, {256, 255}};
    for (const Case& c : cases)
        EXPECT_EQ(FrameEncoderPool::workerCountFor(c.hardwareThreads), c.workers) << c.hardwareThreads;
    EXPECT_EQ(FrameEncoderPool::defaultWorkerCount(),
              FrameEncoderPool::workerCountFor(std::thread::hardware_concurrency()));
    ArchiveManager archive;
    EXPECT_EQ(FrameEncoderPool(&archive, 14, 2).workerCount(), 14u);
    // A pool asked for no workers still gets one, as otherwise nothing would take up the frames.
    EXPECT_EQ(FrameEncoderPool(&archive, 0, 2).workerCount(), 1u);
}

TEST_F(FrameDump, OpeningTheWriterStartsOneEncoderPerHardwareThreadButOne)
{
    // Measured before the writer exists, so that the difference is the writer's own threads: 7
    // more on a machine with 8 hardware threads.
    int before = threadsOfThisProcess();
    ASSERT_GT(before, 0);
    std::unique_ptr<VideoFile> writer = create("f.png");
    EXPECT_EQ(threadsOfThisProcess() - before,
              int(FrameEncoderPool::workerCountFor(std::thread::hardware_concurrency())));
    // The count must be back at once, so destroying the writer has to join its threads and not
    // just tell them to stop.
    writer.reset();
    EXPECT_EQ(threadsOfThisProcess(), before);
}

// Frames rendered by the production, written at the writer's settings and read back.
TEST_F(FrameDump, FramesOfTheProductionDecodeBackExactly)
{
    const std::string folder = KST_SOURCE_DIR "/benchmarks/am/frames/";
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order. Sorting ties each frame number to the same
    // file on every run.
    std::sort(names.begin(), names.end());
    // With no frames the loops below would compare nothing and the test would pass.
    ASSERT_FALSE(names.empty());
    // A separate archive for the originals, so their names are not looked up in the folder being
    // written.
    ArchiveManager source;
    ASSERT_EQ(source.addArchive(folder), 0);
    std::vector<Image> frames;
    std::unique_ptr<VideoFile> writer = create("dump/frame.png");
    for (const std::string& name : names)
    {
        // The images are kept until the end, as the comparison needs their pixels after the writer
        // has closed.
        frames.push_back(source.loadImage(name, -1, true));
        writer->attach(frames.back());
        writer->writeFrame();
    }
    writer->close();
    EXPECT_TRUE(warnings().empty());
    for (size_t i = 0; i < frames.size(); ++i)
    {
        std::string written = static_cast<VideoFileImageDumper*>(writer.get())->frameFilename(int(i));
        const ImageObject& frame = *frames[i];
        EXPECT_EQ(pixelsOf(written), Bytes(frame.getData(), frame.getData() + frame.getWidth() * frame.getHeight() * 4))
            << names[i];
    }
}
}
