#ifndef AM_IMAGECODEC_JPEG_H
#define AM_IMAGECODEC_JPEG_H

#include "am_imagecodec.h"

namespace kestrune
{
namespace am
{
// Decodes JPEG files; any warning libjpeg reports refuses the file.
class ImageCodecJPEG : public ImageCodec
{
public:
    void decodeImage(const unsigned char* pBuf, size_t length, ImageObject& image) override;
    std::string getFormatString() override;
};
}
}

#endif
