/*
 * Stacks its children in a column or row along mDirection. mControlSize holds positive sizes as
 * pixels and negative ones as shares of the space the pixels leave over. setArea first adds up
 * both kinds, then places the children one after another in mOrder, each filling the flow across
 * the direction.
 */
#include "tes_flow.h"

#include <cmath>

namespace kestrune
{
namespace tessilon
{
Flow::Flow() : mDirection(DIRECTION_VERTICAL)
{
    mType = mId = "flow";
    mStyle.mBack.mColor1 = mathbase::Vector4f(1.0f, 1.0f, 0.0f, 1.0f);
    mStyle.mBack.mColor2 = mathbase::Vector4f(1.0f, 0.0f, 0.0f, 1.0f);
}

Control* Flow::clone()
{
    return new Flow();
}

void Flow::load(xml::IteratorConst& pElement)
{
    Control::load(pElement);
    // Another value leaves the direction as it is, so one set by a style stays.
    if (pElement->getValue("direction") == "horisontal")
    {
        setDirection(DIRECTION_HORISONTAL);
    }
}

void Flow::setArea()
{
    float fixed = 0.0f;
    float shares = 0.0f;
    for (Control* child : mOrder)
    {
        const float size = getSize(child);
        if (size > 0.0f)
        {
            fixed += size;
        }
        else
        {
            shares -= size;
        }
    }
    const Area area = getArea();
    const float width = area.mMax.x - area.mMin.x;
    const float height = area.mMax.y - area.mMin.y;
    const bool vertical = mDirection == DIRECTION_VERTICAL;
    const float extent = vertical ? height : width;
    const float free = extent - fixed < 0.0f ? 0.0f : extent - fixed;

    float position = 0.0f;
    for (Control* child : mOrder)
    {
        const float entry = getSize(child);
        // With extent 100, one child of 20 pixels and two of 50 percent, free is 80 and shares
        // 100, so each gets 40. Shares cannot be zero here, because this branch needs a negative
        // entry.
        const float size = entry >= 0.0f ? entry : std::floor(-entry * free / shares + 0.5f);
        if (vertical)
        {
            child->setArea(Area(0.0f, position, width, position + size));
        }
        else
        {
            child->setArea(Area(position, 0.0f, position + size, height));
        }
        position += size;
    }
}

void Flow::addControl(Control* pControl, int32 pIndex)
{
    Control::addControl(pControl, pIndex);
    // Overwrites an earlier size, so setSize and setPercent must come after.
    mControlSize[pControl] = 10.0f;
}

void Flow::setDirection(Direction pDirection)
{
    mDirection = pDirection;
}

void Flow::setSize(Control* pControl, float pPixels)
{
    mControlSize[pControl] = pPixels;
}

void Flow::setPercent(Control* pControl, float pPercent)
{
    mControlSize[pControl] = -pPercent;
}

float Flow::getSize(Control* pControl)
{
    return mControlSize[pControl];
}
}
}
