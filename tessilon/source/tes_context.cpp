/*
 * Runs a popup menu whose rows are child Context objects; a row with children of its own opens as
 * a submenu. resize fits the box to its captions, trackMouse keeps mSelected and mExpanded as row
 * numbers or -1, and handleEvent offers events to the open submenu before acting itself. A choice
 * travels outwards through sendContextEvent, each menu adding its caption, until it reaches the
 * control that owns the outermost menu.
 */
#include "tes_context.h"

#include <algorithm>

#include "dis_display.h"
#include "dis_font.h"
#include "tes_render.h"
#include "tes_workspace.h"
#include "xml_tag.h"

namespace kestrune
{
namespace tessilon
{
using mathbase::Vector2f;
using mathbase::Vector4f;

namespace
{
const float rowHeight = 10.0f;
const Vector4f flat(0.0f, 0.0f, 0.0f, -1.0f);
}

Context::Context()
    : mBorder(5.0f),
      mUnfoldSpace(20.0f),
      mRowSpacing(5.0f),
      mFixedWidth(-1.0f),
      mSelected(-1),
      mExpanded(-1),
      mHolder(nullptr)
{
    mType = mId = mCaption = "context";
    mMaximized = false;
    mStyle.mBack.mColor1 = Vector4f(0.0f, 0.0f, 0.0f, 0.8f);
    mStyle.mBack.mColor2 = Vector4f(0.1f, 0.15f, 0.1f, 0.8f);
    mStyle.mBack.mHighlight1 = Vector4f(1.0f, 1.0f, 1.0f, 1.0f);
    mStyle.mBack.mHighlight2 = Vector4f(1.0f, 1.0f, 1.0f, 0.8f);
    mStyle.mText.mColor1 = Vector4f(1.0f, 1.0f, 1.0f, 1.0f);
    mStyle.mText.mHighlight1 = Vector4f(0.0f, 0.0f, 0.0f, 1.0f);
    mStyle.mText.mHighlight2 = Vector4f(1.0f, 1.0f, 0.7f, 1.0f);
}

Context::~Context()
{
    // The workspace must not keep pointing at a popup that is gone.
    if (mHolder)
    {
        mHolder->forgetContext(this);
    }
}

Control* Context::clone()
{
    return new Context();
}

void Context::load(xml::IteratorConst& pTag)
{
    Control::load(pTag);
    xml::IteratorConst items = pTag.createIterator("item");
    while (++items)
    {
        Context* option = addOption(items->getValue("caption"), "");
        // Loading the item as a menu in turn makes nested items into submenus.
        option->load(items);
    }
}

// Both row numbers are reset because they would point past the emptied list. Options returned
// earlier by addOption are destroyed here.
void Context::deleteOptions()
{
    deleteControls();
    mSelected = -1;
    mExpanded = -1;
    mHighlighted.clear();
}

// The menu owns the returned option. Adding at the end keeps rows in the order of the calls, since
// setFocus leaves the last child where it is.
Context* Context::addOption(std::string pText, std::string pId)
{
    Context* option = new Context();
    option->setCaption(pText);
    option->setName(pId);
    addControl(option, -1);
    return option;
}

// A negative pIndex means the selected row, or row 0 if none is selected; an index past the end
// changes nothing.
void Context::setOption(std::string pText, int32 pIndex)
{
    int32 index = pIndex;
    if (index < 0)
    {
        index = mSelected >= 0 ? mSelected : 0;
    }
    if (size_t(index) < mChild.size())
    {
        mChild[index]->setCaption(pText);
    }
}

// Finds the first row with this caption. Without a match it returns -1 and the earlier highlight
// stays.
int32 Context::setHighlight(const std::string& pHighlight)
{
    for (size_t i = 0; i < mChild.size(); ++i)
    {
        if (mChild[i]->getCaption() == pHighlight)
        {
            mHighlighted = pHighlight;
            return int32(i);
        }
    }
    return -1;
}

void Context::setFixedWidth(float pWidth)
{
    mFixedWidth = pWidth;
}

// Sizes the box and clears the selection. With the constructor's spacing, three rows need 3 * 15 -
// 5 + 10 = 50 units of height; a longest caption of 80 gives a width of 10 + 80 + 20 = 110 unless
// a fixed width is set.
void Context::resize(Vector2f pParentPos)
{
    setMaximized(false);
    Render& render = getRender();
    float longest = 0.0f;
    for (Control* option : mChild)
    {
        longest = std::max(longest, render.getTextLength(option->getCaption()));
    }
    const float count = float(mChild.size());
    const Area area = getArea();
    const float height = count * (mRowSpacing + rowHeight) - mRowSpacing + 2.0f * mBorder;
    const float width = mFixedWidth > 0.0f ? mFixedWidth : 2.0f * mBorder + longest + mUnfoldSpace;
    float top = area.mMin.y;
    float bottom = area.mMin.y + height;
    if (display::DisplayGL* display = getDisplay())
    {
        const float windowHeight = float(display->getWindowMode().height);
        // Lifts the menu just enough to end at the window's lower edge: a parent at 500 with a
        // bottom of 150 in a window 600 high moves it up by 50.
        const float excess = pParentPos.y + bottom - windowHeight;
        if (excess > 0.0f)
        {
            top -= excess;
            bottom -= excess;
        }
    }
    setArea(Area(area.mMin.x, top, area.mMin.x + width, bottom));
    mSelected = -1;
    mExpanded = -1;
}

float Context::rowTop(const Area& pBox, int32 pRow) const
{
    return pBox.mMin.y + mBorder + float(pRow) * (rowHeight + mRowSpacing);
}

// Gives -1 beside the box, in its margins and in the gaps between rows: with the top at 0, row 0
// covers 5 up to 15 and row 1 starts at 20.
int32 Context::rowAt(const Area& pBox, const Vector2f& pPoint)
{
    if (pPoint.x < pBox.mMin.x || pPoint.x >= pBox.mMax.x)
    {
        return -1;
    }
    for (size_t i = 0; i < mChild.size(); ++i)
    {
        const float top = rowTop(pBox, int32(i));
        if (top <= pPoint.y && pPoint.y < top + rowHeight)
        {
            return int32(i);
        }
    }
    return -1;
}

Context* Context::expandedMenu()
{
    // With mExpanded at -1 the cast gives a huge index, for which getChild returns null.
    Control* option = getChild(uint32(mExpanded));
    return option ? dynamic_cast<Context*>(option) : nullptr;
}

void Context::trackMouse(const Area& pBox, const Vector2f& pPoint)
{
    mSelected = rowAt(pBox, pPoint);
    // Leaving the rows does not close an open submenu, so the pointer can cross to it. Reaching
    // another row does.
    if (mSelected < 0 || mSelected == mExpanded)
    {
        return;
    }
    Context* option = dynamic_cast<Context*>(mChild[mSelected]);
    if (option == nullptr)
    {
        return;
    }
    mExpanded = -1;
    if (option->getChildCount() == 0)
    {
        return;
    }
    mExpanded = mSelected;
    option->setPosition(Vector2f(pBox.mMax.x - pBox.mMin.x + 1.0f, float(mSelected) * (rowHeight + mRowSpacing)));
    if (option->getParent() == nullptr)
    {
        option->setParent(this);
    }
    option->resize(mArea.mMin);
}

int Context::handleEvent(Event& pEvent)
{
    const Area box = getArea();
    if (pEvent.type == "mousemove")
    {
        trackMouse(box, pEvent.mousePos);
    }
    if (Context* submenu = expandedMenu())
    {
        // The row of an open submenu stays selected while the pointer is elsewhere. The submenu
        // gets a copy of the event, with the pointer relative to this menu, so pEvent stays intact
        // for the code below.
        mSelected = mExpanded;
        Event inner(pEvent);
        inner.mousePos = pEvent.mousePos - submenu->getParent()->getArea().mMin;
        const int result = submenu->handleEvent(inner);
        if (result != 0)
        {
            return result;
        }
    }
    if (pEvent.type == "mouseup" && pEvent.button == display::MOUSE_LEFT && mSelected != -1)
    {
        Event choice;
        choice.type = "context";
        choice.action = mChild[mSelected]->getCaption();
        // Closed before the choice is delivered: an owner that rebuilds or closes its menu in
        // response must find the popup already gone. Nothing of this menu is touched after.
        if (mParent)
        {
            mParent->resetContext();
        }
        sendContextEvent(choice);
        return 1;
    }
    if (pEvent.type == "mousedown" && mSelected == -1 && mParent)
    {
        mParent->resetContext();
    }
    return 0;
}

// Picking the default output of a box sends "connect.grayscale (8bit)" to the outer menu, which
// passes "context.connect.grayscale (8bit)" to the box and its listeners.
void Context::sendContextEvent(Event& pEvent)
{
    Event path(pEvent);
    path.action = mCaption + "." + pEvent.action;
    Control* owner = mParent;
    if (owner == nullptr)
    {
        return;
    }
    if (owner->getType() == "context")
    {
        if (Context* outer = dynamic_cast<Context*>(owner))
        {
            outer->sendContextEvent(path);
            return;
        }
    }
    owner->handleEvent(path);
    owner->sendContextAction(this, path.action);
}

void Context::draw(Area pLocal, Area pParent, Area pClip)
{
    drawFramedBox(pLocal);
    for (size_t i = 0; i < mChild.size(); ++i)
    {
        drawRow(int32(i), pLocal, pParent, pClip);
    }
}

void Context::drawRow(int32 pRow, const Area& pLocal, const Area& pParent, const Area& pClip)
{
    Render& render = getRender();
    Control* option = mChild[pRow];
    const float top = rowTop(pLocal, pRow);
    if (pRow == mSelected)
    {
        render.setColor(mStyle.mBack.mHighlight1, mStyle.mBack.mHighlight2);
        render.drawBox(Area(pLocal.mMin.x + mBorder, top, pLocal.mMax.x - mBorder, top + rowHeight), 0);
    }
    render.setAlign(display::Font::ALIGN_LEFT);
    const std::string caption = option->getCaption();
    Vector4f textColor = mStyle.mText.mColor1;
    if (caption == mHighlighted)
    {
        textColor = mStyle.mText.mHighlight2;
    }
    // Tested after the highlight so that selection wins when a row has both.
    if (pRow == mSelected)
    {
        textColor = mStyle.mText.mHighlight1;
    }
    render.setColor(textColor, flat);
    std::string shown = caption;
    const float room = (pLocal.mMax.x - pLocal.mMin.x) - 2.0f * mBorder;
    while (!shown.empty() && render.getTextLength(shown) > room)
    {
        shown.pop_back();
    }
    render.drawText(shown, Vector2f(pLocal.mMin.x + mBorder, top + 5.0f));
    if (option->getChildCount() == 0)
    {
        return;
    }
    render.drawText(">", Vector2f(pLocal.mMax.x - 2.0f * mBorder - render.getTextLength(">"), top + 5.0f));
    if (pRow != mExpanded)
    {
        return;
    }
    const Area own = getArea();
    // A submenu's area is relative to this menu, so this menu's world position is added before
    // drawing it.
    const Area menuBox = own + pParent.mMin;
    const Area submenuBox = option->getArea() + menuBox.mMin;
    option->draw(submenuBox, menuBox, clipArea(submenuBox, pClip));
}
}
}
