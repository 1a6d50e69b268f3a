/*
 * Tests the PNG codec in both directions, with files from a fixture writer and with files
 * assembled chunk by chunk for headers that a normal writer would not produce. Decoding accepts
 * 8-bit RGB and RGBA and yields rows from the top in blue, green, red, alpha order; other formats
 * and damaged files raise an exception with a fixed message. Encoding is checked by decoding the
 * result again and comparing the pixels. Encoded buffers belong to the caller, who frees them with
 * delete[].
 */
#include "am_imagecodec_png.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include "am_test_fixtures.h"
#include "kst_system.h"

namespace
{
using kestrune::am::ImageCodecPNG;
using kestrune::am::ImageObject;
using kestrune::test::Bytes;
using kestrune::test::makePng;

// Returns the exception text, or an empty string for a file that decodes. In the failing case it
// also checks that the image kept its width of 1.
std::string decodeError(const Bytes& pBytes)
{
    ImageCodecPNG codec;
    ImageObject image(1, 1, nullptr, nullptr, "t.png");
    try
    {
        codec.decodeImage(pBytes.data(), pBytes.size(), image);
    }
    catch (const kestrune::Exception& e)
    {
        EXPECT_EQ(image.getWidth(), 1) << "a failed decode keeps the previous content";
        return e.what();
    }
    return "";
}

Bytes decodePixels(const Bytes& pBytes, int pWidth, int pHeight)
{
    ImageCodecPNG codec;
    // Starts empty, so the size and the pixels found afterwards must come from the decoder.
    ImageObject image(0, 0, nullptr, nullptr, "t.png");
    codec.decodeImage(pBytes.data(), pBytes.size(), image);
    EXPECT_EQ(image.getWidth(), pWidth);
    EXPECT_EQ(image.getHeight(), pHeight);
    return Bytes(image.getData(), image.getData() + size_t(pWidth) * pHeight * 4);
}

// Writes a chunk in PNG order: the length with its high byte first, then the type, the data and
// the checksum. The length counts the data alone, while the checksum covers type and data.
void appendChunk(Bytes& pOut, const char* pType, const Bytes& pData)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        pOut.push_back(static_cast<unsigned char>(pData.size() >> shift));
    Bytes typed(pType, pType + 4);
    typed.insert(typed.end(), pData.begin(), pData.end());
    pOut.insert(pOut.end(), typed.begin(), typed.end());
    uLong crc = crc32(0L, typed.data(), static_cast<uInt>(typed.size()));
    for (int shift = 24; shift >= 0; shift -= 8)
        pOut.push_back(static_cast<unsigned char>(crc >> shift));
}

// A signature and an IHDR announcing an 8-bit RGBA image of the given size, then a tiny IDAT.
Bytes craftedHeader(uint32_t pWidth, uint32_t pHeight)
{
    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    for (uint32_t value : {pWidth, pHeight})
        for (int shift = 24; shift >= 0; shift -= 8)
            header.push_back(static_cast<unsigned char>(value >> shift));
    // Bit depth 8, colour type 6 for RGBA, then zeros for the compression method, the filter
    // method and no interlacing. With the two sizes this makes the 13 bytes an IHDR must have.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", Bytes{0x78, 0x9C, 0x03, 0x00});
    return out;
}

TEST(PngDecode, RgbBecomesOpaqueBgra)
{
    Bytes png = makePng(2, 1, PNG_COLOR_TYPE_RGB, 8, Bytes{255, 0, 0, 0, 0, 255});
    // Red 255, 0, 0 turns into 0, 0, 255 with an added alpha of 255; blue turns into 255, 0, 0 in
    // the same way.
    EXPECT_EQ(decodePixels(png, 2, 1), (Bytes{0, 0, 255, 255, 255, 0, 0, 255}));
}

TEST(PngDecode, RgbaKeepsAlphaAndRowsStayTopFirst)
{
    Bytes rgba{1, 2, 3, 4, 5, 6, 7, 8};
    Bytes expected{3, 2, 1, 4, 7, 6, 5, 8};
    EXPECT_EQ(decodePixels(makePng(1, 2, PNG_COLOR_TYPE_RGBA, 8, rgba), 1, 2), expected);
    EXPECT_EQ(decodePixels(makePng(1, 2, PNG_COLOR_TYPE_RGBA, 8, rgba, true), 1, 2), expected);
}

TEST(PngDecode, InterlacedImagesDecodeLikePlainOnes)
{
    // The odd size leaves the interlacing passes with unequal and partly filled rows, where a
    // mistake in placing pixels would show.
    Bytes rgb(13 * 11 * 3);
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = static_cast<unsigned char>(i * 7);
    EXPECT_EQ(decodePixels(makePng(13, 11, PNG_COLOR_TYPE_RGB, 8, rgb, true), 13, 11),
              decodePixels(makePng(13, 11, PNG_COLOR_TYPE_RGB, 8, rgb, false), 13, 11));
}

