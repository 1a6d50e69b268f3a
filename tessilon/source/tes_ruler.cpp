/*
 * Draws a scale with ticks and numbers above a frame that holds the child controls, plus vertical
 * marker lines across that frame. Positions are kept in pixels from the ruler's left edge and
 * become units only when multiplied by mScale for printing. handleEvent() stores the mouse
 * position in mX, and draw() uses it for the number beside the mouse, for fading nearby labels and
 * for the mouse marker. tickPositions() supplies both ticks and labels, which keeps them aligned.
 */
#include "tes_ruler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "dis_font.h"
#include "tes_render.h"

namespace kestrune
{
namespace tessilon
{
using mathbase::Vector2f;
using mathbase::Vector4f;

namespace
{
std::string formatUnits(float pValue)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%.1f", pValue);
    return text;
}
}

// The shadows start at -1 because draw() shows only positions above zero.
Ruler::Ruler()
    : mFrame(new Frame()),
      mScale(0.1f),
      mInterval(10.0f),
      mSubIntervals(10.0f),
      mHeight(25.0f),
      mX(5.0f),
      mShadowX(-1.0f),
      mShadowX2(-1.0f)
{
    mType = mId = "ruler";
    Control::addControl(mFrame, -1);
}

Control* Ruler::clone()
{
    return new Ruler();
}

void Ruler::load(xml::IteratorConst& pTag)
{
    Control::load(pTag);
    mFrame->loadStyle(pTag);
}

void Ruler::setArea()
{
    const Area area = getArea();
    // The frame starts below the scale strip: with mHeight 25, a ruler of 200 by 100 gives it 0,
    // 25 to 200, 100.
    mFrame->setArea(Area(0.0f, mHeight, area.getWidth(), area.getHeight()));
}

void Ruler::addControl(Control* pControl, int32)
{
    mFrame->addControl(pControl, -1);
}

void Ruler::deleteControl(uint32 pIndex)
{
    mFrame->deleteControl(pIndex);
}

void Ruler::deleteControls()
{
    mFrame->deleteControls();
}

void Ruler::setScale(float pScale)
{
    mScale = pScale;
}

void Ruler::setInterval(float pInterval)
{
    mInterval = pInterval;
}

void Ruler::setSubIntervals(float pSubIntervals)
{
    mSubIntervals = pSubIntervals;
}

void Ruler::setShadow(float pShadow)
{
    mShadowX = pShadow;
}

void Ruler::setShadow2(float pShadow)
{
    mShadowX2 = pShadow;
}

int Ruler::handleEvent(Event& pEvent)
{
    // Copied first because the base handler receives the event by reference and may change the
    // position.
    const Vector2f arrived = pEvent.mousePos;
    const int result = Control::handleEvent(pEvent);
    if (pEvent.type == "mousemove")
    {
        mX = arrived.x - getArea().mMin.x;
    }
    return result;
}

// Starts at 0 and excludes pWidth, so a step of 10 over 35 pixels gives 0, 10, 20 and 30. The
// negated test below also turns away a step that is not a number.
std::vector<float> Ruler::tickPositions(float pStep, float pWidth)
{
    std::vector<float> positions;
    // Ticks closer than half a pixel cannot be told apart, and a step that is not positive
    // would never end.
    if (!(pStep >= 0.5f))
    {
        return positions;
    }
    for (float x = 0.0f; x < pWidth; x += pStep)
    {
        positions.push_back(x);
        // For a large x the step can be lost in float rounding, and the loop would then stay on
        // the same value.
        if (x + pStep == x)
        {
            break;
        }
    }
    return positions;
}

// Labels fade out near the mouse to make room for its own number at the same height. The result is
// 1 from a distance of 50 pixels, 0.5 at 40 and 0 at 30, and it turns negative closer in.
float Ruler::labelAlpha(float pMouseX, float pLabelX)
{
    return std::min(1.0f, 0.05f * std::fabs(pMouseX - pLabelX) - 1.5f);
}

// Returns the vertical middle of the text and keeps its upper edge inside the strip. With pTop 0
// and mHeight 25, a half height of 6 gives 15 - 6 = 9, while 10 would give 5 and stick out at the
// top, so 10 is returned.
float Ruler::labelY(float pTop, float pHalfCharHeight) const
{
    const float y = pTop + 0.6f * mHeight - pHalfCharHeight;
    return y - pHalfCharHeight < pTop ? pTop + pHalfCharHeight : y;
}

// pHeight is a fraction of the strip, and the ticks stand on its lower edge: 0.2 of 25 draws from
// y 20 to 25.
void Ruler::drawTicks(const Area& pLocal, float pStep, float pHeight)
{
    Render& render = getRender();
    for (float x : tickPositions(pStep, getArea().getWidth()))
    {
        render.setColor(mStyle.mBack.mInactive1, mStyle.mBack.mInactive2);
        const float left = pLocal.mMin.x + x;
        render.drawBox(Area(left - 1.0f, pLocal.mMin.y + (1.0f - pHeight) * mHeight, left + 1.0f, pLocal.mMin.y + mHeight), 0);
    }
}

// Draws a line one pixel wide from below the scale strip to the bottom of the ruler. pX is
// relative to the left edge of pWorld.
void Ruler::drawMarker(const Area& pWorld, float pX, const Vector4f& pColor1, const Vector4f& pColor2)
{
    Render& render = getRender();
    render.setColor(pColor1, pColor2);
    render.drawBox(Area(pWorld.mMin.x + pX, pWorld.mMin.y + mHeight, pWorld.mMin.x + pX + 1.0f, pWorld.mMax.y), 0);
}

void Ruler::draw(Area pLocal, Area pParent, Area pClip)
{
    Render& render = getRender();
    render.setColor(mStyle.mBack.mColor1, mStyle.mBack.mColor2);
    render.drawBox(pLocal, 0);
    drawTicks(pLocal, minorStep(), 0.2f);
    drawTicks(pLocal, majorStep(), 0.4f);

    const Area world = getAreaWorld();
    const float mouseLine = world.mMin.x + mX;
    const float halfChar = render.getCharHeight() * 0.5f;
    const float textY = labelY(pLocal.mMin.y, halfChar);
    render.setAlign(display::Font::ALIGN_CENTER);
    for (float x : tickPositions(majorStep(), getArea().getWidth()))
    {
        // The label at zero is left out, as it would be centred on the ruler's left edge.
        if (x <= 0.0f)
        {
            continue;
        }
        const float labelX = pLocal.mMin.x + x;
        Vector4f color = mStyle.mText.mColor1;
        color.w = labelAlpha(mouseLine, labelX);
        render.setColor(color, Vector4f(0.0f, 0.0f, 0.0f, -1.0f));
        // A tick at 100 pixels with a scale of 0.1 reads "10.0".
        render.drawText(formatUnits(x * mScale), Vector2f(labelX, textY));
    }
    render.setColor(mStyle.mText.mHighlight1, Vector4f(0.0f, 0.0f, 0.0f, -1.0f));
    render.drawText(formatUnits(mX * mScale), Vector2f(std::trunc(mouseLine), std::trunc(textY)));

    Control::draw(pLocal, pParent, pClip);

    // The children may have set clip areas of their own, so the ruler's is restored before the
    // markers. They are drawn last to lie over the children.
    render.setClipArea(pClip);
    if (mShadowX > 0.0f)
    {
        drawMarker(world, mShadowX, mStyle.mCaption.mHighlight1, mStyle.mCaption.mHighlight2);
    }
    if (mShadowX2 > 0.0f)
    {
        drawMarker(world, mShadowX2, mStyle.mCaption.mPushed1, mStyle.mCaption.mPushed2);
    }
    if (mMouseOver)
    {
        drawMarker(world, mX, mStyle.mBack.mHighlight1, mStyle.mBack.mHighlight2);
    }
}
}
}
