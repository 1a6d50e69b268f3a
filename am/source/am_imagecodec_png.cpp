/*
 * Converts between PNG data in memory and B, G, R, A pixel blocks through libpng. decodeImage
 * checks the signature, lets decodePng fill a heap context and then hands the finished pixels to
 * the image. encodePixels runs encodePng, which collects the compressed bytes in a growing buffer,
 * and returns them as a new array. A libpng error jumps back to the setjmp in decodePng or
 * encodePng, and the context's destructor frees whatever had been allocated by then.
 */
#include "am_imagecodec_png.h"

#include <png.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "kst_system.h"

// libpng reports errors by longjmp: every libpng call below runs inside a function that holds
// no C++ objects with destructors, and the state those calls touch lives in a heap context, so
// the jump back is well defined. C++ exceptions are thrown only after libpng has returned.

namespace kestrune
{
namespace am
{
namespace
{
// Lets decodePng name the reason for a failure without throwing; decodeImage turns each value but
// OK into an exception once libpng has returned.
enum class DecodeStatus
{
    OK,
    NO_READ_STRUCT,
    NO_INFO_STRUCT,
    DECODE_ERROR,
    GRAYSCALE,
    BAD_FORMAT,
};

struct PngReadContext
{
    // Runs after success and after every kind of failure, so each member may still be null. A
    // block that has been passed on must be cleared from pixels first.
    ~PngReadContext()
    {
        if (png)
            png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        delete[] rows;
        delete[] pixels;
    }

    const unsigned char* input = nullptr;
    size_t inputLength = 0;
    size_t position = 0;

    png_structp png = nullptr;
    png_infop info = nullptr;
    png_bytep* rows = nullptr;
    unsigned char* pixels = nullptr;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int colorType = 0;
    int bitDepth = 0;
};

struct PngWriteContext
{
    ~PngWriteContext()
    {
        if (png)
            png_destroy_write_struct(&png, info ? &info : nullptr);
        delete[] rows;
        // The buffer was grown with realloc, so it is released with free rather than delete[].
        std::free(output);
    }

    png_structp png = nullptr;
    png_infop info = nullptr;
    png_bytep* rows = nullptr;
    unsigned char* output = nullptr;
    size_t outputLength = 0;
    size_t outputCapacity = 0;
};

// libpng requires that an error handler does not return, hence the jump. The message is dropped;
// callers learn only that the operation failed.
void onPngError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// Warnings are ignored and the work goes on, whereas the JPEG decoder treats them as failures.
void onPngWarning(png_structp, png_const_charp)
{
}

void readFromMemory(png_structp png, png_bytep pOut, png_size_t pLength)
{
    PngReadContext* context = static_cast<PngReadContext*>(png_get_io_ptr(png));
    // Comparing with the bytes that remain avoids an overflowing sum. position starts at 8 in a
    // buffer of at least 8 bytes and never passes inputLength, so the subtraction cannot wrap.
    if (pLength > context->inputLength - context->position)
        png_error(png, "read past the end of the data");
    std::memcpy(pOut, context->input + context->position, pLength);
    context->position += pLength;
}

void writeToMemory(png_structp png, png_bytep pData, png_size_t pLength)
{
    PngWriteContext* context = static_cast<PngWriteContext*>(png_get_io_ptr(png));
    if (pLength > context->outputCapacity - context->outputLength)
    {
        // Doubling keeps the number of reallocations low, and adding pLength makes the request fit
        // even from an empty buffer. With 8 bytes stored in a full buffer of 8, a write of 25
        // grows it to 41.
        size_t capacity = context->outputCapacity * 2 + pLength;
        void* grown = std::realloc(context->output, capacity);
        // After a failed realloc the old block is still valid and stays in output, where the
        // destructor frees it.
        if (!grown)
            png_error(png, "out of memory");
        context->output = static_cast<unsigned char*>(grown);
        context->outputCapacity = capacity;
    }
    std::memcpy(context->output + context->outputLength, pData, pLength);
    context->outputLength += pLength;
}

void flushMemory(png_structp)
{
}

// Points every row pointer into one B, G, R, A block, top row first.
bool pointRows(png_bytep*& pRows, unsigned char* pPixels, png_uint_32 pWidth, png_uint_32 pHeight)
{
    pRows = new (std::nothrow) png_bytep[pHeight > 0 ? pHeight : 1];
    if (!pRows)
        return false;
    // In an image 10 pixels wide, row 2 starts at byte 80. The cast makes the whole product use
    // size_t instead of 32-bit arithmetic.
    for (png_uint_32 y = 0; y < pHeight; ++y)
        pRows[y] = pPixels + size_t(y) * pWidth * 4;
    return true;
}

DecodeStatus decodePng(PngReadContext& c)
{
    c.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &c, onPngError, onPngWarning);
    if (!c.png)
        return DecodeStatus::NO_READ_STRUCT;
    c.info = png_create_info_struct(c.png);
    if (!c.info)
        return DecodeStatus::NO_INFO_STRUCT;
    // Errors in the libpng calls below return here a second time. The results live in the context
    // and not in locals, whose values could be lost in the jump.
    if (setjmp(png_jmpbuf(c.png)))
        return DecodeStatus::DECODE_ERROR;

