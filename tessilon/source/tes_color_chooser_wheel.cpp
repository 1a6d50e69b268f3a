/*
 * Shows a field of colours and lets the user pick one with the mouse. Across the width the hue
 * runs through the segments of the hues table; down the height it fades into a grey set by
 * mIntensity. colorAt holds this mapping for picks, and draw paints between the same two ends
 * column by column. mClickedPos keeps the picked point in local units, and updateColor derives
 * mCurrentColor from it on picks, drags and redraws.
 */
#include "tes_color_chooser_wheel.h"

#include <cmath>

#include "dis_glinclude.h"
#include "tes_render.h"

namespace kestrune
{
namespace tessilon
{
using mathbase::Vector2f;
using mathbase::Vector3f;
using mathbase::Vector4f;

namespace
{
// The hue at the start of each segment; each segment ends where the next starts.
const Vector3f hues[ColorChooserWheel::segmentCount + 1] = {
    {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};

Vector4f opaque(const Vector3f& pColor)
{
    return Vector4f(pColor.x, pColor.y, pColor.z, 1.0f);
}
}

ColorChooserWheel::ColorChooserWheel()
    : mIntensity(0.0f), mClickedPos(-1.0f, -1.0f), mCurrentColor(0.0f, 0.0f, 0.0f), mClicked(false)
{
    mType = mId = "colorchooserwheel";
}

Control* ColorChooserWheel::clone()
{
    return new ColorChooserWheel();
}

// Drops the fraction: with six segments over a width of 100, segments 1 and 2 start at 16 and 33.
float ColorChooserWheel::segmentStart(int pSegment, float pWidth)
{
    return std::trunc(float(pSegment) * (pWidth / float(segmentCount)));
}

// pSegment must be below segmentCount, because the entry after it is read too.
Vector3f ColorChooserWheel::segmentHue(int pSegment, float pT)
{
    return hues[pSegment] * (1.0f - pT) + hues[pSegment + 1] * pT;
}

// Returns false and leaves pColor alone when the size is not positive or the segment falls outside
// the table. With six segments, a 600 by 100 field and intensity 0, the point (150, 50) is halfway
// through segment 1: hue (0.5, 0, 1), darkened by half to (0.25, 0, 0.5).
bool ColorChooserWheel::colorAt(const Vector2f& pPosition, float pWidth, float pHeight, float pIntensity,
                                Vector3f& pColor)
{
    // Written as a negated test so that NaN sizes fail as well.
    if (!(pWidth > 0.0f && pHeight > 0.0f))
    {
        return false;
    }
    const float segmentWidth = pWidth / float(segmentCount);
    const float segment = std::trunc(pPosition.x / segmentWidth);
    if (!(segment >= 0.0f && segment < float(segmentCount)))
    {
        return false;
    }
    const int i = int(segment);
    const Vector3f hue = segmentHue(i, (pPosition.x - segmentStart(i, pWidth)) / segmentWidth);
    const float k = pPosition.y / pHeight;
    pColor = hue * (1.0f - k) + Vector3f(pIntensity, pIntensity, pIntensity) * k;
    return true;
}

void ColorChooserWheel::updateColor(float pWidth, float pHeight)
{
    colorAt(mClickedPos, pWidth, pHeight, mIntensity, mCurrentColor);
}

void ColorChooserWheel::pick(const Vector2f& pPosition)
{
    mClickedPos = pPosition;
    const Area area = getArea();
    updateColor(area.getWidth(), area.getHeight());
}

bool ColorChooserWheel::acceptEvents(Event& pEvent)
{
    return Control::acceptEvents(pEvent) || mClicked;
}

int ColorChooserWheel::handleEvent(Event& pEvent)
{
    const int result = Control::handleEvent(pEvent);
    // The base call has just made mousePos relative to this control.
    const Vector2f local = pEvent.mousePos;
    if (pEvent.type == "mousemove" && mClicked)
    {
        const Area area = getArea();
        // Outside the field the last inside point is kept, yet the action is still sent.
        if (Area(0.0f, 0.0f, area.getWidth(), area.getHeight()).isInside(local))
        {
            mClickedPos = local;
        }
        updateColor(area.getWidth(), area.getHeight());
        sendAction(ACTION_BUTTON_PRESSED, this);
    }
    else if (pEvent.type == "mousedown")
    {
        mClicked = true;
        pick(local);
        sendAction(ACTION_BUTTON_PRESSED, this);
    }
    else if (pEvent.type == "mouseup")
    {
        mClicked = false;
    }
    return result;
}

void ColorChooserWheel::draw(Area pLocal, Area, Area)
{
    Render& render = getRender();
    const float width = pLocal.getWidth();
    const float segmentWidth = width / float(segmentCount);
    const Vector4f grey(mIntensity, mIntensity, mIntensity, 1.0f);
    // The size may have changed since the pick, which puts another colour under the same point.
    updateColor(width, pLocal.getHeight());
    for (int i = 0; i < segmentCount; ++i)
    {
        const float start = pLocal.mMin.x + segmentStart(i, width);
        const float end = start + std::trunc(segmentWidth);
        for (float x = std::trunc(start); x < end; x += 1.0f)
        {
            render.setColor(opaque(segmentHue(i, (x - start) / segmentWidth)), grey);
            // Columns are two units wide but one apart, which covers gaps left by rounding: over a
            // width of 100, segment 1 ends at 32 and segment 2 starts at 33.
            render.drawBox(Area(x, pLocal.mMin.y, x + 2.0f, pLocal.mMax.y), 0);
        }
    }
    // The constructor's -1 means nothing has been picked, so no cross is drawn.
    if (mClickedPos.x < 0.0f)
    {
        return;
    }
    glLineWidth(1.0f);
    const Vector2f picked = pLocal.mMin + mClickedPos;
    render.setColor(Vector4f(1.0f, 1.0f, 1.0f, 1.0f), Vector4f(0.0f, 0.0f, 0.0f, -1.0f));
    render.drawLine(Vector2f(pLocal.mMin.x, picked.y), Vector2f(pLocal.mMax.x, picked.y));
    render.drawLine(Vector2f(picked.x, pLocal.mMin.y), Vector2f(picked.x, pLocal.mMax.y));
    render.setColor(Vector4f(0.0f, 0.0f, 0.0f, 1.0f), Vector4f(0.0f, 0.0f, 0.0f, -1.0f));
    render.drawCircle(Area(picked.x - 10.0f, picked.y - 10.0f, picked.x + 10.0f, picked.y + 10.0f), -1, 0.0f);
    render.setColor(opaque(mCurrentColor), Vector4f(0.0f, 0.0f, 0.0f, -1.0f));
    render.drawCircle(Area(picked.x - 8.0f, picked.y - 8.0f, picked.x + 8.0f, picked.y + 8.0f), -1, 0.0f);
}
}
}
