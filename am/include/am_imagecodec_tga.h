#ifndef AM_IMAGECODEC_TGA_H
#define AM_IMAGECODEC_TGA_H

#include "am_imagecodec.h"

namespace kestrune
{
namespace am
{
// Registered under "tga" but not implemented: every decode fails.
class ImageCodecTGA : public ImageCodec
{
public:
    void decodeImage(const unsigned char* pBuf, size_t length, ImageObject& image) override;
    std::string getFormatString() override;
};
}
}

#endif
