#ifndef AM_IMAGECODEC_PNG_H
#define AM_IMAGECODEC_PNG_H

#include "am_imagecodec.h"

namespace kestrune
{
namespace am
{
// Decodes 8-bit RGB and RGBA PNG files; encodes 8-bit RGBA, or RGB where the settings allow it.
class ImageCodecPNG : public ImageCodec
{
public:
    // zlib and filter choices for encoding; the defaults are libpng's own.
    struct EncodeSettings
    {
        int compressionLevel;
        // PNG_FILTER_* bits, or -1 for libpng's choice.
        int filters;
        // Z_DEFAULT_STRATEGY, Z_FILTERED, Z_RLE, ... or -1 for libpng's choice.
        int strategy;
        // Stores an image whose every pixel is opaque as RGB, which decodes to the same pixels.
        bool opaqueAsRgb = false;

        static EncodeSettings libpngDefaults();
        // Fast enough for a frame dump at a moderate file size.
        static EncodeSettings fast();
    };

    ImageCodecPNG();
    explicit ImageCodecPNG(const EncodeSettings& pSettings);

    void decodeImage(const unsigned char* pBuf, size_t length, ImageObject& image) override;
    // Fails for a cached image (getWriteData's access message) and for an empty one.
    bool encodeImage(unsigned char** pBuf, size_t* length, ImageObject& image) override;
    // Encodes read-only pixels; false when libpng fails. Logs and throws nothing, so it may run
    // on any thread.
    bool encodePixels(unsigned char** pBuf, size_t* length, const ImageObject& image) const;
    std::string getFormatString() override;
    bool canWrite() override;

private:
    EncodeSettings mSettings;
};
}
}

#endif
