#ifndef DEMO_TARGET_READBACK_H
#define DEMO_TARGET_READBACK_H

#include "common.h"
#include "dis_display.h"
#include "dis_glinclude.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace kestrune
{
namespace test
{
// Binds the shared full-size target with the display's reset state, cleared to black with
// depth 1, as a frame of the production starts.
inline void beginScene(display::DisplayGL& pDisplay, Common& pCommon)
{
    pDisplay.resetStates();
    pDisplay.setFBO(pCommon.mVaddr[0]);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// R, G, B, A of pixel (x, y) of whatever is bound, y counted from the bottom.
inline std::array<float, 4> readPixel(int pX, int pY)
{
    std::array<float, 4> rgba{};
    glReadPixels(pX, pY, 1, 1, GL_RGBA, GL_FLOAT, rgba.data());
    return rgba;
}

// R, G, B, A of every pixel of the bound target's lower left pWidth x pHeight.
inline std::vector<float> readPixels(int pWidth, int pHeight)
{
    std::vector<float> rgba(size_t(pWidth) * size_t(pHeight) * 4);
    glReadPixels(0, 0, pWidth, pHeight, GL_RGBA, GL_FLOAT, rgba.data());
    return rgba;
}

// The sum of one channel over the bound target's lower left pWidth x pHeight.
inline double channelSum(int pWidth, int pHeight, int pChannel)
{
    const std::vector<float> rgba = readPixels(pWidth, pHeight);
    double sum = 0.0;
    for (size_t i = size_t(pChannel); i < rgba.size(); i += 4)
        sum += rgba[i];
    return sum;
}

// How many channels of two readbacks of the same additive drawing differ by more than the
// rounding of the sums: each of the pLayers[i] primitives summed into channel i of a half-float
// target rounds it by up to half a unit in the last place, so another order or grouping moves
// the result by at most pLayers[i] units of the larger value. All three are of the same size.
inline int channelsBeyondBlendRounding(const std::vector<float>& pA, const std::vector<float>& pB,
                                       const std::vector<float>& pLayers)
{
    int beyond = 0;
    for (size_t i = 0; i < pA.size(); ++i)
    {
        int exponent = 0;
        std::frexp(std::max(std::fabs(pA[i]), std::fabs(pB[i])), &exponent);
        const float unitInLastPlace = std::ldexp(1.0f, exponent - 11);
        beyond += std::fabs(pA[i] - pB[i]) > pLayers[i] * unitInLastPlace ? 1 : 0;
    }
    return beyond;
}
}
}

#endif
