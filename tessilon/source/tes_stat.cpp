/*
 * Plots a scrolling history of averaged values and shows the value at the pointer's height.
 * addValue collects a sum and a count, and evaluateAt turns them into one history entry, newest at
 * index 0, once mInterval has passed. The largest entry becomes the target that easeScale moves
 * the vertical scale toward on each draw. mCurrent holds the pointer's reading, with -1 for none.
 */
#include "tes_stat.h"

#include <algorithm>
#include <cstdio>

#include "dis_font.h"
#include "dis_glinclude.h"
#include "tes_render.h"

namespace kestrune
{
namespace tessilon
{
using mathbase::Vector2f;
using mathbase::Vector4f;

Stat::Stat()
    : mInterval(0.2f),
      mStartTime(0.0f),
      lTime(0.0f),
      mCurrent(-1.0f),
      mValue(historyLength, 0.0f),
      mCurrentValue(0.0f),
      mCurrentIndex(0.0f),
      mValueMax(0.0f),
      mValueMaxWannabe(0.0f)
{
    mType = mId = mCaption = "stat";
    mStyle.mBack.mColor1 = Vector4f(1.0f, 1.0f, 1.0f, 1.0f);
    mStyle.mBack.mColor2 = Vector4f(0.7f, 0.7f, 0.7f, 1.0f);
    mStyle.mBack.mHighlight1 = mStyle.mBack.mHighlight2 = Vector4f(1.0f, 1.0f, 0.0f, 1.0f);
    mStyle.mText.mColor1 = Vector4f(0.0f, 0.0f, 0.0f, 1.0f);
}

Control* Stat::clone()
{
    return new Stat();
}

void Stat::load(xml::IteratorConst& pTag)
{
    Control::load(pTag);
}

void Stat::setArea(Area pArea)
{
    Control::setArea(pArea);
}

void Stat::addValue(float pValue)
{
    mCurrentValue += pValue;
    mCurrentIndex += 1.0f;
    evaluate();
}

void Stat::setInterval(float pInterval)
{
    mInterval = pInterval;
}

void Stat::evaluate()
{
    evaluateAt(getRender().getTime());
}

void Stat::evaluateAt(float pTime)
{
    // Without new values the history stands still instead of filling up with zeros.
    if (mCurrentIndex < 1.0f)
    {
        return;
    }
    if (lTime > pTime)
    {
        mStartTime = lTime;
    }
    lTime = pTime;
    if (!(pTime > mStartTime + mInterval))
    {
        return;
    }
    mValueMaxWannabe = 0.0f;
    // Copying runs from the oldest entry down, so none is overwritten before it has moved. The
    // maximum is rebuilt from the entries that remain, which lets the scale shrink after a peak
    // drops out.
    for (size_t i = historyLength - 1; i >= 1; --i)
    {
        mValue[i] = mValue[i - 1];
        mValueMaxWannabe = std::max(mValueMaxWannabe, mValue[i]);
    }
    mValue[0] = mCurrentIndex > 0.0f ? mCurrentValue / mCurrentIndex : 0.0f;
    mValueMaxWannabe = std::max(mValueMaxWannabe, mValue[0]);
    // The start advances by one interval rather than to pTime: from 0 with an interval of 0.2, an
    // evaluation at time 1 leaves it at 0.2.
    mStartTime += mInterval;
    mCurrentValue = 0.0f;
    mCurrentIndex = 0.0f;
}

bool Stat::acceptEvents(Event& pEvent)
{
    return Control::acceptEvents(pEvent) || mCurrent > 0.0f;
}

int Stat::handleEvent(Event& pEvent)
{
    const int result = Control::handleEvent(pEvent);
    if (pEvent.type == "mousemove")
    {
        if (mMouseOver)
        {
            mMousePos = pEvent.mousePosWorld - Vector2f(0.0f, 5.0f);
            // The top edge reads mValueMax and the bottom 0: with a maximum of 50 and a height of
            // 100, y = 20 gives 40.
            mCurrent = mValueMax * (1.0f - pEvent.mousePos.y / getArea().getHeight());
        }
        else
        {
            mCurrent = -1.0f;
        }
    }
    return result;
}

// mValueMax must be above 0, which draw checks. At height 100 the maximum lies 6 units below the
// top and 0 lies at 102; older entries go left by one unit each.
Vector2f Stat::graphPoint(size_t pIndex, const Area& pLocal) const
{
    const float height = pLocal.getHeight();
    return Vector2f(pLocal.mMin.x + pLocal.getWidth() - float(pIndex),
                    pLocal.mMin.y + (height + 2.0f) - (height - 4.0f) * mValue[pIndex] / mValueMax);
}

Vector2f Stat::keepTextInside(Vector2f pPosition, const Area& pLocal, float pHalfLength, float pHalfCharHeight)
{
    pPosition.y = std::max(pPosition.y, pLocal.mMin.y + pHalfCharHeight);
    pPosition.x = std::max(pPosition.x, pLocal.mMin.x + pHalfLength);
    // Applied last, so the right limit wins when the text is wider than the box.
    pPosition.x = std::min(pPosition.x, pLocal.mMin.x + pLocal.getWidth() - pHalfLength);
    return pPosition;
}

// The scale closes 4 percent of the gap per draw, so its speed follows the frame rate: a gap of 10
// shrinks by 0.4, then by 0.384.
void Stat::easeScale()
{
    mValueMax += (mValueMaxWannabe - mValueMax) * 0.04f;
}

void Stat::draw(Area pLocal, Area, Area pClip)
{
    evaluate();
    easeScale();
    Render& render = getRender();
    render.setColor(mStyle.mBack.mColor1, mStyle.mBack.mColor2);
    render.drawBox(pClip, 0);
    glLineWidth(2.0f);
    if (mValueMax > 0.0f)
    {
        render.setColor(mStyle.mBack.mHighlight1, mStyle.mBack.mHighlight2);
        for (size_t i = 1; i < historyLength; ++i)
        {
            render.drawLine(graphPoint(i - 1, pLocal), graphPoint(i, pLocal));
        }
    }
    if (mCurrent > 0.0f)
    {
        char text[64];
        std::snprintf(text, sizeof(text), "%.2f", mCurrent);
        render.setAlign(display::Font::ALIGN_CENTER);
        const float half = render.getTextLength(text) * 0.5f;
        mMousePos = keepTextInside(mMousePos, pLocal, half, render.getCharHeight() * 0.5f);
        render.setColor(mStyle.mText.mColor1, mStyle.mText.mColor2);
        render.drawText(text, mMousePos);
    }
}
}
}
