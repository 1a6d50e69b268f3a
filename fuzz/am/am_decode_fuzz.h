#ifndef AM_DECODE_FUZZ_H
#define AM_DECODE_FUZZ_H

#include <cstddef>
#include <cstdint>

#include "am_image.h"
#include "kst_system.h"

// Decodes one input. Every refusal must be a kestrune::Exception; anything else escapes and is
// reported as a crash. A decoded image is read in full, so a short buffer shows up under ASan.
template <class Codec>
int decodeOnce(const uint8_t* pData, size_t pSize, const char* pName)
{
    Codec codec;
    kestrune::am::ImageObject image(0, 0, nullptr, nullptr, pName);
    try
    {
        codec.decodeImage(pData, pSize, image);
    }
    catch (const kestrune::Exception&)
    {
        return 0;
    }
    unsigned sum = 0;
    const unsigned char* pixels = image.getData();
    size_t bytes = kestrune::am::ImageObject::byteCount(image.getWidth(), image.getHeight());
    for (size_t i = 0; pixels && i < bytes; ++i)
        sum += pixels[i];
    return sum == 0xFFFFFFFFu ? 1 : 0;
}

#endif
