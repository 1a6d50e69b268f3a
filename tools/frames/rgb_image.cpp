/*
 * Reads and writes PNG files through libpng's simplified interface, with tightly packed 8-bit RGB
 * on the program's side.
 */
#include "rgb_image.h"

#include <png.h>

#include <stdexcept>

RgbImage readPng(const std::string& pFileName)
{
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&header, pFileName.c_str()))
        throw std::runtime_error("could not read '" + pFileName + "': " + header.message);
    // Has to be set before the buffer is sized, as PNG_IMAGE_SIZE depends on it; libpng then
    // converts other pixel formats to this one.
    header.format = PNG_FORMAT_RGB;
    RgbImage image;
    image.width = int(header.width);
    image.height = int(header.height);
    image.pixels.resize(PNG_IMAGE_SIZE(header));
    if (!png_image_finish_read(&header, nullptr, image.pixels.data(), 0, nullptr))
        throw std::runtime_error("could not decode '" + pFileName + "': " + header.message);
    return image;
}

void writePng(const std::string& pFileName, const RgbImage& pImage)
{
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    header.width = png_uint_32(pImage.width);
    header.height = png_uint_32(pImage.height);
    header.format = PNG_FORMAT_RGB;
    // The pixel vector must hold width x height x 3 bytes; a stride of 0 means rows without
    // padding.
    if (!png_image_write_to_file(&header, pFileName.c_str(), 0, pImage.pixels.data(), 0, nullptr))
        throw std::runtime_error("could not write '" + pFileName + "': " + header.message);
}
