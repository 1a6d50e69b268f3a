/*
 * Collects light in an RGB float picture and writes it as PNG. Drawing adds to what is there, and
 * sums may pass 1, since values are clamped only in writePng. addGlow therefore blurs the full
 * brightness, and it covers only what was drawn before the call.
 */
#include "canvas.h"

#include "rgb_png.h"

#include <algorithm>

Canvas::Canvas(int width, int height) : mWidth(width), mHeight(height), mPixels(size_t(width) * height * 3, 0.0f)
{
}

void Canvas::add(int x, int y, float r, float g, float b, float coverage)
{
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return;
    float* p = pixel(x, y);
    p[0] += r * coverage;
    p[1] += g * coverage;
    p[2] += b * coverage;
}

void Canvas::fillRect(int x0, int y0, int x1, int y1, float r, float g, float b)
{
    // The right and bottom ends are exclusive, so rectangles sharing an edge do not add up there.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            add(x, y, r, g, b, 1.0f);
}

namespace
{
// One pass of a running-sum box blur along rows (step 1) or columns (step width).
void blurLine(const std::vector<float>& source, std::vector<float>& target, int start, int step, int count,
              int radius)
{
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < count; ++i)
        {
            float sum = 0.0f;
            // The window is cut off at the ends, but the divisor stays the full width, so the blur
            // darkens there: with radius 3, the first pixel of an even line of 1.0 gets 4/7. The
            // target must be a separate vector, as later pixels still need the unblurred source.
            for (int k = std::max(0, i - radius); k <= std::min(count - 1, i + radius); ++k)
                sum += source[(size_t(start) + size_t(k) * step) * 3 + c];
            target[(size_t(start) + size_t(i) * step) * 3 + c] = sum / float(2 * radius + 1);
        }
}
}

void Canvas::addGlow(int radius, float strength)
{
    std::vector<float> across(mPixels.size());
    std::vector<float> blurred(mPixels.size());
    // Rows first, then columns of that result, which equals a square box: radius 3 takes 7 + 7
    // samples a pixel instead of 49. A column starts at x and steps by the picture width.
    for (int y = 0; y < mHeight; ++y)
        blurLine(mPixels, across, y * mWidth, 1, mWidth, radius);
    for (int x = 0; x < mWidth; ++x)
        blurLine(across, blurred, x, mWidth, mHeight, radius);
    for (size_t i = 0; i < mPixels.size(); ++i)
        mPixels[i] += blurred[i] * strength;
}

void Canvas::writePng(const std::string& fileName) const
{
    writeRgbPng(fileName, mWidth, mHeight, [this](int y, unsigned char* row) {
        // Colours are clamped, then rounded: 1.7 gives 255 and 0.5 gives 128.
        for (size_t i = 0; i < size_t(mWidth) * 3; ++i)
            row[i] = static_cast<unsigned char>(std::clamp(mPixels[size_t(y) * mWidth * 3 + i], 0.0f, 1.0f) * 255.0f +
                                                0.5f);
    });
}
