#include "am_imagecodec_jpeg.h"

#include <memory>
#include <new>

#include "am_imagecodec_jpeg_managers.h"
#include "kst_system.h"

// libjpeg reports failures by longjmp back into decodeJpeg, which holds no C++ objects with
// destructors; the state it fills lives in a heap context that cleans up afterwards.

namespace kestrune
{
namespace am
{
namespace
{
// Progressive files keep every coefficient in memory; this bounds what a crafted header costs.
const long maxDecoderMemory = 512L << 20;

struct JpegReadContext
{
    ~JpegReadContext()
    {
        if (created)
            jpeg_destroy_decompress(&info);
        delete[] pixels;
    }

    jpeg_decompress_struct info;
    JpegErrorManager errors;
    JpegMemorySource source;
    bool created = false;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
};

bool decodeJpeg(JpegReadContext& c, const unsigned char* pData, size_t pLength)
{
    installErrorManager(c.info, c.errors);
    if (setjmp(c.errors.jump))
        return false;
    jpeg_create_decompress(&c.info);
    c.created = true;
    c.info.mem->max_memory_to_use = maxDecoderMemory;
    installMemorySource(c.info, c.source, pData, pLength);
    jpeg_read_header(&c.info, TRUE);
    // libjpeg limits each side to 65500, so both fit in an int.
    if (!ImageObject::isValidSize(static_cast<int>(c.info.image_width), static_cast<int>(c.info.image_height)))
    {
        snprintf(c.errors.message, sizeof(c.errors.message), "Image of %ux%u pixels is too large",
                 c.info.image_width, c.info.image_height);
        return false;
    }
    // libjpeg-turbo writes B, G, R, A with opaque alpha directly.
    c.info.out_color_space = JCS_EXT_BGRA;
    c.info.scale_num = 1;
    c.info.scale_denom = 1;
    jpeg_start_decompress(&c.info);
    if (c.info.output_components != 4)
    {
        snprintf(c.errors.message, sizeof(c.errors.message), "Unexpected output of %d components",
                 c.info.output_components);
        return false;
    }
    c.width = static_cast<int>(c.info.output_width);
    c.height = static_cast<int>(c.info.output_height);
    c.pixels = new (std::nothrow) unsigned char[ImageObject::byteCount(c.width, c.height)];
    if (!c.pixels)
    {
        snprintf(c.errors.message, sizeof(c.errors.message), "Out of memory");
        return false;
    }
    while (c.info.output_scanline < c.info.output_height)
    {
        JSAMPROW row = c.pixels + size_t(c.info.output_scanline) * size_t(c.width) * 4;
        jpeg_read_scanlines(&c.info, &row, 1);
    }
    jpeg_finish_decompress(&c.info);
    return true;
}
}

void ImageCodecJPEG::decodeImage(const unsigned char* pBuf, size_t length, ImageObject& image)
{
    std::unique_ptr<JpegReadContext> context(new JpegReadContext);
    if (!decodeJpeg(*context, pBuf, length))
        throw Exception("Internal jpeglib error; %s", context->errors.message);
    image.setData(context->width, context->height, context->pixels);
    context->pixels = nullptr;
}

std::string ImageCodecJPEG::getFormatString()
{
    return "jpg";
}
}
}
