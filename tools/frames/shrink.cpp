/*
 * Averages whole blocks of source pixels, with no weighting of partly covered ones.
 */
#include "shrink.h"

#include <algorithm>

RgbImage shrink(const RgbImage& pSource, int pWidth, int pHeight)
{
    RgbImage target;
    target.width = pWidth;
    target.height = pHeight;
    target.pixels.resize(size_t(pWidth) * size_t(pHeight) * 3);
    uint8_t* out = target.pixels.data();
    for (int y = 0; y < pHeight; ++y)
    {
        // Neighbouring blocks meet without gap or overlap: 5 source rows on 2 target rows give
        // rows 0-1 and 2-4.
        const int y0 = y * pSource.height / pHeight;
        // At least one row is taken even when the target is taller, so count cannot become 0.
        const int y1 = std::max(y0 + 1, (y + 1) * pSource.height / pHeight);
        for (int x = 0; x < pWidth; ++x)
        {
            const int x0 = x * pSource.width / pWidth;
            const int x1 = std::max(x0 + 1, (x + 1) * pSource.width / pWidth);
            unsigned sum[3] = {0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 3; ++c)
                        sum[c] += pSource.at(sx, sy)[c];
            const unsigned count = unsigned((y1 - y0) * (x1 - x0));
            // Adding half the count rounds to nearest: a sum of 7 over 4 pixels gives 2.
            for (int c = 0; c < 3; ++c)
                *out++ = uint8_t((sum[c] + count / 2) / count);
        }
    }
    return target;
}
