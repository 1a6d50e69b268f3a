/*
 * Answers to the format name tga but throws from each decode, whatever the data.
 */
#include "am_imagecodec_tga.h"

#include "kst_system.h"

namespace kestrune
{
namespace am
{
void ImageCodecTGA::decodeImage(const unsigned char*, size_t, ImageObject&)
{
    throw Exception("[ImageCodec] TGA-reader is not done yet!");
}

std::string ImageCodecTGA::getFormatString()
{
    return "tga";
}
}
}
