/*
 * A rotary control for a value from 0 to 1, turned by dragging or by the wheel. mValue gives both
 * the value shown now and the target it moves to, depending on the flag passed to get with the
 * render time. Event handling changes mValue and sends ACTION_KNOB_CHANGED; drawing reads it
 * afresh and turns it into points through angle and polar.
 */
#include "tes_knob.h"

#include <cmath>

#include "dis_glinclude.h"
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
// The turn from value 0 to value 1: the circle less 2 radians left open at the bottom.
const float sweep = 4.2831855f;
const float halfPi = 1.5707963f;
}

Knob::Knob() : mClicked(false)
{
    mType = mId = "knob";
    mValue.set(0.5f, true);
    mStyle.mBack.mColor1 = mStyle.mBack.mColor2 = Vector4f(1.0f, 1.0f, 1.0f, 1.0f);
    mStyle.mBack.mBorder1 = mStyle.mBack.mBorder2 = Vector4f(0.0f, 0.0f, 0.0f, 1.0f);
}

Control* Knob::clone()
{
    return new Knob();
}

void Knob::load(xml::IteratorConst& pTag)
{
    Control::load(pTag);
    mValue.set(clampUnit(pTag->getValueFloat("value")), true);
}

bool Knob::acceptEvents(Event& pEvent)
{
    // While the button is held the knob keeps taking events, so a drag goes on outside its area.
    return Control::acceptEvents(pEvent) || mClicked;
}

float Knob::now()
{
    return getRender().getTime();
}

float Knob::getValue(bool pAbsolute)
{
    return mValue.get(now(), pAbsolute);
}

void Knob::setValue(float pValue, bool pAbsolute)
{
    mValue.set(clampUnit(pValue), pAbsolute);
}

// Value 0 lies at 1 radian, 0.5 at 3.1416 and 1 at 5.2832.
float Knob::angle(float pValue)
{
    return 1.0f + pValue * sweep;
}

// Angle 0 points straight down, as y grows downwards, and larger angles run clockwise, so value
// 0.5 points straight up.
Vector2f Knob::polar(const Vector2f& pCentre, float pAngle, float pRadius)
{
    return Vector2f(pCentre.x - std::sin(pAngle) * pRadius, pCentre.y + std::cos(pAngle) * pRadius);
}

int Knob::handleEvent(Event& pEvent)
{
    const int result = Control::handleEvent(pEvent);
    if (pEvent.type == "mousedown")
    {
        mClicked = true;
    }
    else if (pEvent.type == "mouseup")
    {
        mClicked = false;
    }
    else if (pEvent.type == "mousemove" && mClicked)
    {
        // mouseDelta is the previous minus the current position: right or up turns it up.
        const float value = mValue.get(now(), false) - 0.005f * pEvent.mouseDelta.x + 0.005f * pEvent.mouseDelta.y;
        // Moving 20 pixels right gives a mouseDelta.x of -20 and so adds 0.1.
        mValue.set(clampUnit(value), true);
        sendAction(ACTION_KNOB_CHANGED, nullptr);
    }
    else if (pEvent.type == "mousewheel")
    {
        // Steps start from the target, not the shown value, so quick wheel turns add up: from 0.5,
        // two steps of 1 reach 0.6.
        mValue.set(clampUnit(mValue.get(now(), true) + 0.05f * pEvent.mouseDeltaWheel), false);
        sendAction(ACTION_KNOB_CHANGED, nullptr);
        return 1;
    }
    return result;
}

void Knob::drawTicks(const Vector2f& pCentre, float pRadius)
{
    Render& render = getRender();
    render.setColor(mStyle.mBack.mColor2, flatColor);
    const float outer = pRadius - 3.0f;
    glLineWidth(0.07f * outer);
    glEnable(GL_LINE_SMOOTH);
    for (int i = 0; i < 10; ++i)
    {
        // Ten ticks have nine gaps, so dividing by 9 puts the last one on value 1.
        const float tick = 1.0f + float(i) * sweep / 9.0f;
        render.drawLine(polar(pCentre, tick, 0.8f * outer), polar(pCentre, tick, outer));
    }
}

void Knob::drawPointer(const Vector2f& pCentre, float pRadius)
{
    Render& render = getRender();
    const float value = mValue.get(now(), false);
    const float target = mValue.get(now(), true);
    // The second highlight colour shows while dragging or while the value is more than 0.01 from
    // its target.
    const bool settled = !mClicked && std::fabs(value - target) <= 0.01f;
    render.setColor(settled ? mStyle.mBack.mHighlight1 : mStyle.mBack.mHighlight2, flatColor);
    const float inner = pRadius - 2.0f;
    const float a = angle(value);
    const Vector2f tip = polar(pCentre, a, inner);
    const Vector2f left = polar(pCentre, a + halfPi, 0.051f * inner);
    const Vector2f right = polar(pCentre, a - halfPi, 0.051f * inner);
    glBegin(GL_TRIANGLES);
    glVertex2f(tip.x, tip.y);
    glVertex2f(left.x, left.y);
    glVertex2f(right.x, right.y);
    glEnd();
    render.drawLine(tip, left);
    render.drawLine(tip, right);
    const float dot = 0.08f * inner;
    render.drawCircle(Area(pCentre.x - dot, pCentre.y - dot, pCentre.x + dot, pCentre.y + dot), -1, 0.0f);
}

void Knob::draw(Area pLocal, Area pParent, Area pClip)
{
    Render& render = getRender();
    const Vector2f centre((pLocal.mMin.x + pLocal.mMax.x) * 0.5f, (pLocal.mMin.y + pLocal.mMax.y) * 0.5f);
    // Taken from the width alone, so the height does not change the size of ticks or pointer.
    const float radius = pLocal.getWidth() * 0.5f;
    render.setColor(mStyle.mBack.mColor1, flatColor);
    render.drawCircle(pLocal, -1, 0.0f);
    drawTicks(centre, radius);
    drawPointer(centre, radius);
    Control::draw(pLocal, pParent, pClip);
}
}
}
