/*
 * Tests the JPEG decoder with files made in memory and then damaged on purpose. A good file must
 * come out as opaque pixels in blue, green, red, alpha order. Warnings that libjpeg would normally
 * tolerate, broken data and excessive sizes must all raise an exception that starts with the same
 * prefix. In those cases the target image keeps its previous content, which the shared helper
 * checks.
 */
#include "am_imagecodec_jpeg.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "am_imagemanager.h"
#include "am_test_fixtures.h"
#include "kst_system.h"

namespace
{
using kestrune::am::ImageCodecJPEG;
using kestrune::am::ImageObject;
using kestrune::test::Bytes;

const std::string jpeglibError = "Internal jpeglib error; ";

Bytes solidJpeg(int pWidth, int pHeight, unsigned char pRed, unsigned char pGreen, unsigned char pBlue)
{
    Bytes rgb;
    for (int i = 0; i < pWidth * pHeight; ++i)
        rgb.insert(rgb.end(), {pRed, pGreen, pBlue});
    return kestrune::test::makeJpeg(pWidth, pHeight, rgb, 100);
}

// Returns the exception text, or an empty string when decoding succeeds. The image starts at 2x2,
// a size that none of the test files has, so an unchanged width shows it was left alone.
std::string decodeError(const Bytes& pBytes)
{
    ImageCodecJPEG codec;
    ImageObject image(2, 2, nullptr, nullptr, "t.jpg");
    try
    {
        codec.decodeImage(pBytes.data(), pBytes.size(), image);
    }
    catch (const kestrune::Exception& e)
    {
        EXPECT_EQ(image.getWidth(), 2) << "a failed decode keeps the previous content";
        return e.what();
    }
    return "";
}

// Returns the first match. A miss is recorded as a failure without stopping the test.
size_t findMarker(const Bytes& pBytes, unsigned char pMarker)
{
    for (size_t i = 0; i + 1 < pBytes.size(); ++i)
        if (pBytes[i] == 0xFF && pBytes[i + 1] == pMarker)
            return i;
    ADD_FAILURE() << "marker not found";
    return 0;
}

Bytes withSize(Bytes pJpeg, unsigned pWidth, unsigned pHeight)
{
    size_t frame = findMarker(pJpeg, 0xC0);
    // The frame header has the two marker bytes, two length bytes and one precision byte before
    // the height, which puts height at offset 5 and width at 7, high byte first. A width of 60000
    // is written as 0xEA, 0x60.
    pJpeg[frame + 5] = static_cast<unsigned char>(pHeight >> 8);
    pJpeg[frame + 6] = static_cast<unsigned char>(pHeight);
    pJpeg[frame + 7] = static_cast<unsigned char>(pWidth >> 8);
    pJpeg[frame + 8] = static_cast<unsigned char>(pWidth);
    return pJpeg;
}

TEST(JpegDecode, GivesOpaqueBgraOfTheImagesSize)
{
    // Neither side is a multiple of 8, so the blocks at the right and bottom edges are partly
    // filled and must be cropped.
    Bytes jpeg = solidJpeg(17, 9, 250, 128, 10);
    ImageCodecJPEG codec;
    ImageObject image(0, 0, nullptr, nullptr, "t.jpg");
    codec.decodeImage(jpeg.data(), jpeg.size(), image);
    ASSERT_EQ(image.getWidth(), 17);
    ASSERT_EQ(image.getHeight(), 9);
    for (int i = 0; i < 17 * 9; ++i)
    {
        const unsigned char* pixel = image.getData() + i * 4;
        // JPEG is lossy, so colours may be off by up to 3; alpha is set by the decoder and must be
        // exact.
        EXPECT_LE(std::abs(pixel[0] - 10), 3);
        EXPECT_LE(std::abs(pixel[1] - 128), 3);
        EXPECT_LE(std::abs(pixel[2] - 250), 3);
        EXPECT_EQ(pixel[3], 255);
    }
}

TEST(JpegDecode, UpperCaseJpgExtensionFindsTheDecoder)
{
    Bytes jpeg = solidJpeg(4, 4, 0, 0, 0);
    kestrune::am::ImageManager manager;
    kestrune::am::Image image = manager.loadImage("PHOTO.JPG", kestrune::test::makeFile("PHOTO.JPG", jpeg), false);
    EXPECT_EQ(image->getWidth(), 4);
}

TEST(JpegDecode, EveryWarningIsAnError)
{
    Bytes good = solidJpeg(16, 16, 40, 80, 120);
    ASSERT_EQ(decodeError(good), "");

    // Stray bytes between two segments: libjpeg skips them with a warning.
    Bytes stray = good;
    // Bytes 4 and 5 hold the length of the first segment, which counts those two bytes but not the
    // marker. With a length of 16 the next segment starts at 4 + 16 = 20.
    size_t afterApp0 = 4 + ((size_t(good[4]) << 8) | good[5]);
    stray.insert(stray.begin() + long(afterApp0), {0x12, 0x34, 0x56});
    // Searching backwards from position 0 can match at the start only, so this tests the prefix
    // and leaves libjpeg's own wording open.
    EXPECT_EQ(decodeError(stray).rfind(jpeglibError, 0), 0u) << decodeError(stray);

    // A cut file draws the premature-end warning.
    Bytes cut(good.begin(), good.end() - 40);
    EXPECT_EQ(decodeError(cut).rfind(jpeglibError, 0), 0u);
}

TEST(JpegDecode, BrokenFilesAreRefused)
{
    Bytes good = solidJpeg(16, 16, 40, 80, 120);
    for (const Bytes& broken : {Bytes{}, Bytes{0xFF}, Bytes{0xFF, 0xD8}, Bytes(100, 0x42),
                                Bytes(good.begin(), good.begin() + 30), kestrune::test::textBytes("\x89PNG\r\n")})
        EXPECT_EQ(decodeError(broken).rfind(jpeglibError, 0), 0u) << broken.size() << " bytes";
}

TEST(JpegDecode, CraftedSizesAreRefusedBeforeDecoding)
{
    Bytes good = solidJpeg(16, 16, 40, 80, 120);
    EXPECT_EQ(decodeError(withSize(good, 60000, 60000)), jpeglibError + "Image of 60000x60000 pixels is too large");
    EXPECT_EQ(decodeError(withSize(good, 16385, 8)), jpeglibError + "Image of 16385x8 pixels is too large");
    // Both sides are within the limit of 16384, but 100 million pixels are too many in total.
    EXPECT_EQ(decodeError(withSize(good, 10000, 10000)), jpeglibError + "Image of 10000x10000 pixels is too large");
    EXPECT_EQ(decodeError(withSize(good, 0, 16)).rfind(jpeglibError, 0), 0u);
}
}
