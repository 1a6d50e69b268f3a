/*
 * Computes where an effect's box on the timeline has its header and handles, which part the mouse
 * is over, and how a drag changes the box. All functions work on values and return new ones, so
 * the caller has to store the result. spanArea and secondsAt are inverses along x, with
 * kPixelsPerSecond as the scale.
 */
#include "corv_effectbox.h"

#include <algorithm>

namespace kestrune
{
namespace corvastelle
{
namespace effectbox
{
using mathbase::Box2;

Box2 headerStrip(const Box2& pBox)
{
    return Box2(pBox.mMin.x, pBox.mMin.y, pBox.mMax.x, pBox.mMin.y + kHeaderHeight);
}

Box2 insetHeader(const Box2& pBox)
{
    Box2 inset = headerStrip(pBox);
    inset.expand(-2.0f);
    return inset;
}

Box2 leftHandle(const Box2& pBox)
{
    const Box2 inset = insetHeader(pBox);
    return Box2(inset.mMin.x + 1.0f, inset.mMin.y + 1.0f, inset.mMin.x + 9.0f, inset.mMax.y - 1.0f);
}

Box2 rightHandle(const Box2& pBox)
{
    const Box2 inset = insetHeader(pBox);
    return Box2(inset.mMax.x - 9.0f, inset.mMin.y + 1.0f, inset.mMax.x - 1.0f, inset.mMax.y - 1.0f);
}

Part hoverPart(const Box2& pBox, const mathbase::Vector2f& pMouse, bool pMouseOver)
{
    // The header's lower edge already belongs to the box's content, so a pointer exactly on it
    // gives PART_NONE.
    if (!pMouseOver || pMouse.y >= pBox.mMin.y + kHeaderHeight)
        return PART_NONE;
    const bool inHeight = pBox.mMin.y <= pMouse.y && pMouse.y < pBox.mMax.y;
    // The right handle is tested first and so wins where the two overlap on a box narrower than
    // two handle widths.
    if (inHeight && pBox.mMax.x - kHandleWidth <= pMouse.x && pMouse.x < pBox.mMax.x)
        return PART_RIGHT;
    if (inHeight && pBox.mMin.x <= pMouse.x && pMouse.x < pBox.mMin.x + kHandleWidth)
        return PART_LEFT;
    return PART_BODY;
}

Box2 drag(const Box2& pBox, int pPart, float pDeltaX, bool pFine)
{
    const float d = pFine ? pDeltaX * kFineFactor : pDeltaX;
    Box2 result = pBox;
    if (pPart == PART_LEFT)
    {
        // A positive d moves the edge left. The clamp to 0 comes last: an edge at 5 with d = 8
        // lands on 0, not on -3.
        result.mMin.x = std::max(std::min(pBox.mMin.x - d, pBox.mMax.x - kMinimumLength), 0.0f);
    }
    else if (pPart == PART_BODY)
    {
        // Limiting the shift, not the edges, keeps the length: a box from 20 to 70 with d = 30
        // moves to 0 to 50.
        const float shift = std::max(-d, -pBox.mMin.x);
        result.mMin.x = pBox.mMin.x + shift;
        result.mMax.x = pBox.mMax.x + shift;
    }
    else
    {
        result.mMax.x = std::max(pBox.mMax.x - d, pBox.mMin.x + kMinimumLength);
    }
    return result;
}

Box2 spanArea(float pStart, float pEnd, float pMinY, float pMaxY)
{
    return Box2(pStart * kPixelsPerSecond, pMinY, pEnd * kPixelsPerSecond, pMaxY);
}

float secondsAt(float pX)
{
    return pX / kPixelsPerSecond;
}

float nameX(const Box2& pLocal, const Box2& pClip, float pTextLength)
{
    const float x = (pLocal.mMin.x + pLocal.mMax.x) / 2.0f;
    // The name starts at the box's middle unless its end would pass the clip's right edge; then it
    // ends there. With x = 50, length 80 and a clip ending at 120, it starts at 40.
    return x + pTextLength > pClip.mMax.x ? pClip.mMax.x - pTextLength : x;
}
}
}
}
