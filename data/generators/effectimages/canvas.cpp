/*
 * Draws text into a grey float picture and saves it as PNG. Font loads one glyph at a time into
 * the face's single slot, and render copies its coverage to the canvas through lighten, which
 * clips and lets overlapping shapes keep the brighter value. The pixel size is state of the face,
 * so the public drawing methods set it before they measure or render.
 */
#include "canvas.h"

#include "rgb_png.h"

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
    writeRgbPng(fileName, mWidth, mHeight, [this](int y, unsigned char* row) {
        for (int x = 0; x < mWidth; ++x)
        {
            const float value = at(x, y);
            // Rounds to the nearest step after limiting the range: 0.5 gives 127.5 + 0.5, so 128.
            const unsigned char grey =
                static_cast<unsigned char>(value >= 1.0f ? 255 : value <= 0.0f ? 0 : int(value * 255.0f + 0.5f));
            row[x * 3] = row[x * 3 + 1] = row[x * 3 + 2] = grey;
        }
    });
}

int Font::advance(char glyph)
{
    // The cast keeps bytes above 127 from turning into huge character codes where char is signed.
    if (FT_Load_Char(mFace, FT_ULong(static_cast<unsigned char>(glyph)), FT_LOAD_DEFAULT) != 0)
        return 0;
    // FreeType gives the advance in 1/64 pixel: 640 becomes 10 pixels, and fractions are dropped.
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
            // Rows are pitch bytes apart, which can be more than the width.
            const float coverage = bitmap.buffer[row * unsigned(bitmap.pitch) + column] / 255.0f;
            // bitmap_top counts upwards from the baseline while y grows downwards: baseline 140
            // with a top of 56 starts at row 84.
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
    // The advances are summed first to find the left edge: a width of 101 around 256 starts at
    // 206.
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
