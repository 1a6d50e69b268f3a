// Renders the GUI's bitmap font: 256 glyph cells in a 16 x 16 grid, byte value c in column c % 16
// and row c / 16, white on black in 8-bit RGB. The font reads coverage from the red channel and
// measures each advance from the rightmost bright column, so every glyph starts one column in
// from the cell's left edge (a one-pixel glyph in column 0 would measure like an empty cell); each glyph's coverage is stretched so its brightest pixel is full white, which keeps
// thin strokes above the font's brightness threshold. Bytes are taken as Latin-1; control codes
// stay empty.
#include "freetype_face.h"
#include "rgb_png.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
const int kCells = 16;

struct Options
{
    std::string fontFile;
    std::string outputFile;
    int cellSize = 16;
};

class GreyCanvas
{
public:
    explicit GreyCanvas(int size) : mSize(size), mPixels(size * size, 0) {}

    void blend(int x, int y, unsigned char value)
    {
        if (x < 0 || y < 0 || x >= mSize || y >= mSize)
            return;
        unsigned char& pixel = mPixels[y * mSize + x];
        if (value > pixel)
            pixel = value;
    }

    int size() const { return mSize; }
    unsigned char at(int x, int y) const { return mPixels[y * mSize + x]; }

private:
    int mSize;
    std::vector<unsigned char> mPixels;
};

class FontFace
{
public:
    FontFace(const std::string& fileName, int pixelSize) : mFace(fileName) { FT_Set_Pixel_Sizes(mFace, 0, pixelSize); }

    // Draws the code point with its left ink edge at column 1 of the cell and its baseline at
    // baselineY, clipped to the cell.
    void drawGlyph(unsigned long codePoint, GreyCanvas& canvas, int cellX, int cellY, int cellSize,
                   int baselineY) const
    {
        if (FT_Load_Char(mFace, codePoint, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
            return;
        const FT_Bitmap& bitmap = mFace->glyph->bitmap;
        const int top = baselineY - mFace->glyph->bitmap_top;
        unsigned brightest = 0;
        for (unsigned row = 0; row < bitmap.rows; ++row)
            for (unsigned column = 0; column < bitmap.width; ++column)
                brightest = std::max<unsigned>(brightest, bitmap.buffer[row * bitmap.pitch + column]);
        if (brightest == 0)
            return;
        for (unsigned row = 0; row < bitmap.rows; ++row)
        {
            const int y = top + int(row);
            if (y < 0 || y >= cellSize)
                continue;
            for (unsigned column = 0; column < bitmap.width && int(column) + 1 < cellSize; ++column)
                canvas.blend(cellX + 1 + int(column), cellY + y,
                             static_cast<unsigned char>(bitmap.buffer[row * bitmap.pitch + column] *
                                                        255u / brightest));
        }
    }

    int ascender() const { return int(mFace->size->metrics.ascender >> 6); }

private:
    FreeTypeFace mFace;
};

bool isPrintableLatin1(unsigned codePoint)
{
    return (codePoint >= 32 && codePoint < 127) || codePoint >= 160;
}

Options parseOptions(int argc, char** argv)
{
    if (argc < 3 || argc > 4)
        throw std::runtime_error("usage: fontimage FONT.ttf OUTPUT.png [CELL_SIZE (16 or 32)]");
    Options options;
    options.fontFile = argv[1];
    options.outputFile = argv[2];
    if (argc == 4)
        options.cellSize = std::atoi(argv[3]);
    if (options.cellSize != 16 && options.cellSize != 32)
        throw std::runtime_error("the cell size must be 16 or 32 (a 256 or 512 image)");
    return options;
}
}

int main(int argc, char** argv)
{
    try
    {
        const Options options = parseOptions(argc, argv);
        // About 13/16 of the cell leaves room for the ascent and the descent of DejaVu Sans.
        const FontFace face(options.fontFile, options.cellSize * 13 / 16);
        GreyCanvas canvas(options.cellSize * kCells);
        const int baseline = face.ascender() < options.cellSize ? face.ascender() : options.cellSize - 1;
        for (unsigned code = 0; code < 256; ++code)
        {
            if (!isPrintableLatin1(code))
                continue;
            face.drawGlyph(code, canvas, int(code % kCells) * options.cellSize,
                           int(code / kCells) * options.cellSize, options.cellSize, baseline);
        }
        writeRgbPng(options.outputFile, canvas.size(), canvas.size(), [&canvas](int y, unsigned char* row) {
            for (int x = 0; x < canvas.size(); ++x)
                row[x * 3] = row[x * 3 + 1] = row[x * 3 + 2] = canvas.at(x, y);
        });
        return 0;
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "fontimage: %s\n", error.what());
        return 1;
    }
}
