/*
 * Moves a handle along a groove and gives its place as a fraction or as a value between mMin and
 * mMax. mPercent holds that fraction, nominally 0 to 1, and is read against the render time, so
 * drawing and hit testing ask for it afresh. A mouse move over the handle sets mHighlight, and a
 * left press starts a drag only while that is set; other presses and the wheel step through
 * glideBy. Events clamp the fraction, while setPercent and setValue store it as given.
 */
#include "tes_slider.h"

#include "tes_render.h"
#include "xml_tag.h"

namespace kestrune
{
namespace tessilon
{
using mathbase::Vector2f;
using mathbase::Vector4f;

Slider::Slider()
    : mDirection(DIRECTION_VERTICAL), mClicked(false), mSize(3.0f), mHighlight(0.0f), mMin(0.0f), mMax(1.0f)
{
    mType = mId = mCaption = "slider";
    mPercent.set(0.5f, true);
    mStyle.mBack.mColor1 = Vector4f(0.31f, 0.31f, 0.31f, 1.0f);
    mStyle.mBack.mColor2 = Vector4f(0.7f, 0.7f, 0.7f, 1.0f);
    mStyle.mBack.mHighlight2 = Vector4f(1.0f, 1.0f, 1.0f, 1.0f);
    mStyle.mBack.mPushed2 = Vector4f(0.51f, 0.51f, 0.51f, 1.0f);
}

Control* Slider::clone()
{
    return new Slider();
}

// Numbers are read only when their attribute is present, so that a missing one keeps the
// constructor's default.
void Slider::load(xml::IteratorConst& pTag)
{
    Control::load(pTag);
    if (!pTag->getValue("size").empty())
    {
        mSize = pTag->getValueFloat("size");
    }
    if (!pTag->getValue("min").empty())
    {
        mMin = pTag->getValueFloat("min");
    }
    if (!pTag->getValue("max").empty())
    {
        mMax = pTag->getValueFloat("max");
    }
    if (!pTag->getValue("percent").empty())
    {
        mPercent.set(pTag->getValueFloat("percent"), true);
    }
    if (pTag->getValue("direction") == "horisontal")
    {
        mDirection = DIRECTION_HORISONTAL;
    }
}

// The drag and highlight tests let events in after the pointer has left the box; otherwise the
// release or move that clears these states could be missed.
bool Slider::acceptEvents(Event& pEvent)
{
    return Control::acceptEvents(pEvent) || mClicked || mHighlight != 0.0f;
}

float Slider::now()
{
    return getRender().getTime();
}

float Slider::along(const Vector2f& pPoint) const
{
    return mDirection == DIRECTION_HORISONTAL ? pPoint.x : pPoint.y;
}

float Slider::length(const Area& pBox) const
{
    return mDirection == DIRECTION_HORISONTAL ? pBox.getWidth() : pBox.getHeight();
}

// mSize is half the handle's length, and the travel is the box length less the whole handle. With
// a length of 106 and mSize 3, fraction 0.5 gives 50 to 56 and fraction 1 gives 100 to 106, flush
// with the end.
Area Slider::handleArea(const Area& pBox, float pPercent) const
{
    const float start = pPercent * (length(pBox) - 2.0f * mSize);
    if (mDirection == DIRECTION_HORISONTAL)
    {
        const float x = pBox.mMin.x + start;
        return Area(x, pBox.mMin.y, x + 2.0f * mSize, pBox.mMax.y);
    }
    const float y = pBox.mMin.y + start;
    return Area(pBox.mMin.x, y, pBox.mMax.x, y + 2.0f * mSize);
}

Area Slider::grooveArea(const Area& pBox) const
{
    if (mDirection == DIRECTION_HORISONTAL)
    {
        const float middle = pBox.mMin.y + pBox.getHeight() / 2.0f;
        return Area(pBox.mMin.x, middle - 1.0f, pBox.mMax.x, middle + 1.0f);
    }
    const float middle = pBox.mMin.x + pBox.getWidth() / 2.0f;
    return Area(middle - 1.0f, pBox.mMin.y, middle + 1.0f, pBox.mMax.y);
}

// pLocal is relative to the slider, hence the box at the origin. Two extra units at both ends
// along the travel make a short handle easier to hit.
bool Slider::overHandle(const Vector2f& pLocal, float pPercent)
{
    const Area own = getArea();
    const Area box(0.0f, 0.0f, own.getWidth(), own.getHeight());
    Area handle = handleArea(box, pPercent);
    if (mDirection == DIRECTION_HORISONTAL)
    {
        handle.mMin.x -= 2.0f;
        handle.mMax.x += 2.0f;
    }
    else
    {
        handle.mMin.y -= 2.0f;
        handle.mMax.y += 2.0f;
    }
    return handle.isInside(pLocal);
}

void Slider::glideBy(float pStep)
{
    mPercent.set(clampUnit(mPercent.get(now(), true) + pStep), false);
}

int Slider::handleEvent(Event& pEvent)
{
    const int result = Control::handleEvent(pEvent);
    const Area own = getArea();
    const float extent = length(own);
    const Vector2f& position = pEvent.mousePos;
    if (pEvent.type == "mousedown" && pEvent.button == display::MOUSE_LEFT && mMouseOver && !mInactive)
    {
        if (mHighlight != 0.0f)
        {
            mClicked = true;
        }
        else
        {
            const float percent = mPercent.get(now(), false);
            // With a length of 100 and the handle at 0.5, a press up to 48 steps back by 0.2 and
            // one beyond that steps forward.
            glideBy(along(position) <= percent * extent - 2.0f ? -0.2f : 0.2f);
        }
        sendAction(ACTION_SLIDER_CHANGED, nullptr);
    }
    else if (pEvent.type == "mousewheel")
    {
        // The wheel can move the handle away from a resting pointer, so the highlight is dropped
        // until the next mouse move tests it again.
        mHighlight = 0.0f;
        if (mMouseOver)
        {
            const float sign = mDirection == DIRECTION_HORISONTAL ? 1.0f : -1.0f;
            glideBy(sign * 0.1f * pEvent.mouseDeltaWheel);
        }
        sendAction(ACTION_SLIDER_CHANGED, nullptr);
        return 1;
    }
    else if (pEvent.type == "mouseup")
    {
        mClicked = false;
        mHighlight = 0.0f;
    }
    else if (pEvent.type == "mousemove")
    {
        if (mClicked)
        {
            // A zero-length slider has nowhere to go: it keeps its position.
            if (extent > 0.0f)
            {
                // The pointer is mapped over the whole length rather than the travel, which keeps
                // it on the handle: with length 100 and mSize 3, pointer 50 puts the handle at 47
                // to 53 and pointer 100 at 94 to 100.
                mPercent.set(clampUnit(along(position) / extent), true);
            }
            sendAction(ACTION_SLIDER_CHANGED, nullptr);
        }
        else
        {
            mHighlight = overHandle(position, mPercent.get(now(), false)) ? 1.0f : 0.0f;
        }
    }
    return result;
}

void Slider::draw(Area pLocal, Area pParent, Area pClip)
{
    Render& render = getRender();
    render.setColor(mStyle.mBack.mColor1, flatColor);
    render.drawBox(grooveArea(pLocal), 0);
    const Vector4f& handle = mClicked ? mStyle.mBack.mPushed2
                             : mHighlight != 0.0f ? mStyle.mBack.mHighlight2
                                                   : mStyle.mBack.mColor2;
    render.setColor(handle, flatColor);
    render.drawBox(handleArea(pLocal, mPercent.get(now(), false)), 0);
    Control::draw(pLocal, pParent, pClip);
}

void Slider::setDirection(Direction pDirection)
{
    mDirection = pDirection;
}

float Slider::getSize()
{
    return mSize;
}

void Slider::setSize(float pSize)
{
    mSize = pSize;
}

float Slider::getPercent(bool pAbsolute)
{
    return mPercent.get(now(), pAbsolute);
}

void Slider::setPercent(float pPercent, bool absolute)
{
    mPercent.set(pPercent, absolute);
}

float Slider::getMin()
{
    return mMin;
}

void Slider::setMin(float pMin)
{
    mMin = pMin;
}

float Slider::getMax()
{
    return mMax;
}

// The fraction stays as it is, so the value moves with the range: at 0.5 over 0 to 1, raising the
// maximum to 10 changes the value from 0.5 to 5.
void Slider::setMax(float pMax)
{
    mMax = pMax;
}

float Slider::getValue(bool pAbsolute)
{
    return mMin + getPercent(pAbsolute) * (mMax - mMin);
}

// Inverse of getValue: in a range of 10 to 20, the value 12.5 becomes 0.25. A value outside the
// range gives a fraction outside 0 to 1.
void Slider::setValue(float pValue, bool absolute)
{
    // An empty range maps every value to its one end rather than to a NaN percent.
    const float range = mMax - mMin;
    setPercent(range != 0.0f ? (pValue - mMin) / range : 0.0f, absolute);
}
}
}
