/*
 * Feeds each fuzzer input to the JPEG decoder through decodeOnce.
 */
#include "am_decode_fuzz.h"
#include "am_imagecodec_jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return decodeOnce<kestrune::am::ImageCodecJPEG>(data, size, "fuzz.jpg");
}
