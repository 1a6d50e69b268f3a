/*
 * Splits a sequence of frames into runs without visible change. Each frame is compared with the
 * one just before it, not with the first of its run, and a difference starts a new run. Two tests
 * decide: many pixels changing strongly, or one patch shifting slightly as a whole.
 */
#include "still_stretch.h"

#include <cstdlib>
#include <stdexcept>

namespace
{
// The grain moves a pixel by a few levels only.
const int kPixelChange = 16;
// A star or two moving is too little to see; a few hundred pixels at 720p is not.
const int kChangedPixelsPerMillion = 200;
const int kPatch = 16;
const int kPatchChange = 2;

bool manyPixelsChanged(const RgbImage& pBefore, const RgbImage& pAfter)
{
    // For 1280 x 720 this gives 184 + 1 = 185 pixels.
    const size_t enough = size_t(pBefore.width) * size_t(pBefore.height) * kChangedPixelsPerMillion / 1000000 + 1;
    size_t changed = 0;
    for (size_t i = 0; i < pBefore.pixels.size(); i += 3)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(pBefore.pixels[i + c]) - int(pAfter.pixels[i + c])) > kPixelChange)
            {
                if (++changed >= enough)
                    return true;
                // A pixel counts once, however many of its channels changed.
                break;
            }
    return false;
}

bool somePatchChanged(const RgbImage& pBefore, const RgbImage& pAfter)
{
    // Strips at the right and bottom too narrow for a full patch are left out.
    for (int py = 0; py + kPatch <= pBefore.height; py += kPatch)
        for (int px = 0; px + kPatch <= pBefore.width; px += kPatch)
        {
            long difference[3] = {0, 0, 0};
            for (int y = py; y < py + kPatch; ++y)
                for (int x = px; x < px + kPatch; ++x)
                    for (int c = 0; c < 3; ++c)
                        difference[c] += long(pAfter.at(x, y)[c]) - long(pBefore.at(x, y)[c]);
            for (long d : difference)
                if (std::labs(d) >= long(kPatchChange) * kPatch * kPatch)
                    return true;
        }
    return false;
}
}

bool visiblyDifferent(const RgbImage& pBefore, const RgbImage& pAfter)
{
    // The tests below use the same indices in both pictures, so sizes must match first.
    if (pBefore.width != pAfter.width || pBefore.height != pAfter.height)
        return true;
    return manyPixelsChanged(pBefore, pAfter) || somePatchChanged(pBefore, pAfter);
}

std::vector<StillStretch> findStillStretches(const std::vector<std::string>& pFrameFiles, size_t pMinimumFrames)
{
    std::vector<StillStretch> found;
    StillStretch longest;
    StillStretch current;
    RgbImage previous;
    const auto close = [&]() {
        if (current.frames >= pMinimumFrames)
            found.push_back(current);
        if (current.frames > longest.frames)
            longest = current;
    };
    for (size_t i = 0; i < pFrameFiles.size(); ++i)
    {
        RgbImage frame = readPng(pFrameFiles[i]);
        if (i == 0 || visiblyDifferent(previous, frame))
        {
            if (i > 0)
                close();
            current = StillStretch{i, 1};
        }
        else
            ++current.frames;
        previous = std::move(frame);
    }
    // No change follows the last frame, so its run is closed here.
    close();
    if (found.empty())
        found.push_back(longest);
    return found;
}
