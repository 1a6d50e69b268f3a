/*
 * Paints a repeatable picture in memory, one pixel at a time, from nothing but the requested size.
 * Each pixel starts as a vertical gradient, gains the light of the glows, and is then overwritten
 * by any shape or star that covers it, so the order of the steps decides what stays on top. The
 * seed is fixed, so equal sizes give identical pixels.
 */
#include "am_frame.h"

#include <algorithm>
#include <cmath>

namespace kestrune
{
namespace bench
{
namespace
{
struct Glow
{
    float x, y, radius, r, g, b;
};

// Summed glows can exceed 255, and converting such a float to a byte directly would be undefined.
unsigned char clampByte(float pValue)
{
    return static_cast<unsigned char>(std::min(255.0f, std::max(0.0f, pValue)));
}
}

am::Image representativeFrame(int pWidth, int pHeight)
{
    am::Image image(new am::ImageObject(pWidth, pHeight, nullptr, nullptr, "frame"));
    unsigned char* pixels = image->getWriteData();
    const Glow glows[] = {{0.3f, 0.4f, 0.25f, 255, 120, 40}, {0.7f, 0.6f, 0.18f, 60, 140, 255},
                          {0.55f, 0.2f, 0.1f, 200, 255, 200}};
    unsigned seed = 12345;
    for (int y = 0; y < pHeight; ++y)
    {
        for (int x = 0; x < pWidth; ++x)
        {
            float u = float(x) / pWidth;
            float v = float(y) / pHeight;
            float r = 8 + 10 * v, g = 6 + 8 * v, b = 20 + 25 * v;
            for (const Glow& glow : glows)
            {
                // Scaling by width over height keeps glows round: at 1920x1080 a u offset of 0.09
                // becomes 0.16, measured in picture heights like dy.
                float dx = (u - glow.x) * pWidth / pHeight, dy = v - glow.y;
                // Gaussian falloff: 1 at the centre, about 0.37 at one radius, never cut off.
                float fall = std::exp(-(dx * dx + dy * dy) / (glow.radius * glow.radius));
                r += glow.r * fall;
                g += glow.g * fall;
                b += glow.b * fall;
            }
            // Hard-edged bright shapes: a ring, a bar and a disc.
            float cx = (u - 0.5f) * pWidth / pHeight, cy = v - 0.5f;
            float d = std::sqrt(cx * cx + cy * cy);
            if (d > 0.30f && d < 0.32f)
                r = g = b = 250;
            if (v > 0.82f && v < 0.86f && u > 0.1f && u < 0.6f)
            {
                r = 255;
                g = 210;
                b = 90;
            }
            float ex = (u - 0.82f) * pWidth / pHeight, ey = v - 0.25f;
            if (ex * ex + ey * ey < 0.004f)
            {
                r = 240;
                g = 60 + 100 * v;
                b = 200;
            }
            // Unsigned overflow wraps by definition, which this generator relies on. It must
            // advance for every pixel, or the stars move.
            seed = seed * 69069u + 5u;
            // With 32-bit unsigned the shift leaves 0 to 4095, and only 0, 1500 and 3000 pass:
            // about one pixel in 1365.
            if ((seed >> 20) % 1500 == 0)
                r = g = b = 255;
            unsigned char* pixel = pixels + (size_t(y) * pWidth + x) * 4;
            // Bytes are stored blue first, then green, red and an opaque alpha.
            pixel[0] = clampByte(b);
            pixel[1] = clampByte(g);
            pixel[2] = clampByte(r);
            pixel[3] = 255;
        }
    }
    return image;
}
}
}
