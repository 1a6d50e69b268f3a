/*
 * Runs a title bar that acts on its parent: dragging it moves the parent, and a double click
 * switches the parent between maximized and normal. handleEvent starts and ends the drag through
 * mClicked and calls dragParent on moves in between. draw picks its colours from the drag and from
 * whether the parent has a focused child.
 */
#include "tes_caption.h"

#include "dis_font.h"
#include "tes_render.h"

namespace kestrune
{
namespace tessilon
{
using mathbase::Vector2f;
using mathbase::Vector4f;

Caption::Caption() : mClicked(false)
{
    mType = mId = mCaption = "caption";
    mStyle.mBack.mColor1 = Vector4f(1.0f, 0.0f, 1.0f, 1.0f);
    mStyle.mBack.mColor2 = Vector4f(0.9f, 0.9f, 0.9f, 1.0f);
    mStyle.mBack.mBorder1 = mStyle.mBack.mBorder2 = Vector4f(0.0f, 0.0f, 0.0f, 1.0f);
    mStyle.mBack.mPushed1 = Vector4f(0.7f, 0.7f, 0.7f, 1.0f);
    mStyle.mBack.mPushed2 = Vector4f(0.8f, 0.8f, 0.8f, 1.0f);
    mStyle.mBack.mHighlight1 = mStyle.mBack.mHighlight2 = Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
    mStyle.mText.mColor1 = Vector4f(0.0f, 0.0f, 0.0f, 1.0f);
    mStyle.mText.mPushed1 = Vector4f(1.0f, 1.0f, 1.0f, 1.0f);
}

Control* Caption::clone()
{
    return new Caption();
}

bool Caption::acceptEvents(Event& pEvent)
{
    return Control::acceptEvents(pEvent) || mClicked;
}

// Needs a parent, which handleEvent has checked. The flag changes first because getArea depends on
// it; the layout pass and the resize action must then see the new size.
void Caption::toggleParentMaximized()
{
    mParent->setMaximized(!mParent->getMaximized());
    mParent->setArea();
    mParent->sendAction(ACTION_WINDOW_RESIZE, nullptr);
}

void Caption::dragParent(const Vector2f& pPointer)
{
    // Both points are measured from the bar, which travels with its parent, so mClickedPos stays
    // valid throughout the drag. With the parent stored at (100, 50), a press at (10, 5) and a
    // pointer at (14, 8) give (104, 53).
    const Vector2f moved = mClickedPos - pPointer;
    // The parent's stored minimum: its area with the grandparent's scroll offset put back.
    Control* grandparent = mParent->getParent();
    const Vector2f stored = mParent->getArea().mMin + (grandparent ? grandparent->getOffset() : Vector2f());
    mParent->setPosition(stored - moved);
}

int Caption::handleEvent(Event& pEvent)
{
    const int result = Control::handleEvent(pEvent);
    // A bar without a parent has nothing to move.
    if (mParent == nullptr)
    {
        return result;
    }
    const bool left = pEvent.button == display::MOUSE_LEFT;
    if (pEvent.type == "mousedown" && left && mMouseOver && !mInactive)
    {
        if (pEvent.doubleClick)
        {
            toggleParentMaximized();
        }
        else if (!mParent->getMaximized())
        {
            // A maximized parent ignores its stored position, so no drag starts then.
            mClicked = true;
            mClickedPos = pEvent.mousePos;
        }
    }
    else if (pEvent.type == "mouseup" && left)
    {
        mClicked = false;
    }
    else if (pEvent.type == "mousemove" && mClicked)
    {
        dragParent(pEvent.mousePos);
    }
    return result;
}

void Caption::draw(Area pLocal, Area pParent, Area pClip)
{
    Render& render = getRender();
    const bool focused = mParent && mParent->getFocus() != nullptr;
    if (mClicked)
    {
        render.setColor(mStyle.mBack.mHighlight1, mStyle.mBack.mHighlight2);
    }
    else if (focused)
    {
        render.setColor(mStyle.mBack.mPushed1, mStyle.mBack.mPushed2);
    }
    else
    {
        render.setColor(mStyle.mBack.mColor1, mStyle.mBack.mColor2);
    }
    render.drawBox(pLocal, 0);
    render.setColor(mStyle.mBack.mBorder1, mStyle.mBack.mBorder2);
    render.drawBorder(pLocal);
    const Area textBox(pClip.mMin + Vector2f(2.0f, 2.0f), pClip.mMax - Vector2f(2.0f, 2.0f));
    if (textBox.getWidth() > 0.0f && textBox.getHeight() > 0.0f)
    {
        render.setAlign(display::Font::ALIGN_CENTER);
        render.setColor(focused ? mStyle.mText.mPushed1 : mStyle.mText.mColor1, flatColor);
        // Keeps a long caption inside the bar; Control::draw sets a new clip for each child
        // afterwards.
        render.setClipArea(textBox);
        render.drawText(mCaption, (pLocal.mMin + pLocal.mMax) * 0.5f);
    }
    Control::draw(pLocal, pParent, pClip);
}
}
}
