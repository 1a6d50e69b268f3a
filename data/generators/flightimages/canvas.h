#ifndef FLIGHTIMAGES_CANVAS_H
#define FLIGHTIMAGES_CANVAS_H

#include <string>
#include <vector>

// An RGB float picture, top row first, written as 8-bit RGB PNG (values clamped to [0, 1]).
class Canvas
{
public:
    Canvas(int width, int height);

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    // Adds colour times coverage; pixels outside are ignored.
    void add(int x, int y, float r, float g, float b, float coverage);
    void fillRect(int x0, int y0, int x1, int y1, float r, float g, float b);
    // A box blur of the given radius added back on top, scaled: a soft glow around bright parts.
    void addGlow(int radius, float strength);
    void writePng(const std::string& fileName) const;

private:
    float* pixel(int x, int y) { return &mPixels[(size_t(y) * mWidth + x) * 3]; }

    int mWidth;
    int mHeight;
    std::vector<float> mPixels;
};

#endif
