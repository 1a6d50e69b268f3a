/*
 * Shows a column of options that works either as radio buttons with one selection or as
 * independent checkboxes. mCheckbox picks the mode: checkboxes keep their state in each option's
 * on flag, radio buttons in mSelected, and isMarked() hides the difference from draw(). Every row
 * is one character height tall, so rowAt() and indicatorArea() must use the same rowHeight() for
 * clicks to land on what is drawn. A change is announced through sendAction() after the state has
 * been updated.
 */
#include "tes_radiobutton.h"

#include <cmath>

#include "dis_font.h"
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
// Moves all four edges inwards by pBy, so width and height each shrink by twice that.
Area shrink(const Area& pBox, float pBy)
{
    return Area(pBox.mMin + Vector2f(pBy, pBy), pBox.mMax - Vector2f(pBy, pBy));
}
}

RadioButton::RadioButton() : mCheckbox(false), mSelected(none), mOptionMouseOver(-1), mOptionMouseDown(-1)
{
    mType = mId = "radiobutton";
    mStyle.mBack.mBorder1 = Vector4f(0.0f, 0.0f, 0.0f, 0.7f);
    mStyle.mBack.mBorder2 = Vector4f(0.0f, 0.0f, 0.0f, 0.9f);
    mStyle.mBack.mColor1 = Vector4f(0.9f, 0.9f, 0.9f, 1.0f);
    mStyle.mBack.mColor2 = Vector4f(0.87f, 0.87f, 0.87f, 1.0f);
    mStyle.mBack.mHighlight1 = Vector4f(0.63f, 0.63f, 0.61f, 1.0f);
    mStyle.mBack.mHighlight2 = Vector4f(0.53f, 0.53f, 0.51f, 1.0f);
    mStyle.mBack.mPushed1 = mStyle.mBack.mPushed2 = Vector4f(0.0f, 0.0f, 0.0f, 1.0f);
    mStyle.mText.mColor1 = Vector4f(1.0f, 1.0f, 1.0f, 1.0f);
    mStyle.mText.mHighlight1 = Vector4f(1.0f, 1.0f, 0.61f, 1.0f);
}

Control* RadioButton::clone()
{
    return new RadioButton();
}

void RadioButton::load(xml::IteratorConst& pTag)
{
    Control::load(pTag);
    xml::IteratorConst options = pTag.createIterator("option");
    while (++options)
    {
        // Only the exact value "true" checks an option.
        addOption(options->getValue("name"), options->getValue("checked") == "true");
    }
}

float RadioButton::rowHeight()
{
    return getRender().getCharHeight();
}

// Expects a position relative to the control's top left corner and returns -1 outside the options.
// With rows 12 high, y 30 gives 30 / 12 = 2.5 and so row 2.
int32 RadioButton::rowAt(const Vector2f& pLocal)
{
    const float height = rowHeight();
    const Area own = getArea();
    // The height is zero when the renderer has no font, and the test keeps it out of the division
    // below.
    if (height <= 0.0f || pLocal.x < 0.0f || pLocal.x >= own.getWidth() || pLocal.y < 0.0f)
    {
        return -1;
    }
    const size_t row = size_t(std::floor(pLocal.y / height));
    return row < mOption.size() ? int32(row) : -1;
}

// The indicator is a square with a margin of three pixels inside the row. For row 1 with rows 16
// high and the origin at 0, 0 it spans 3, 19 to 13, 29.
Area RadioButton::indicatorArea(const Vector2f& pOrigin, int32 pRow)
{
    const float height = rowHeight();
    const float top = pOrigin.y + float(pRow) * height;
    return Area(pOrigin.x + 3.0f, top + 3.0f, pOrigin.x + height - 3.0f, top + height - 3.0f);
}

