#ifndef AM_IMAGECODEC_JPEG_MANAGERS_H
#define AM_IMAGECODEC_JPEG_MANAGERS_H

#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

namespace kestrune
{
namespace am
{
// Reports every error and every warning by formatting libjpeg's message and jumping back to
// the setjmp point in jump; the decoder then cleans up and throws.
struct JpegErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void installErrorManager(jpeg_decompress_struct& pInfo, JpegErrorManager& pManager);

// Hands the whole buffer to libjpeg at once and never reads past its end: asking for more
// raises libjpeg's premature-end warning, which the error manager refuses.
struct JpegMemorySource
{
    jpeg_source_mgr pub;
    const unsigned char* data;
    size_t length;
};

void installMemorySource(jpeg_decompress_struct& pInfo, JpegMemorySource& pSource, const unsigned char* pData,
                         size_t pLength);
}
}

#endif
