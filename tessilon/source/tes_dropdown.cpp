/*
 * Shows the selected option in a box and offers the choices in mContext, a list opened below it.
 * mCaption holds the selected text and mIndex its place in the list. A mousedown opens the list;
 * the pick comes back as a context event, whose action choose turns into the new selection before
 * it reports the change.
 */
#include "tes_dropdown.h"

#include "dis_font.h"
#include "tes_render.h"
#include "xml_tag.h"

namespace kestrune
{
namespace tessilon
{
using mathbase::Vector2f;
using mathbase::Vector4f;

Dropdown::Dropdown() : mIndex(0)
{
    mType = mId = "dropdown";
    mCaption.clear();
    mStyle.mBack.mColor1 = Vector4f(0.51f, 0.51f, 0.51f, 1.0f);
    mStyle.mBack.mColor2 = Vector4f(0.7f, 0.7f, 0.7f, 1.0f);
    mStyle.mText.mColor1 = Vector4f(0.0f, 0.0f, 0.0f, 1.0f);
}

Control* Dropdown::clone()
{
    return new Dropdown();
}

void Dropdown::load(xml::IteratorConst& pTag)
{
    Control::load(pTag);
    xml::IteratorConst options = pTag.createIterator("option");
    while (++options)
    {
        // Clearing the caption makes addOption select this option. The attribute only has to be
        // present, whatever its value, and the last such option wins; with none, the first option
        // added to an empty dropdown is selected.
        if (options->hasValue("default"))
        {
            mCaption.clear();
        }
        addOption(options->getValue("name"), options->getValue("id"));
    }
}

void Dropdown::deleteOptions()
{
    mCaption.clear();
    mContext.deleteOptions();
}

void Dropdown::addOption(std::string pOption, std::string pId)
{
    mContext.addOption(pOption, pId);
    if (mCaption.empty())
    {
        mCaption = pOption;
        mIndex = mContext.setHighlight(pOption);
    }
}

void Dropdown::setOption(std::string pOption, int32 pIndex)
{
    // A negative index changes the shown text too, besides the usual case of renaming the selected
    // option.
    if (pIndex < 0 || pIndex == mIndex)
    {
        mCaption = pOption;
    }
    mContext.setOption(pOption, pIndex);
}

std::string Dropdown::getSelectedValue()
{
    return mCaption;
}

void Dropdown::setSelectedValue(std::string pValue)
{
    mCaption = pValue;
    mIndex = mContext.setHighlight(pValue);
}

std::string Dropdown::getSelectedId()
{
    // A negative index or a missing child gives an empty id.
    Control* option = mIndex >= 0 ? mContext.getChild(uint32(mIndex)) : nullptr;
    return option ? option->getId() : std::string();
}

int Dropdown::getSelectedIndex()
{
    return mIndex;
}

void Dropdown::setSelectedIndex(int pIndex)
{
    mIndex = pIndex;
}

bool Dropdown::acceptEvents(Event& pEvent)
{
    return Control::acceptEvents(pEvent);
}

void Dropdown::open()
{
    const Area world = getAreaWorld();
    mContext.setPosition(Vector2f(world.mMin.x, world.mMax.y));
    mContext.setFixedWidth(getArea().getWidth());
    setContext(&mContext);
}

void Dropdown::choose(const std::string& pAction)
{
    // Only the text up to the first dot is cut off: "list.v1.2" gives "v1.2", and text without a
    // dot is used whole.
    const size_t dot = pAction.find('.');
    const std::string value = dot == std::string::npos ? pAction : pAction.substr(dot + 1);
    // Picking the current option again sends no action.
    if (value == mCaption)
    {
        return;
    }
    for (size_t i = 0; i < mContext.getChildCount(); ++i)
    {
        if (mContext.getChild(uint32(i))->getCaption() == value)
        {
            mIndex = int(i);
        }
    }
    mCaption = value;
    mContext.setHighlight(value);
    sendAction(ACTION_DROPDOWN_CHANGED, nullptr);
}

int Dropdown::handleEvent(Event& pEvent)
{
    // Copied first, since Control::handleEvent gets the event by reference and can change the
    // position.
    const Vector2f arrived = pEvent.mousePos;
    const int result = Control::handleEvent(pEvent);
    if (pEvent.type == "mousedown" && getArea().isInside(arrived) && !mCaption.empty())
    {
        open();
    }
    else if (pEvent.type == "context")
    {
        choose(pEvent.action);
    }
    return result;
}

void Dropdown::draw(Area pLocal, Area, Area)
{
    Render& render = getRender();
    const Vector4f flat(0.0f, 0.0f, 0.0f, -1.0f);
    const float height = pLocal.getHeight();
    render.setColor(mStyle.mBack.mBorder1, mStyle.mBack.mBorder2);
    render.drawBox(pLocal, 0);
    render.setColor(mStyle.mBack.mColor1, mStyle.mBack.mColor2);
    render.drawBox(Area(pLocal.mMin.x + 1.0f, pLocal.mMin.y + 1.0f, pLocal.mMax.x - 1.0f, pLocal.mMax.y - 1.0f), 0);
    render.setColor(mStyle.mText.mColor1, flat);
    // A marker in a square at the right end: with height 20 and right edge 200 it spans 184 to
    // 196, 4 pixels clear of the edges.
    render.drawCircle(Area(pLocal.mMax.x - height + 4.0f, pLocal.mMin.y + 4.0f, pLocal.mMax.x - 4.0f, pLocal.mMax.y - 4.0f),
                      3, 0.0f);
    render.setAlign(display::Font::ALIGN_LEFT);
    render.drawText(mCaption, Vector2f(pLocal.mMin.x + 2.0f, (pLocal.mMin.y + pLocal.mMax.y) * 0.5f));
}
}
}