// An empty message marks a format that decodes. Grayscale at 8 bits has its own message; the other
// refused formats share one that names type and depth.
TEST(PngDecode, ColourTypeTable)
{
    struct Case
    {
        int colorType;
        int bitDepth;
        const char* message;
    };
    const Case cases[] = {
        {PNG_COLOR_TYPE_RGB, 8, ""},
        {PNG_COLOR_TYPE_RGBA, 8, ""},
        {PNG_COLOR_TYPE_GRAY, 8, "[loadPNG] No support for grayscale images yet"},
        {PNG_COLOR_TYPE_GRAY, 1, "[loadPNG] Bad color format of image (type 0, 1 bits per channel)"},
        {PNG_COLOR_TYPE_GRAY, 4, "[loadPNG] Bad color format of image (type 0, 4 bits per channel)"},
        {PNG_COLOR_TYPE_GRAY, 16, "[loadPNG] Bad color format of image (type 0, 16 bits per channel)"},
        {PNG_COLOR_TYPE_PALETTE, 8, "[loadPNG] Bad color format of image (type 3, 8 bits per channel)"},
        {PNG_COLOR_TYPE_PALETTE, 2, "[loadPNG] Bad color format of image (type 3, 2 bits per channel)"},
        {PNG_COLOR_TYPE_GRAY_ALPHA, 8, "[loadPNG] Bad color format of image (type 4, 8 bits per channel)"},
        {PNG_COLOR_TYPE_RGB, 16, "[loadPNG] Bad color format of image (type 2, 16 bits per channel)"},
        {PNG_COLOR_TYPE_RGBA, 16, "[loadPNG] Bad color format of image (type 6, 16 bits per channel)"},
    };
    for (const Case& c : cases)
    {
        // Sized for the largest format in the table, RGBA with 16 bits: 16 pixels of 8 bytes. The
        // smaller formats need less than that.
        Bytes samples(4 * 4 * 8, 0x55);
        EXPECT_EQ(decodeError(makePng(4, 4, c.colorType, c.bitDepth, samples)), c.message)
            << "type " << c.colorType << ", " << c.bitDepth << " bits";
    }
}

TEST(PngDecode, BrokenFilesAreRefusedWithTheCodecsMessages)
{
    const std::string notPng = "[loadPNG] Not a png-file! Header is wrong!";
    const std::string broken = "[loadPNG] Error when decoding png-file!";
    Bytes good = makePng(8, 8, PNG_COLOR_TYPE_RGB, 8, Bytes(8 * 8 * 3, 200));

    EXPECT_EQ(decodeError(Bytes{}), notPng);
    // The signature has 8 bytes, so 7 cannot be recognised as a PNG, while a cut at 8 or later
    // gives the decoding error instead.
    EXPECT_EQ(decodeError(Bytes(good.begin(), good.begin() + 7)), notPng);
    Bytes wrongSignature = good;
    wrongSignature[1] = 'Q';
    EXPECT_EQ(decodeError(wrongSignature), notPng);

    // The cuts fall right after the signature, inside the header chunk, just behind it, in the
    // middle of the file, and one byte before the end, where the final checksum is incomplete.
    for (size_t length : {size_t(8), size_t(20), size_t(40), good.size() / 2, good.size() - 1})
        EXPECT_EQ(decodeError(Bytes(good.begin(), good.begin() + long(length))), broken) << "cut at " << length;
    Bytes badCrc = good;
    // Offset 29 is the first checksum byte of the header chunk: 8 for the signature, 8 for length
    // and type, 13 for the data.
    badCrc[29] ^= 1;
    EXPECT_EQ(decodeError(badCrc), broken);
}

TEST(PngDecode, CraftedSizesAreRefusedBeforeAnyAllocation)
{
    const std::string broken = "[loadPNG] Error when decoding png-file!";
    // One side too long, then permitted sides with too many pixels, then the largest value PNG
    // allows, then a zero width.
    EXPECT_EQ(decodeError(craftedHeader(16385, 1)), broken);
    EXPECT_EQ(decodeError(craftedHeader(16384, 16384)), broken);
    EXPECT_EQ(decodeError(craftedHeader(0x7FFFFFFF, 0x7FFFFFFF)), broken);
    EXPECT_EQ(decodeError(craftedHeader(0, 10)), broken);
    // Within the bounds the header is accepted and the missing data is what fails.
    EXPECT_EQ(decodeError(craftedHeader(64, 64)), broken);
}

