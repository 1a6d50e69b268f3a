#ifndef FRAMES_STILL_STRETCH_H
#define FRAMES_STILL_STRETCH_H

#include "rgb_image.h"

#include <cstddef>
#include <string>
#include <vector>

// Whether two frames of one size differ so that a viewer sees it: enough pixels changed by
// more than the post-processing grain moves them, or some 16 x 16 patch brightened or darkened.
bool visiblyDifferent(const RgbImage& pBefore, const RgbImage& pAfter);

// A run of frames, each near-identical to the one before it.
struct StillStretch
{
    size_t first = 0;
    size_t frames = 0;
};

// Every such run of at least pMinimumFrames frames in a sequence of frame files, in order; the
// longest run when none is that long.
std::vector<StillStretch> findStillStretches(const std::vector<std::string>& pFrameFiles, size_t pMinimumFrames);

#endif
