#ifndef FRAMES_SHRINK_H
#define FRAMES_SHRINK_H

#include "rgb_image.h"

// Scales a picture down to pWidth x pHeight, each target pixel the mean of the source pixels
// its area covers.
RgbImage shrink(const RgbImage& pSource, int pWidth, int pHeight);

#endif
