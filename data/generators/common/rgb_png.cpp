/*
 * Encodes a picture with libpng one row at a time, asking the callback for each row just before it
 * is written, so the whole image never has to exist as bytes.
 */
#include "rgb_png.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

void writeRgbPng(const std::string& fileName, int width, int height,
                 const std::function<void(int, unsigned char*)>& fillRow)
{
    // Closes the file on the throwing paths as well.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(fileName.c_str(), "wb"), &std::fclose);
    if (!file)
        throw std::runtime_error("could not write '" + fileName + "'");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // With no error handlers given, libpng reports a failure in the calls below by jumping back to
    // this setjmp, which then returns nonzero and enters the branch.
    if (!info || setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("could not encode '" + fileName + "'");
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(size_t(width) * 3);
    for (int y = 0; y < height; ++y)
    {
        // The same row buffer is reused, so the callback has to set every byte or the previous row
        // shows through.
        fillRow(y, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
}
