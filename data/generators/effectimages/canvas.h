#ifndef EFFECTIMAGES_CANVAS_H
#define EFFECTIMAGES_CANVAS_H

#include "freetype_face.h"

#include <string>
#include <vector>

// A grey picture that text is rendered into with FreeType and that is written as 8-bit RGB PNG.
class Canvas
{
public:
    Canvas(int width, int height);

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    float at(int x, int y) const { return mPixels[y * mWidth + x]; }
    // Keeps the brighter of the two values; outside the canvas nothing happens.
    void lighten(int x, int y, float value);
    void save(const std::string& fileName) const;

private:
    int mWidth;
    int mHeight;
    std::vector<float> mPixels;
};

class Font
{
public:
    explicit Font(const std::string& fileName) : mFace(fileName) {}

    // Text centred on (centreX, baseline), each glyph's coverage times brightness.
    void drawCentred(Canvas& canvas, const std::string& text, int pixelSize, int centreX, int baseline,
                     float brightness);
    // One glyph with its origin at (x, baseline).
    void drawGlyph(Canvas& canvas, char glyph, int pixelSize, int x, int baseline);

private:
    int advance(char glyph);
    void render(Canvas& canvas, char glyph, int x, int baseline, float brightness);

    FreeTypeFace mFace;
};

#endif
