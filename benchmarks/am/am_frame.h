#ifndef AM_FRAME_H
#define AM_FRAME_H

#include "am_image.h"

namespace kestrune
{
namespace bench
{
// A frame like the demo's output: a dark gradient background, soft glows, bright solid shapes
// and small stars.
am::Image representativeFrame(int pWidth, int pHeight);
}
}

#endif
