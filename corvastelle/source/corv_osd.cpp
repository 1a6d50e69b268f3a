/*
 * Lays out the playback bar as coloured rectangles in coordinates from -1 to 1, without drawing
 * them. Both markers and the outline take their height from barCentre, so they move together when
 * the location changes.
 */
#include "corv_osd.h"

namespace kestrune
{
namespace corvastelle
{
namespace
{
const float kBarLeft = -0.98f;
const float kBarRight = 0.98f;
const float kBarOffset = 0.93137258f;
const float kBarHalfHeight = 0.03f;
const float kMarkerWidth = 0.005f;
const float kMarkerHalfHeight = 0.028f;

float barCentre(int pLocation)
{
    // Location 0 puts the bar at the top (y about 0.93), 1 in the middle and 2 at the bottom.
    return static_cast<float>(pLocation - 1) * -kBarOffset;
}

OsdQuad marker(int pLocation, float pTime, float pSongLength, const mathbase::Vector4f& pColor)
{
    // The time's share of the song becomes a share of the bar: 125 s of 500 gives -0.98 + 1.96 *
    // 0.25 = -0.49.
    const float x = kBarLeft + (kBarRight - kBarLeft) * pTime / pSongLength;
    const float y = barCentre(pLocation);
    return {mathbase::Box2(x, y - kMarkerHalfHeight, x + kMarkerWidth, y + kMarkerHalfHeight), pColor};
}
}

mathbase::Box2 osdOutline(int pLocation)
{
    const float y = barCentre(pLocation);
    return mathbase::Box2(kBarLeft, y - kBarHalfHeight, kBarRight, y + kBarHalfHeight);
}

mathbase::Vector4f osdOutlineColor()
{
    return mathbase::Vector4f(0.0f, 0.0f, 0.0f, 1.0f);
}

std::vector<OsdQuad> osdQuads(int pLocation, float pStartTime, float pCurrentTime, float pSongLength)
{
    // The order is back to front: backdrop, green start marker, then the white current time, which
    // covers the green where they meet.
    return {
        {osdOutline(pLocation), mathbase::Vector4f(0.0f, 0.0f, 0.0f, 0.6f)},
        marker(pLocation, pStartTime, pSongLength, mathbase::Vector4f(0.0f, 1.0f, 0.0f, 0.6f)),
        marker(pLocation, pCurrentTime, pSongLength, mathbase::Vector4f(1.0f, 1.0f, 1.0f, 0.8f)),
    };
}
}
}
