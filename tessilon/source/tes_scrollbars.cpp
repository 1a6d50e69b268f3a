/*
 * Shows its children through a frame that two bars scroll, with a corner grip that resizes the
 * surrounding window. The children live in the inner frame, to which the add and delete calls are
 * passed on. Presses, drags and the wheel change mScrollPosition, the handles' distance along
 * their tracks in pixels. buildScrollbars has to follow such a change: it clamps the position,
 * places the handles and turns the position into the frame's content offset. The tracks must be
 * laid out before that, as the travel is derived from them.
 */
#include "tes_scrollbars.h"

#include <algorithm>
#include <cmath>

#include "dis_event.h"
#include "tes_render.h"
#include "xml_tag.h"

namespace kestrune
{
namespace tessilon
{
using mathbase::Vector2f;
using mathbase::Vector4f;

namespace
{
// The outer max decides when the travel is negative, as on a track shorter than its handle:
// position 40 with travel -5 gives min(40, -5) = -5 and then 0.
float clampTravel(float pPosition, float pTravel)
{
    return std::max(0.0f, std::min(std::max(0.0f, pPosition), pTravel));
}

// A position as a fraction of its travel, 0 when there is no travel.
float fraction(float pPosition, float pTravel)
{
    return pTravel > 0.0f ? pPosition / pTravel : 0.0f;
}

Area shrink(const Area& pBox, float pBy)
{
    return Area(pBox.mMin + Vector2f(pBy, pBy), pBox.mMax - Vector2f(pBy, pBy));
}
}

ScrollbarsFrame::ScrollbarsFrame()
{
    mType = mId = "scrollbarsframe";
}

Control* ScrollbarsFrame::clone()
{
    return new ScrollbarsFrame();
}

Scrollbars::Scrollbars()
    : mVertical(true),
      mHorisontal(true),
      mBarWidth(12.0f),
      mBarLength(30.0f),
      mVerticalDown(false),
      mHorisontalDown(false),
      mResize(false),
      mFrame(new ScrollbarsFrame()),
      mVerticalBarHighlight(false),
      mHorisontalBarHighlight(false)
{
    mType = mId = "scrollbars";
    mMaximized = true;
    // The base version is named because this class's own addControl hands children to mFrame,
    // which would make the frame a child of itself.
    Control::addControl(mFrame, -1);
    mStyle.mBack.mBorder1 = mStyle.mBack.mBorder2 = Vector4f(0.0f, 0.0f, 0.0f, 1.0f);
    mStyle.mBack.mColor1 = Vector4f(0.0f, 0.0f, 0.0f, 1.0f);
    mStyle.mBack.mColor2 = Vector4f(0.2f, 0.2f, 0.2f, 1.0f);
    mStyle.mBack.mPushed2 = Vector4f(1.0f, 1.0f, 1.0f, 1.0f);
    mStyle.mCaption.mColor1 = mStyle.mCaption.mColor2 = Vector4f(1.0f, 1.0f, 1.0f, 1.0f);
    mStyle.mCaption.mPushed1 = mStyle.mCaption.mPushed2 = Vector4f(1.0f, 1.0f, 1.0f, 0.71f);
    // Derived from mPushed1, so it has to follow the line that sets it: an alpha of 0.71 becomes
    // 0.568.
    mStyle.mCaption.mHighlight1 = mStyle.mCaption.mHighlight2 = mStyle.mCaption.mPushed1 * 0.8f;
}

Control* Scrollbars::clone()
{
    return new Scrollbars();
}

void Scrollbars::load(xml::IteratorConst& pTag)
{
    Control::load(pTag);
    const std::string direction = pTag->getValue("direction");
    // Naming one direction switches the other bar off; any other value leaves both bars as they
    // were.
    if (direction == "horisontal")
    {
        mVertical = false;
    }
    else if (direction == "vertical")
    {
        mHorisontal = false;
    }
}

// Intersects the world box with that of every ancestor, then moves the result into the container's
// own frame. Its mMax is therefore the visible extent counted from the container's own corner,
// which is what setArea needs.
Area Scrollbars::shownArea()
{
    const Area world = getAreaWorld();
    Area shown = world;
    for (Control* ancestor = mParent; ancestor; ancestor = ancestor->getParent())
    {
        shown.setIntersect(ancestor->getAreaWorld());
    }
    return shown - world.mMin;
}

void Scrollbars::setArea()
{
    Control::setArea();
    const Area own = getArea();
    // Cut off at its right or bottom by an ancestor, the container lays itself out as if it ended
    // there: the bars stay in sight wherever it scrolled to, and all of the content can be reached.
    const Area shown = shownArea();
    const bool showsAny = shown.getWidth() > 0.0f && shown.getHeight() > 0.0f;
    const float w = showsAny ? std::min(own.getWidth(), shown.mMax.x) : own.getWidth();
    const float h = showsAny ? std::min(own.getHeight(), shown.mMax.y) : own.getHeight();
    const float bar = mBarWidth;
    // Both tracks stop one bar width short of the corner, even when the other bar is off. A box of
    // 200 by 100 with 12-pixel bars gets a vertical track from x 188 to 200 and y 0 to 88, so
    // travelY is 88 - 30 = 58. A switched-off bar still gets an area, which keeps its travel
    // defined for scale.
    mVerticalArea = mVertical ? Area(w - bar, 0.0f, w, h - bar) : Area(0.0f, 0.0f, w, h - bar);
    mHorisontalArea = mHorisontal ? Area(0.0f, h - bar, w - bar, h) : Area(0.0f, 0.0f, w - bar, h);
    mFillerArea = (mVertical || mHorisontal) ? Area(w - bar, h - bar, w, h) : Area();
    buildScrollbars();
    mFrame->setArea(Area(0.0f, 0.0f, mVertical ? w - bar : w, mHorisontal ? h - bar : h));
}

float Scrollbars::travelX() const
{
    return mHorisontalArea.getWidth() - mBarLength;
}

float Scrollbars::travelY() const
{
    return mVerticalArea.getHeight() - mBarLength;
}

// Maps the handle's share of its travel to the same share of the content that does not fit. With
// travel 58, position 29, content 300 high and a frame of 88, the overflow is 212 and the offset
// 106. Truncation keeps the content on whole pixels.
void Scrollbars::buildScrollbars()
{
    if (mVertical)
    {
        mScrollPosition.y = clampTravel(mScrollPosition.y, travelY());
        const float top = mVerticalArea.mMin.y + mScrollPosition.y;
        mVerticalBarArea = Area(mVerticalArea.mMin.x, top, mVerticalArea.mMax.x, top + mBarLength);
    }
    if (mHorisontal)
    {
        mScrollPosition.x = clampTravel(mScrollPosition.x, travelX());
        const float left = mHorisontalArea.mMin.x + mScrollPosition.x;
        mHorisontalBarArea = Area(left, mHorisontalArea.mMin.y, left + mBarLength, mHorisontalArea.mMax.y);
    }
    const Area occupied = mFrame->getOccupiedArea();
    const Area frame = mFrame->getArea();
    const float overX = std::max(0.0f, occupied.getWidth() - frame.getWidth());
    const float overY = std::max(0.0f, occupied.getHeight() - frame.getHeight());
    // A track no longer than its handle has no travel: the content then stays at its start.
    const float offsetX = std::trunc(fraction(mScrollPosition.x, travelX()) * overX);
    const float offsetY = std::trunc(fraction(mScrollPosition.y, travelY()) * overY);
    const Vector2f offset(offsetX, offsetY);
    // Laying the children out again is limited to a real change of offset, since this runs on
    // every drag step and layout.
    if (offset != mFrame->getOffset())
    {
        mFrame->setOffset(offset);
        // What a nested scroll area shows moved with the content: it places its bars anew.
        mFrame->setArea();
    }
}

// The requested position is ignored: children are appended to the frame.
void Scrollbars::addControl(Control* pControl, int32)
{
    mFrame->addControl(pControl, -1);
}

// The index counts the frame's children, so the frame itself cannot be removed this way.
void Scrollbars::deleteControl(uint32 pIndex)
{
    mFrame->deleteControl(pIndex);
}

void Scrollbars::deleteControls()
{
    mFrame->deleteControls();
}

// A drag goes on when the pointer leaves the box, where the base test alone could turn the event
// down.
bool Scrollbars::acceptEvents(Event& pEvent)
{
    return Control::acceptEvents(pEvent) || isDragged();
}

// Handle pixels per content pixel, used to size click and wheel steps. Travel 58 over content 300
// gives 0.193, so a step of 50 moves the handle 9.67 pixels and the content 35 of its 212 hidden
// ones. Empty content would divide by zero and gets the bare travel instead.
Vector2f Scrollbars::scale()
{
    const Area occupied = mFrame->getOccupiedArea();
    const float width = occupied.getWidth();
    const float height = occupied.getHeight();
    return Vector2f(width > 0.0f ? travelX() / width : travelX(), height > 0.0f ? travelY() / height : travelY());
}

void Scrollbars::press(const Vector2f& pLocal, const Event& pEvent)
{
    const Vector2f k = scale();
    if (mVertical && mVerticalArea.isInside(pLocal))
    {
        if (mVerticalBarArea.isInside(pLocal))
        {
            mVerticalDown = true;
        }
        else
        {
            // The pointer is on the track but off the handle, so not being past the handle's end
            // means it is before its start. The step goes toward the pointer.
            mScrollPosition.y += (pLocal.y >= mVerticalBarArea.mMax.y ? 1.0f : -1.0f) * 50.0f * k.y;
            buildScrollbars();
            sendAction(ACTION_SCROLL_CHANGED, nullptr);
        }
    }
    if (mHorisontal && mHorisontalArea.isInside(pLocal))
    {
        if (mHorisontalBarArea.isInside(pLocal))
        {
            mHorisontalDown = true;
        }
        else
        {
            mScrollPosition.x += (pLocal.x >= mHorisontalBarArea.mMax.x ? 1.0f : -1.0f) * 50.0f * k.x;
            buildScrollbars();
            sendAction(ACTION_SCROLL_CHANGED, nullptr);
        }
    }
    // The grip resizes the window around the container: without one there is nothing to resize.
    Control* window = mParent ? mParent->getParent() : nullptr;
    if (mFillerArea.isInside(pLocal) && window)
    {
        mResize = true;
        // The scroll state is kept as fractions because the travel changes while the window is
        // resized; resizeWindow turns them back into pixels.
        mResizePercent = Vector2f(fraction(mScrollPosition.x, travelX()), fraction(mScrollPosition.y, travelY()));
        mOldAreaMax = window->getArea().mMax;
        mMousePos = pEvent.mousePosWorld;
    }
}

// Scrolls sideways with ctrl held, else vertically. False means that the bar for that direction is
// off and nothing changed, so handleEvent leaves the event untaken.
bool Scrollbars::wheel(const Event& pEvent)
{
    const Vector2f k = scale();
    if (pEvent.ctrl())
    {
        if (!mHorisontal)
        {
            return false;
        }
        mScrollPosition.x += -50.0f * pEvent.mouseDeltaWheel * k.x;
    }
    else
    {
        if (!mVertical)
        {
            return false;
        }
        mScrollPosition.y += -50.0f * pEvent.mouseDeltaWheel * k.y;
    }
    buildScrollbars();
    sendAction(ACTION_SCROLL_CHANGED, nullptr);
    return true;
}

// Needs a parent and a grandparent, which move checks. The new corner comes from the whole
// distance since the press, not from summed steps, so hitting the 80-pixel minimum loses nothing.
// With an old right edge of 400, a pointer gone from 395 to 100 and a left edge of 50, the result
// is 105, raised to 130.
void Scrollbars::resizeWindow(const Event& pEvent)
{
    Control* window = mParent->getParent();
    const Area current = window->getArea();
    Vector2f maximum = mOldAreaMax + pEvent.mousePosWorld - mMousePos;
    maximum.x = std::max(maximum.x, current.mMin.x + 80.0f);
    maximum.y = std::max(maximum.y, current.mMin.y + 80.0f);
    window->setArea(Area(current.mMin, maximum));
    mScrollPosition = Vector2f(travelX() * mResizePercent.x, travelY() * mResizePercent.y);
    buildScrollbars();
    sendAction(ACTION_WINDOW_RESIZE, nullptr);
}

void Scrollbars::move(const Vector2f& pLocal, const Event& pEvent)
{
    mVerticalBarHighlight = mVerticalBarArea.isInside(pLocal);
    mHorisontalBarHighlight = mHorisontalBarArea.isInside(pLocal);
    if (mVerticalDown)
    {
        // buildScrollbars clamps after each step, so movement beyond the track's end is dropped,
        // not saved up for the way back.
        mScrollPosition.y -= pEvent.mouseDelta.y;
        buildScrollbars();
        sendAction(ACTION_SCROLL_CHANGED, nullptr);
    }
    if (mHorisontalDown)
    {
        mScrollPosition.x -= pEvent.mouseDelta.x;
        buildScrollbars();
        sendAction(ACTION_SCROLL_CHANGED, nullptr);
    }
    // The press accepted any grandparent as the window; the resize itself also asks for a parent
    // of type windowframe.
    if (mResize && mParent && mParent->getType() == "windowframe" && mParent->getParent())
    {
        resizeWindow(pEvent);
    }
}

int Scrollbars::handleEvent(Event& pEvent)
{
    // Read in the container's own frame: after the routing the position may be a child's.
    const Vector2f local = pEvent.mousePos - getArea().mMin;
    // Children go first. A result of 1 for the wheel means one of them used it, so a nested scroll
    // area scrolls before this one does.
    int result = Control::handleEvent(pEvent);
    if (pEvent.type == "mousedown" && pEvent.button == display::MOUSE_LEFT)
    {
        press(local, pEvent);
    }
    else if (pEvent.type == "mouseup")
    {
        if (mVerticalDown || mHorisontalDown)
        {
            sendAction(ACTION_SCROLL_CHANGED, nullptr);
        }
        // Releasing any button ends all drags.
        mVerticalDown = mHorisontalDown = mResize = false;
    }
    else if (pEvent.type == "mousewheel" && result != 1)
    {
        if (wheel(pEvent))
        {
            result = 1;
        }
    }
    else if (pEvent.type == "mousemove")
    {
        move(local, pEvent);
    }
    return result;
}

// Paints three nested boxes: border, track one pixel inside it, handle two pixels inside its own
// area. The areas are in the container's frame, hence pOrigin. Dragging outranks hovering in the
// choice of colour.
void Scrollbars::drawBar(const Area& pTrack, const Area& pHandle, bool pDragged, bool pHighlight, int pDirection,
                         const Vector2f& pOrigin)
{
    Render& render = getRender();
    render.setColor(mStyle.mBack.mBorder1, mStyle.mBack.mBorder2);
    render.drawBox(pTrack + pOrigin, pDirection);
    render.setColor(mStyle.mBack.mColor1, mStyle.mBack.mColor2);
    render.drawBox(shrink(pTrack, 1.0f) + pOrigin, pDirection);
    if (pDragged)
    {
        render.setColor(mStyle.mCaption.mPushed1, mStyle.mCaption.mPushed2);
    }
    else if (pHighlight)
    {
        render.setColor(mStyle.mCaption.mHighlight1, mStyle.mCaption.mHighlight2);
    }
    else
    {
        render.setColor(mStyle.mCaption.mColor1, mStyle.mCaption.mColor2);
    }
    render.drawBox(shrink(pHandle, 2.0f) + pOrigin, pDirection);
}

void Scrollbars::draw(Area pLocal, Area pParent, Area pClip)
{
    const Vector2f origin = pLocal.mMin;
    if (mVertical)
    {
        drawBar(mVerticalArea, mVerticalBarArea, mVerticalDown, mVerticalBarHighlight, 0, origin);
    }
    if (mHorisontal)
    {
        drawBar(mHorisontalArea, mHorisontalBarArea, mHorisontalDown, mHorisontalBarHighlight, 1, origin);
    }
    if (mVertical || mHorisontal)
    {
        Render& render = getRender();
        render.setColor(mStyle.mBack.mBorder1, mStyle.mBack.mBorder2);
        render.drawBox(mFillerArea + origin, 0);
        if (mResize)
        {
            render.setColor(mStyle.mCaption.mPushed1, mStyle.mCaption.mPushed2);
        }
        else
        {
            render.setColor(mStyle.mBack.mColor2, mStyle.mBack.mColor2);
        }
        render.drawBox(shrink(mFillerArea, 1.0f) + origin, 0);
    }
    // The children are drawn last, over the bars' boxes.
    Control::draw(pLocal, pParent, pClip);
}
}
}
