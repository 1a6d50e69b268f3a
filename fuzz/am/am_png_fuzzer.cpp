#include <cstddef>
#include <cstdint>

#include "am_image.h"
#include "am_imagecodec_png.h"
#include "kst_system.h"

// Every refusal must be a kestrune::Exception; anything else escapes and is reported as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kestrune::am::ImageCodecPNG codec;
    kestrune::am::ImageObject image(0, 0, nullptr, nullptr, "fuzz.png");
    try
    {
        codec.decodeImage(data, size, image);
    }
    catch (const kestrune::Exception&)
    {
        return 0;
    }
    // A decoded image must be whole: touch every byte.
    unsigned sum = 0;
    const unsigned char* pixels = image.getData();
    for (size_t i = 0; pixels && i < kestrune::am::ImageObject::byteCount(image.getWidth(), image.getHeight()); ++i)
        sum += pixels[i];
    return sum == 0xFFFFFFFFu ? 1 : 0;
}
