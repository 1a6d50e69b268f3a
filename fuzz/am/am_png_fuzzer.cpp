/*
 * Feeds each fuzzer input to the PNG decoder through decodeOnce.
 */
#include "am_decode_fuzz.h"
#include "am_imagecodec_png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return decodeOnce<kestrune::am::ImageCodecPNG>(data, size, "fuzz.png");
}
