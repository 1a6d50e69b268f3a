#include "canvas.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

Canvas::Canvas(int width, int height) : mWidth(width), mHeight(height), mPixels(size_t(width) * size_t(height), 0.0f)
{
}

void Canvas::lighten(int x, int y, float value)
{
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return;
    float& pixel = mPixels[y * mWidth + x];
    if (value > pixel)
        pixel = value;
}

void Canvas::save(const std::string& fileName) const
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(fileName.c_str(), "wb"), &std::fclose);
    if (!file)
        throw std::runtime_error("could not write " + fileName);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (!png || !info || setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("could not encode " + fileName);
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, png_uint_32(mWidth), png_uint_32(mHeight), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(size_t(mWidth) * 3);
    for (int y = 0; y < mHeight; ++y)
    {
        for (int x = 0; x < mWidth; ++x)
        {
            const float value = at(x, y);
            const png_byte grey = png_byte(value >= 1.0f ? 255 : value <= 0.0f ? 0 : int(value * 255.0f + 0.5f));
            row[size_t(x) * 3] = grey;
            row[size_t(x) * 3 + 1] = grey;
            row[size_t(x) * 3 + 2] = grey;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

Font::Font(const std::string& fileName)
{
    if (FT_Init_FreeType(&mLibrary) != 0)
        throw std::runtime_error("could not start FreeType");
    if (FT_New_Face(mLibrary, fileName.c_str(), 0, &mFace) != 0)
    {
        FT_Done_FreeType(mLibrary);
        throw std::runtime_error("could not open " + fileName);
    }
}

Font::~Font()
{
    FT_Done_Face(mFace);
    FT_Done_FreeType(mLibrary);
}

int Font::advance(char glyph)
{
    if (FT_Load_Char(mFace, FT_ULong(static_cast<unsigned char>(glyph)), FT_LOAD_DEFAULT) != 0)
        return 0;
    return int(mFace->glyph->advance.x >> 6);
}

void Font::render(Canvas& canvas, char glyph, int x, int baseline, float brightness)
{
    if (FT_Load_Char(mFace, FT_ULong(static_cast<unsigned char>(glyph)), FT_LOAD_RENDER) != 0)
        return;
    const FT_GlyphSlot slot = mFace->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    for (unsigned row = 0; row < bitmap.rows; ++row)
        for (unsigned column = 0; column < bitmap.width; ++column)
        {
            const float coverage = bitmap.buffer[row * unsigned(bitmap.pitch) + column] / 255.0f;
            canvas.lighten(x + slot->bitmap_left + int(column), baseline - slot->bitmap_top + int(row),
                           coverage * brightness);
        }
}

void Font::drawCentred(Canvas& canvas, const std::string& text, int pixelSize, int centreX, int baseline,
                       float brightness)
{
    FT_Set_Pixel_Sizes(mFace, 0, FT_UInt(pixelSize));
    int width = 0;
    for (char glyph : text)
        width += advance(glyph);
    int x = centreX - width / 2;
    for (char glyph : text)
    {
        render(canvas, glyph, x, baseline, brightness);
        x += advance(glyph);
    }
}

void Font::drawGlyph(Canvas& canvas, char glyph, int pixelSize, int x, int baseline)
{
    FT_Set_Pixel_Sizes(mFace, 0, FT_UInt(pixelSize));
    render(canvas, glyph, x, baseline, 1.0f);
}
