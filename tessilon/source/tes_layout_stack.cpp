/*
 * Places its children end to end along one axis and keeps their sizes. Adding or deleting a child
 * and choosing a direction all finish in recalculate(), which rewrites each child's position on
 * the stacking axis and leaves the other axis alone. draw() paints the background before the base
 * class draws, so the children appear on top.
 */
#include "tes_layout_stack.h"

#include "tes_render.h"

namespace kestrune
{
namespace tessilon
{
LayoutStack::LayoutStack() : mDirection(DIRECTION_VERTICAL)
{
    mType = mId = "layoutstack";
    mStyle.mBack.mColor1 = mathbase::Vector4f(1.0f, 1.0f, 0.0f, 0.6f);
    mStyle.mBack.mColor2 = mStyle.mBack.mColor1 * 0.8f;
}

Control* LayoutStack::clone()
{
    return new LayoutStack();
}

void LayoutStack::load(xml::IteratorConst& pElement)
{
    Control::load(pElement);
    // The value must match this spelling exactly; anything else, including no value, stacks
    // vertically.
    if (pElement->getValue("direction") == "horisontal")
    {
        setHorisontal();
    }
    else
    {
        setVertical();
    }
}

void LayoutStack::addControl(Control* pControl, int32 pIndex)
{
    Control::addControl(pControl, pIndex);
    recalculate(true);
}

void LayoutStack::deleteControl(uint32 pIndex)
{
    Control::deleteControl(pIndex);
    recalculate(true);
}

void LayoutStack::draw(Area pLocal, Area pParent, Area pClip)
{
    Render& render = getRender();
    render.setColor(mStyle.mBack.mColor1, mStyle.mBack.mColor2);
    render.drawBox(pLocal, 0);
    Control::draw(pLocal, pParent, pClip);
}

void LayoutStack::setVertical()
{
    mDirection = DIRECTION_VERTICAL;
    recalculate(true);
}

void LayoutStack::setHorisontal()
{
    mDirection = DIRECTION_HORISONTAL;
    recalculate(true);
}

// Heights of 20, 30 and 10 give the spans 0 to 20, 20 to 50 and 50 to 60. With pReverse the
// children are taken from the back of mOrder, which must then hold as many entries as mChild;
// otherwise mChild's own order is used.
void LayoutStack::recalculate(bool pReverse)
{
    const size_t count = mChild.size();
    float position = 0.0f;
    for (size_t i = 0; i < count; ++i)
    {
        Control* child = pReverse ? mOrder[count - 1 - i] : mChild[i];
        const Area area = child->getArea();
        if (mDirection == DIRECTION_VERTICAL)
        {
            const float height = area.mMax.y - area.mMin.y;
            child->setArea(Area(area.mMin.x, position, area.mMax.x, position + height));
            position += height;
        }
        else
        {
            const float width = area.mMax.x - area.mMin.x;
            child->setArea(Area(position, area.mMin.y, position + width, area.mMax.y));
            position += width;
        }
    }
}
}
}
