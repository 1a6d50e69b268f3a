#ifndef AM_IMAGECODEC_H
#define AM_IMAGECODEC_H

#include <cstddef>
#include <string>

#include "am_image.h"

namespace kestrune
{
namespace am
{
// Decoders and encoders keep no state between calls, so one codec may serve several threads.
class ImageCodec
{
public:
    virtual ~ImageCodec() = default;
    // Fills image from the file's bytes or throws; on failure image keeps its previous content.
    virtual void decodeImage(const unsigned char* pBuf, size_t length, ImageObject& image) = 0;
    // On success *pBuf is a new[] array of *length bytes. Never throws for codec failures.
    virtual bool encodeImage(unsigned char** pBuf, size_t* length, ImageObject& image);
    virtual std::string getFormatString() = 0;
    virtual bool canWrite();
};
}
}

#endif