    // Larger sides already fail in png_read_info, so the width and height fit in an int when they
    // are cast below.
    png_set_user_limits(c.png, ImageObject::maxDimension, ImageObject::maxDimension);
    // No ancillary chunk changes the pixels read here, and libpng would read each into a
    // zeroed buffer of its announced size: skip them all, so a crafted length costs nothing.
    png_set_keep_unknown_chunks(c.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_read_fn(c.png, &c, readFromMemory);
    // decodeImage has checked the 8 signature bytes and set position past them; the two must
    // agree, or libpng would look for the first chunk in the wrong place.
    png_set_sig_bytes(c.png, 8);
    png_read_info(c.png, c.info);
    c.width = png_get_image_width(c.png, c.info);
    c.height = png_get_image_height(c.png, c.info);
    c.colorType = png_get_color_type(c.png, c.info);
    c.bitDepth = png_get_bit_depth(c.png, c.info);
    if (c.colorType == PNG_COLOR_TYPE_GRAY && c.bitDepth == 8)
        return DecodeStatus::GRAYSCALE;
    if ((c.colorType != PNG_COLOR_TYPE_RGB && c.colorType != PNG_COLOR_TYPE_RGBA) || c.bitDepth != 8)
        return DecodeStatus::BAD_FORMAT;
    // Both sides can be within their limits while the pixel total is not, so the full check is
    // still needed before allocating.
    if (!ImageObject::isValidSize(static_cast<int>(c.width), static_cast<int>(c.height)))
        return DecodeStatus::DECODE_ERROR;

    // libpng writes B, G, R, A directly: red and blue swapped, opaque alpha added to RGB.
    png_set_bgr(c.png);
    if (c.colorType == PNG_COLOR_TYPE_RGB)
        png_set_filler(c.png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(c.png);
    // Works out the row layout from the transforms requested above, so they all have to be set
    // before this call.
    png_read_update_info(c.png, c.info);
    // The row pointers are spaced four bytes per pixel, for example 400 for a width of 100; a
    // longer row would overrun its place in the block.
    if (png_get_rowbytes(c.png, c.info) != size_t(c.width) * 4)
        return DecodeStatus::DECODE_ERROR;

    c.pixels = new (std::nothrow) unsigned char[ImageObject::byteCount(int(c.width), int(c.height))];
    if (!c.pixels || !pointRows(c.rows, c.pixels, c.width, c.height))
        return DecodeStatus::DECODE_ERROR;
    png_read_image(c.png, c.rows);
    // Reads on to the end chunk, so a file cut off after its pixel data is still rejected.
    png_read_end(c.png, nullptr);
    return DecodeStatus::OK;
}

bool isOpaque(const ImageObject& image)
{
    const unsigned char* pixels = image.getData();
    size_t bytes = ImageObject::byteCount(image.getWidth(), image.getHeight());
    // Alpha is the fourth byte of each pixel, at offsets 3, 7, 11 and so on. The scan stops at the
    // first value other than 0xFF.
    for (size_t i = 3; i < bytes; i += 4)
        if (pixels[i] != 0xFF)
            return false;
    return true;
}

bool encodePng(PngWriteContext& c, const ImageObject& image, const ImageCodecPNG::EncodeSettings& settings)
{
    c.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &c, onPngError, onPngWarning);
    if (!c.png)
        return false;
    c.info = png_create_info_struct(c.png);
    if (!c.info)
        return false;
    if (setjmp(png_jmpbuf(c.png)))
        return false;

    png_uint_32 width = static_cast<png_uint_32>(image.getWidth());
    png_uint_32 height = static_cast<png_uint_32>(image.getHeight());
    // Has to come before isOpaque, which reads the pixels without a null check. The error jumps to
    // the setjmp above and encodePng returns false.
    if (!image.getData())
        png_error(c.png, "no pixels");
    bool rgb = settings.opaqueAsRgb && isOpaque(image);
    png_set_write_fn(c.png, &c, writeToMemory, flushMemory);
    png_set_IHDR(c.png, c.info, width, height, 8, rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(c.png, settings.compressionLevel);
    // A negative filter or strategy skips the call and leaves the choice to libpng.
    if (settings.filters >= 0)
        png_set_filter(c.png, PNG_FILTER_TYPE_BASE, settings.filters);
    if (settings.strategy >= 0)
        png_set_compression_strategy(c.png, settings.strategy);
    png_write_info(c.png, c.info);
    png_set_bgr(c.png);
    // When writing, this makes libpng drop the fourth byte of each pixel, and the value 0 is
    // ignored. It must follow png_write_info, which sets the color type that the call depends on.
    if (rgb)
        png_set_filler(c.png, 0, PNG_FILLER_AFTER);
    // libpng copies each row before transforming it, so the source pixels stay untouched.
    if (!pointRows(c.rows, const_cast<unsigned char*>(image.getData()), width, height))
        png_error(c.png, "out of memory");
    png_write_image(c.png, c.rows);
    png_write_end(c.png, nullptr);
    return true;
}
}

ImageCodecPNG::EncodeSettings ImageCodecPNG::EncodeSettings::libpngDefaults()
{
    return EncodeSettings{Z_DEFAULT_COMPRESSION, -1, -1};
}

ImageCodecPNG::EncodeSettings ImageCodecPNG::EncodeSettings::fast()
{
    // The average filter with run-length matching, opaque frames without their alpha: on frames
    // of the production about ten times libpng's default speed at 1.06 times its size (see the
    // frame-writer benchmark).
    return EncodeSettings{1, PNG_FILTER_AVG, Z_RLE, true};
}

ImageCodecPNG::ImageCodecPNG() : mSettings(EncodeSettings::libpngDefaults())
{
}

ImageCodecPNG::ImageCodecPNG(const EncodeSettings& pSettings) : mSettings(pSettings)
{
}

void ImageCodecPNG::decodeImage(const unsigned char* pBuf, size_t length, ImageObject& image)
{
    // The length is tested before the comparison, which reads 8 bytes.
    if (!pBuf || length < 8 || png_sig_cmp(pBuf, 0, 8) != 0)
        throw Exception("[loadPNG] Not a png-file! Header is wrong!");
    std::unique_ptr<PngReadContext> context(new PngReadContext);
    context->input = pBuf;
    context->inputLength = length;
    context->position = 8;
    // Every failure throws before setData, so the image keeps the pixels it had.
    switch (decodePng(*context))
    {
    case DecodeStatus::OK:
        break;
    case DecodeStatus::NO_READ_STRUCT:
        throw Exception("[loadPNG] Could not setup libpng (pngstruct)!");
    case DecodeStatus::NO_INFO_STRUCT:
        throw Exception("[loadPNG] Could not setup libpng (pnginfo)!");
    case DecodeStatus::DECODE_ERROR:
        throw Exception("[loadPNG] Error when decoding png-file!");
    case DecodeStatus::GRAYSCALE:
        throw Exception("[loadPNG] No support for grayscale images yet");
    case DecodeStatus::BAD_FORMAT:
        throw Exception("[loadPNG] Bad color format of image (type %d, %d bits per channel)", context->colorType,
                        context->bitDepth);
    }
    image.setData(static_cast<int>(context->width), static_cast<int>(context->height), context->pixels);
    // The image owns the block now; clearing the pointer stops the context's destructor from
    // deleting it as well.
    context->pixels = nullptr;
}

bool ImageCodecPNG::encodeImage(unsigned char** pBuf, size_t* length, ImageObject& image)
{
    // Called only for its exception: an image that still has a manager is refused. encodePixels
    // itself makes no such check.
    image.getWriteData();
    return encodePixels(pBuf, length, image);
}

// All working state sits in a context local to the call and mSettings is only read, so the pool's
// workers can use one codec at the same time. pBuf and length are written only on success, and the
// caller then owns the array.
bool ImageCodecPNG::encodePixels(unsigned char** pBuf, size_t* length, const ImageObject& image) const
{
    std::unique_ptr<PngWriteContext> context(new (std::nothrow) PngWriteContext);
    if (!context || !encodePng(*context, image, mSettings))
        return false;
    // The output buffer belongs to malloc and may have spare room; the copy is an exact-size array
    // from new[].
    unsigned char* bytes = new (std::nothrow) unsigned char[context->outputLength];
    if (!bytes)
        return false;
    std::memcpy(bytes, context->output, context->outputLength);
    *pBuf = bytes;
    *length = context->outputLength;
    return true;
}

std::string ImageCodecPNG::getFormatString()
{
    return "png";
}

bool ImageCodecPNG::canWrite()
{
    return true;
}
}
}
