/*
 * Draws a row of captions and opens the context menu that belongs to a pressed one. Mouse moves
 * set mMouseOverIndex through trackMouse(), and handleEvent() combines it with mClicked, which is
 * true while a menu is open, and mFirstHit, which is true until the press that opened it has been
 * released. Hit testing, menu placement and drawing all take their x from captionX(), so a change
 * of spacing there reaches all three.
 */
#include "tes_menubar.h"

#include "dis_font.h"
#include "dis_glinclude.h"
#include "tes_render.h"
#include "xml_tag.h"

namespace kestrune
{
namespace tessilon
{
using mathbase::Vector2f;
using mathbase::Vector4f;

MenuBar::MenuBar()
    : mClicked(false),
      mFirstHit(false),
      mBarOffset(5.0f),
      mBarSpacing(15.0f),
      mMouseOverIndex(-1),
      mMouseInsideIndex(false)
{
    mType = mId = mCaption = "menubar";
    mStyle.mBack.mColor1 = Vector4f(1.0f, 1.0f, 1.0f, 1.0f);
    mStyle.mBack.mColor2 = Vector4f(0.6f, 0.6f, 0.6f, 1.0f);
    mStyle.mBack.mBorder1 = Vector4f(0.1f, 0.1f, 0.1f, 0.7f);
    mStyle.mBack.mHighlight1 = Vector4f(1.0f, 1.0f, 1.0f, 1.0f);
    mStyle.mBack.mHighlight2 = Vector4f(0.4f, 0.4f, 0.4f, 1.0f);
    mStyle.mBack.mPushed1 = mStyle.mBack.mPushed2 = Vector4f(0.0f, 0.0f, 0.0f, 0.8f);
    mStyle.mText.mColor1 = Vector4f(0.0f, 0.0f, 0.0f, 1.0f);
    mStyle.mText.mHighlight1 = Vector4f(1.0f, 1.0f, 1.0f, 1.0f);
    mStyle.mText.mPushed1 = Vector4f(1.0f, 1.0f, 1.0f, 1.0f);
}

Control* MenuBar::clone()
{
    return new MenuBar();
}

void MenuBar::addItem(xml::IteratorConst& pItem)
{
    // Each entry has its own heap allocation, so the Context pointer given out by setMenuContext()
    // stays valid when mMenu grows.
    std::unique_ptr<ContextData> menu(new ContextData());
    menu->mContext.setCaption(pItem->getValue("caption"));
    menu->mContext.load(pItem);
    mMenu.push_back(std::move(menu));
}

float MenuBar::textLength(const std::string& pText)
{
    return getRender().getTextLength(pText);
}

float MenuBar::captionLength(size_t pIndex)
{
    return textLength(mMenu[pIndex]->mContext.getCaption());
}

// Sums the captions before pIndex, each followed by the spacing. With captions 40 and 30 wide, the
// first starts at 5 and the second at 5 + 40 + 15 = 60.
float MenuBar::captionX(size_t pIndex)
{
    float x = mBarOffset;
    for (size_t i = 0; i < pIndex && i < mMenu.size(); ++i)
    {
        x += captionLength(i) + mBarSpacing;
    }
    return x;
}

// Returns -1 above or below the bar and in the gaps between captions. With a first caption 40
// wide, x from 5 up to but not including 45 hits it, and 45 to 60 hits nothing.
int32 MenuBar::captionAt(const Vector2f& pPosition)
{
    if (pPosition.y < mArea.mMin.y || pPosition.y >= mArea.mMax.y)
    {
        return -1;
    }
    for (size_t i = 0; i < mMenu.size(); ++i)
    {
        const float x = captionX(i);
        if (x <= pPosition.x && pPosition.x < x + captionLength(i))
        {
            return int32(i);
        }
    }
    return -1;
}

void MenuBar::setMenuContext(Context* pContext)
{
    const float x = mMouseOverIndex < 0 ? mBarOffset : captionX(size_t(mMouseOverIndex));
    // The menu opens at the bar's lower edge: a bar 20 high with its world top at 100 gives y 120.
    const float y = (mArea.mMax.y - mArea.mMin.y) + getAreaWorld().mMin.y;
    pContext->setPosition(Vector2f(x, y));
    setContext(pContext);
}

// While a caption is highlighted the bar keeps taking events even if the base class would refuse
// them, so that a later move can clear the highlight.
bool MenuBar::acceptEvents(Event& pEvent)
{
    return Control::acceptEvents(pEvent) || mMouseOverIndex != -1;
}

void MenuBar::trackMouse(const Vector2f& pPosition)
{
    mMouseOverIndex = -1;
    mMouseInsideIndex = false;
    for (const std::unique_ptr<ContextData>& menu : mMenu)
    {
        menu->mMouseOver = false;
    }
    const int32 hit = captionAt(pPosition);
    if (hit < 0)
    {
        return;
    }
    mMouseInsideIndex = true;
    mMenu[hit]->mMouseOver = true;
    mMouseOverIndex = hit;
    // With a menu already open, moving onto another caption switches to that caption's menu
    // without a new press. Moving off the captions returns earlier and leaves the open menu as it
    // is.
    if (mClicked)
    {
        setMenuContext(&mMenu[hit]->mContext);
    }
}

int MenuBar::handleEvent(Event& pEvent)
{
    const bool leftButton = pEvent.button == display::MOUSE_LEFT;
    if (pEvent.type == "reset")
    {
        mMouseOverIndex = -1;
    }
    else if (pEvent.type == "mousemove")
    {
        trackMouse(pEvent.mousePos);
    }
    if (mMouseOverIndex != -1 || mClicked)
    {
        if (pEvent.type == "mouseup" && leftButton && mClicked)
        {
            // The release that ends the opening press keeps the menu open if it happens over a
            // caption, and only clears mFirstHit. The next release closes the menu. Pressing,
            // dragging off the captions and releasing closes it at once, because mMouseInsideIndex
            // is false by then.
            if (mFirstHit && mMouseInsideIndex)
            {
                mFirstHit = false;
            }
            else
            {
                resetContext();
                mMouseOverIndex = -1;
                mClicked = false;
            }
        }
        else if (pEvent.type == "mousedown" && leftButton)
        {
            if (mClicked)
            {
                return 0;
            }
            // The index is valid here: the outer condition needs a caption or an open menu, and
            // the open menu case has just returned.
            setMenuContext(&mMenu[mMouseOverIndex]->mContext);
            mClicked = true;
            mFirstHit = true;
        }
        // While a menu is open, events stop here and do not reach the base class. The release that
        // closes the menu does go on to it, as mClicked is false again.
        if (mClicked)
        {
            return 0;
        }
    }
    Control::handleEvent(pEvent);
    return 0;
}

void MenuBar::draw(Area pLocal, Area pParent, Area pClip)
{
    Render& render = getRender();
    // A negative alpha in the second colour makes Render::setColor() use the first colour for
    // both.
    const Vector4f flat(0.0f, 0.0f, 0.0f, -1.0f);
    render.setColor(mStyle.mBack.mColor1, mStyle.mBack.mColor2);
    render.drawBox(pLocal, 0);
    glLineWidth(1.0f);
    render.setColor(mStyle.mBack.mBorder1, flat);
    render.drawLine(Vector2f(pLocal.mMin.x, pLocal.mMax.y), Vector2f(pLocal.mMax.x, pLocal.mMax.y));
    render.setAlign(display::Font::ALIGN_LEFT);
    const float textY = (mArea.mMax.y - mArea.mMin.y) * 0.5f;
    for (size_t i = 0; i < mMenu.size(); ++i)
    {
        const float x = captionX(i);
        Vector4f textColor = mStyle.mText.mColor1;
        if (int32(i) == mMouseOverIndex)
        {
            // The box reaches two pixels past the caption on either side, so a caption at 60 that
            // is 30 wide gets 58 to 92.
            const Area box(x - 2.0f, pLocal.mMin.y, x + captionLength(i) + 2.0f, pLocal.mMax.y);
            if (mClicked)
            {
                render.setColor(mStyle.mBack.mPushed1, mStyle.mBack.mPushed2);
                textColor = mStyle.mText.mPushed1;
            }
            else
            {
                render.setColor(mStyle.mBack.mHighlight1, mStyle.mBack.mHighlight2);
                textColor = mStyle.mText.mHighlight1;
            }
            render.drawBox(box, 0);
        }
        render.setColor(textColor, flat);
        render.drawText(mMenu[i]->mContext.getCaption(), Vector2f(x, textY));
    }
    Control::draw(pLocal, pParent, pClip);
}
}
}
