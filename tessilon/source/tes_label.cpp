/*
 * Shows a piece of text aligned inside the control's rectangle. load() and setCaption() decide the
 * text, load() also decides both alignments, and draw() passes the renderer an anchor point from
 * textPosition() along with the horizontal alignment. The two belong together: the anchor's x is
 * the left edge, centre or right edge of the area to match mAlign.
 */
#include "tes_label.h"

#include "dis_font.h"
#include "tes_render.h"
#include "xml_tag.h"

namespace kestrune
{
namespace tessilon
{
using mathbase::Vector2f;
using mathbase::Vector4f;

Label::Label() : mAlign(display::Font::ALIGN_LEFT), mVerticalAlign(VERTICAL_ALIGN_MIDDLE)
{
    mType = mId = "label";
    mStyle.mText.mColor1 = Vector4f(0.0f, 0.0f, 0.0f, 1.0f);
}

Control* Label::clone()
{
    return new Label();
}

void Label::load(xml::IteratorConst& pTag)
{
    Control::load(pTag);
    mText = pTag->getValue("text");
    const std::string align = pTag->getValue("align");
    if (align == "center" || align == "middle")
    {
        mAlign = display::Font::ALIGN_CENTER;
    }
    else if (align == "right")
    {
        mAlign = display::Font::ALIGN_RIGHT;
    }
    else
    {
        mAlign = display::Font::ALIGN_LEFT;
    }
    const std::string vertical = pTag->getValue("valign");
    if (vertical == "center" || vertical == "middle")
    {
        mVerticalAlign = VERTICAL_ALIGN_MIDDLE;
    }
    else if (vertical == "bottom")
    {
        mVerticalAlign = VERTICAL_ALIGN_BOTTOM;
    }
    else
    {
        // A missing or unknown valign means top here, although a label that never goes through
        // load() keeps the constructor's middle.
        mVerticalAlign = VERTICAL_ALIGN_TOP;
    }
}

void Label::setCaption(std::string pCaption)
{
    Control::setCaption(pCaption);
    mText = pCaption;
}

// The returned y is the vertical middle of the text, hence the half character height. For an area
// from y 20 to 60 and characters 10 high, top gives 25, middle 40 and bottom 55.
Vector2f Label::textPosition(const Area& pLocal, float pCharHeight) const
{
    Vector2f position((pLocal.mMin.x + pLocal.mMax.x) / 2.0f, (pLocal.mMin.y + pLocal.mMax.y) / 2.0f);
    if (mVerticalAlign == VERTICAL_ALIGN_TOP)
    {
        position.y = pLocal.mMin.y + pCharHeight / 2.0f;
    }
    else if (mVerticalAlign == VERTICAL_ALIGN_BOTTOM)
    {
        position.y = pLocal.mMax.y - pCharHeight / 2.0f;
    }
    if (mAlign == display::Font::ALIGN_LEFT)
    {
        position.x = pLocal.mMin.x;
    }
    else if (mAlign == display::Font::ALIGN_RIGHT)
    {
        position.x = pLocal.mMax.x;
    }
    return position;
}

void Label::draw(Area pLocal, Area, Area pClip)
{
    Render& render = getRender();
    render.setAlign(mAlign);
    render.setColor(mStyle.mText.mColor1, flatColor);
    render.setClipArea(clipArea(pLocal, pClip));
    render.drawText(mText, textPosition(pLocal, render.getCharHeight()));
}
}
}