TEST(PngDecode, AncillaryChunksAreSkippedWhateverLengthTheyAnnounce)
{
    Bytes good = makePng(2, 1, PNG_COLOR_TYPE_RGB, 8, Bytes{255, 0, 0, 0, 0, 255});
    // The signature, then the header chunk of 4 length, 4 type, 13 data and 4 checksum bytes. New
    // chunks go in here because PNG requires the header chunk to come first.
    const size_t afterHeader = 8 + 25;
    Bytes withText(good.begin(), good.begin() + afterHeader);
    appendChunk(withText, "tEXt", kestrune::test::textBytes("Comment\0made by a test"));
    appendChunk(withText, "gAMA", Bytes{0, 0, 0xB1, 0x8F});
    withText.insert(withText.end(), good.begin() + afterHeader, good.end());
    EXPECT_EQ(decodePixels(withText, 2, 1), decodePixels(good, 2, 1));

    // An sPLT announcing nearly 2 GB: refused at once, without allocating that much.
    Bytes huge(good.begin(), good.begin() + afterHeader);
    // The length field reads 0x6F000300, about 1.86 billion, yet four data bytes follow. It is
    // below the PNG limit of 2 to the power 31, so the length alone does not make the chunk
    // invalid.
    huge.insert(huge.end(), {0x6F, 0x00, 0x03, 0x00, 's', 'P', 'L', 'T', 'E', 0, 0, 0});
    EXPECT_EQ(decodeError(huge), "[loadPNG] Error when decoding png-file!");
}

TEST(PngEncode, RoundTripPreservesEveryChannel)
{
    ImageObject image(7, 5, nullptr, nullptr, "x");
    unsigned char* pixels = image.getWriteData();
    // Gives neighbouring channels different values, alpha included, so swapped channels or a lost
    // alpha would show in the comparison.
    for (size_t i = 0; i < 7 * 5 * 4; ++i)
        pixels[i] = static_cast<unsigned char>(i * 13 + 1);
    for (auto settings : {ImageCodecPNG::EncodeSettings::libpngDefaults(), ImageCodecPNG::EncodeSettings::fast()})
    {
        ImageCodecPNG codec(settings);
        unsigned char* bytes = nullptr;
        size_t length = 0;
        ASSERT_TRUE(codec.encodeImage(&bytes, &length, image));
        // Copied before the buffer is freed, since the checks come after the delete.
        Bytes encoded(bytes, bytes + length);
        delete[] bytes;
        EXPECT_EQ(decodePixels(encoded, 7, 5), Bytes(image.getData(), image.getData() + 7 * 5 * 4));
    }
}

// The colour type byte of an encoded file's IHDR: 2 for RGB, 6 for RGBA.
int colourTypeOf(const Bytes& pEncoded)
{
    // The byte follows 8 of signature, 8 of length and type, 8 of size and 1 of bit depth, hence
    // offset 25.
    return pEncoded.size() > 25 ? pEncoded[25] : -1;
}

TEST(PngEncode, OnlyFullyOpaqueImagesLoseTheirAlphaAndAllDecodeToTheSamePixels)
{
    struct Case
    {
        const char* name;
        bool opaqueAsRgb;
        // The pixel whose alpha is lowered, or -1 for none.
        int translucentPixel;
        int colourType;
    };
    // The alpha channel may be dropped when the setting allows it and no pixel is translucent.
    // Lowering the first or the last pixel catches a scan that starts late or stops early.
    const Case cases[] = {
        {"opaque", true, -1, PNG_COLOR_TYPE_RGB},
        {"first pixel translucent", true, 0, PNG_COLOR_TYPE_RGBA},
        {"last pixel translucent", true, 7 * 5 - 1, PNG_COLOR_TYPE_RGBA},
        {"opaque, alpha kept", false, -1, PNG_COLOR_TYPE_RGBA},
    };
    for (const Case& c : cases)
    {
        ImageObject image(7, 5, nullptr, nullptr, "x");
        unsigned char* pixels = image.getWriteData();
        for (size_t i = 0; i < 7 * 5 * 4; ++i)
            pixels[i] = i % 4 == 3 ? 0xFF : static_cast<unsigned char>(i * 29 + 3);
        if (c.translucentPixel >= 0)
            pixels[c.translucentPixel * 4 + 3] = 0xFE;
        ImageCodecPNG::EncodeSettings settings = ImageCodecPNG::EncodeSettings::fast();
        settings.opaqueAsRgb = c.opaqueAsRgb;
        ImageCodecPNG codec(settings);
        unsigned char* bytes = nullptr;
        size_t length = 0;
        ASSERT_TRUE(codec.encodePixels(&bytes, &length, image)) << c.name;
        Bytes encoded(bytes, bytes + length);
        delete[] bytes;
        EXPECT_EQ(colourTypeOf(encoded), c.colourType) << c.name;
        EXPECT_EQ(decodePixels(encoded, 7, 5), Bytes(pixels, pixels + 7 * 5 * 4)) << c.name;
    }
}

TEST(PngEncode, AnImageWithoutPixelsGivesFalse)
{
    ImageCodecPNG codec;
    // One zero side is enough to leave the image without pixels, even with a height of 3.
    ImageObject empty(0, 3, nullptr, nullptr, "x");
    unsigned char* bytes = nullptr;
    size_t length = 0;
    EXPECT_FALSE(codec.encodeImage(&bytes, &length, empty));
    // The output pointer stays null on failure, so there is nothing for the caller to free.
    EXPECT_EQ(bytes, nullptr);
}
}
