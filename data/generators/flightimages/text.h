#ifndef FLIGHTIMAGES_TEXT_H
#define FLIGHTIMAGES_TEXT_H

#include "canvas.h"

#include "freetype_face.h"

#include <string>

struct Colour
{
    float r, g, b;
};

// One font file at one pixel size, drawing ASCII text into a canvas.
class TextFont
{
public:
    TextFont(const std::string& fileName, int pixelSize);

    int width(const std::string& text) const;
    // The text's baseline at y, starting at x.
    void draw(Canvas& canvas, const std::string& text, int x, int y, Colour colour) const;
    // Centred on the column x.
    void drawCentred(Canvas& canvas, const std::string& text, int x, int y, Colour colour) const;

private:
    FreeTypeFace mFace;
};

#endif