int RadioButton::handleEvent(Event& pEvent)
{
    const int result = Control::handleEvent(pEvent);
    // The highlight is dropped on each event and set again only by a move over a row.
    mOptionMouseOver = -1;
    const int32 row = rowAt(pEvent.mousePos);
    if (row < 0)
    {
        return result;
    }
    if (pEvent.type == "mousemove")
    {
        mOptionMouseOver = row;
    }
    else if (pEvent.type == "mousedown" && pEvent.button == display::MOUSE_LEFT)
    {
        mOptionMouseDown = row;
    }
    else if (pEvent.type == "mouseup" && pEvent.button == display::MOUSE_LEFT && row == mOptionMouseDown)
    {
        // Recorded in checkbox mode as well, so getSelected() without arguments names the box that
        // was toggled last when the action is handled.
        mSelected = uint32(row);
        mOptionMouseDown = -1;
        if (mCheckbox)
        {
            BoxData& option = mOption[size_t(row)];
            option.on = !option.on;
            sendAction(option.on ? ACTION_CHECKBOX_ON : ACTION_CHECKBOX_OFF, nullptr);
        }
        else
        {
            // Sent for a click on the option that is already selected, too.
            sendAction(ACTION_RADIOBUTTON_CHANGED, nullptr);
        }
    }
    return result;
}

bool RadioButton::isMarked(size_t pIndex) const
{
    return mCheckbox ? mOption[pIndex].on : pIndex == mSelected;
}

void RadioButton::drawIndicator(const Area& pBox)
{
    Render& render = getRender();
    if (mCheckbox)
    {
        render.drawBox(pBox, 0);
    }
    else
    {
        render.drawCircle(pBox, -1, 0.0f);
    }
}

void RadioButton::draw(Area pLocal, Area, Area)
{
    Render& render = getRender();
    const float height = rowHeight();
    for (size_t i = 0; i < mOption.size(); ++i)
    {
        const bool over = int32(i) == mOptionMouseOver;
        const Area box = indicatorArea(pLocal.mMin, int32(i));
        // The indicator is built from up to three nested shapes. For a box 10 wide, the border
        // colour fills all 10, the face covers the middle 8 and the mark the middle 4.
        render.setColor(mStyle.mBack.mBorder1, mStyle.mBack.mBorder2);
        drawIndicator(box);
        if (over)
        {
            render.setColor(mStyle.mBack.mHighlight1, mStyle.mBack.mHighlight2);
        }
        else
        {
            render.setColor(mStyle.mBack.mColor1, mStyle.mBack.mColor2);
        }
        drawIndicator(shrink(box, 1.0f));
        if (isMarked(i))
        {
            render.setColor(mStyle.mBack.mPushed1, mStyle.mBack.mPushed2);
            drawIndicator(shrink(box, 3.0f));
        }
        render.setColor(over ? mStyle.mText.mHighlight1 : mStyle.mText.mColor1, flatColor);
        render.setAlign(display::Font::ALIGN_LEFT);
        const float top = pLocal.mMin.y + float(i) * height;
        render.drawText(mOption[i].name, Vector2f(pLocal.mMin.x + height, top + height / 2.0f));
    }
}

void RadioButton::setCheckbox()
{
    mCheckbox = true;
}

void RadioButton::setRadiobutton()
{
    mCheckbox = false;
}

// Gives an empty string when mSelected has no option behind it, for example after clearOptions().
std::string RadioButton::getSelected()
{
    return mSelected < mOption.size() ? mOption[mSelected].name : std::string();
}

// In checkbox mode every option with the name gets pSelected. In radio mode pSelected is not
// consulted: the last option with the name becomes the selection, and an unknown name clears it.
void RadioButton::setSelected(std::string pSelect, bool pSelected)
{
    if (mCheckbox)
    {
        for (BoxData& option : mOption)
        {
            if (option.name == pSelect)
            {
                option.on = pSelected;
            }
        }
        return;
    }
    mSelected = none;
    for (size_t i = 0; i < mOption.size(); ++i)
    {
        if (mOption[i].name == pSelect)
        {
            mSelected = uint32(i);
        }
    }
}

// Reads the on flag of the first option with this name; an unknown name counts as off.
bool RadioButton::getSelected(const std::string& pName)
{
    for (const BoxData& option : mOption)
    {
        if (option.name == pName)
        {
            return option.on;
        }
    }
    return false;
}

void RadioButton::addOption(const std::string& pName, bool pSet)
{
    mOption.push_back(BoxData{pName, pSet});
    if (pSet)
    {
        // The option must already be in mOption, because setSelected() searches there. If several
        // radio options are loaded as checked, the last one ends up selected.
        setSelected(pName, true);
    }
}

void RadioButton::clearOptions()
{
    mOption.clear();
}
}
}
