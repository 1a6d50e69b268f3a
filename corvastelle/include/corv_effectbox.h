#ifndef CORV_EFFECTBOX_H
#define CORV_EFFECTBOX_H

#include "mb_box2.h"

namespace kestrune
{
namespace corvastelle
{
// The geometry of an effect's timeline box, shared by its event handling and its drawing. Areas
// are in the frame of the box's parent.
namespace effectbox
{
const float kPixelsPerSecond = 10.0f;
const float kHeaderHeight = 20.0f;
const float kHandleWidth = 10.0f;
// A box is never shorter than its header is high.
const float kMinimumLength = 20.0f;
// Shift turns a mouse movement into a tenth of it.
const float kFineFactor = 0.1f;

// The parts of the header strip under the mouse.
enum Part
{
    PART_NONE = 0,
    PART_LEFT = 1,
    PART_BODY = 2,
    PART_RIGHT = 3
};

mathbase::Box2 headerStrip(const mathbase::Box2& pBox);
// The header shrunk by 2 pixels on every side, where the handles and the name go.
mathbase::Box2 insetHeader(const mathbase::Box2& pBox);
mathbase::Box2 leftHandle(const mathbase::Box2& pBox);
mathbase::Box2 rightHandle(const mathbase::Box2& pBox);

// The hovered part for a mouse position; PART_NONE unless the mouse is over the box's header.
Part hoverPart(const mathbase::Box2& pBox, const mathbase::Vector2f& pMouse, bool pMouseOver);

// The box after dragging a part by a mouse delta (the new position is the old one minus the
// delta): edges keep the minimum length, and nothing moves left of 0.
mathbase::Box2 drag(const mathbase::Box2& pBox, int pPart, float pDeltaX, bool pFine);

// The x extent of a span of seconds, with the given vertical extent.
mathbase::Box2 spanArea(float pStart, float pEnd, float pMinY, float pMaxY);
float secondsAt(float pX);

// Centred in the box, pulled back left when the text would run past the clip box.
float nameX(const mathbase::Box2& pLocal, const mathbase::Box2& pClip, float pTextLength);
}
}
}

#endif
