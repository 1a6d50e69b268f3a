#ifndef CORV_OSD_H
#define CORV_OSD_H

#include "mb_box2.h"
#include "mb_vector4.h"

#include <vector>

namespace kestrune
{
namespace corvastelle
{
// One filled rectangle of the progress bar, in normalised device coordinates (y up).
struct OsdQuad
{
    mathbase::Box2 rect;
    mathbase::Vector4f color;
};

// The progress bar as drawn: the bar's fill, the start marker, then the current marker.
// Location 0 is the top, 1 the middle, 2 the bottom; markers are not clamped to the bar.
std::vector<OsdQuad> osdQuads(int pLocation, float pStartTime, float pCurrentTime, float pSongLength);

// The rectangle the bar's outline goes around.
mathbase::Box2 osdOutline(int pLocation);

// The outline's colour.
mathbase::Vector4f osdOutlineColor();
}
}

#endif
