/*
 * Measures strings and paints them onto a canvas with FreeType, loading one character at a time
 * into the face's single glyph slot, so a glyph has to be used before the next load replaces it.
 */
#include "text.h"

TextFont::TextFont(const std::string& fileName, int pixelSize) : mFace(fileName)
{
    FT_Set_Pixel_Sizes(mFace, 0, pixelSize);
}

int TextFont::width(const std::string& text) const
{
    int advance = 0;
    // Advances are in 1/64 pixel, so shifting by 6 gives whole pixels: 640 becomes 10. A character
    // that fails to load adds nothing, matching the skip in draw.
    for (unsigned char c : text)
        if (FT_Load_Char(mFace, c, FT_LOAD_DEFAULT) == 0)
            advance += int(mFace->glyph->advance.x >> 6);
    return advance;
}

void TextFont::draw(Canvas& canvas, const std::string& text, int x, int y, Colour colour) const
{
    for (unsigned char c : text)
    {
        if (FT_Load_Char(mFace, c, FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot glyph = mFace->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row)
            for (unsigned column = 0; column < bitmap.width; ++column)
            {
                const float coverage = bitmap.buffer[row * bitmap.pitch + column] / 255.0f;
                canvas.add(x + glyph->bitmap_left + int(column), y - glyph->bitmap_top + int(row), colour.r,
                           colour.g, colour.b, coverage);
            }
        x += int(glyph->advance.x >> 6);
    }
}

void TextFont::drawCentred(Canvas& canvas, const std::string& text, int x, int y, Colour colour) const
{
    draw(canvas, text, x - width(text) / 2, y, colour);
}
