/*
 * Makes codecs read-only by default: encoding fails and canWrite answers false.
 */
#include "am_imagecodec.h"

namespace kestrune
{
namespace am
{
bool ImageCodec::encodeImage(unsigned char**, size_t*, ImageObject&)
{
    return false;
}

bool ImageCodec::canWrite()
{
    return false;
}
}
}
