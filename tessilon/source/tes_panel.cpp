/*
 * Draws a captioned box whose outline is broken at the top to make room for the caption. Controls
 * given to a Panel go into its inner PanelFrame, and setArea() keeps that frame inset whenever it
 * is called. draw() works from back to front: fill, outline, caption, then the base class for the
 * children.
 */
#include "tes_panel.h"

#include <cmath>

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

PanelFrame::PanelFrame()
{
    mType = mId = "panelframe";
    mStyle.mBack.mColor1 = Vector4f(1.0f, 1.0f, 1.0f, 0.2f);
    mStyle.mBack.mColor2 = Vector4f(1.0f, 1.0f, 1.0f, 0.7f);
}

Control* PanelFrame::clone()
{
    return new PanelFrame();
}

void PanelFrame::draw(Area pLocal, Area pParent, Area pClip)
{
    Render& render = getRender();
    // The factor applies to alpha too, so an alpha of 0.7 is drawn as 0.35.
    render.setColor(mStyle.mBack.mColor1 * 0.5f, mStyle.mBack.mColor2 * 0.5f);
    render.drawBox(pLocal, 0);
    Control::draw(pLocal, pParent, pClip);
}

Panel::Panel() : mFrame(new PanelFrame())
{
    mType = mId = "panel";
    mStyle.mBack.mColor1 = Vector4f(1.0f, 1.0f, 1.0f, 0.6f);
    mStyle.mBack.mColor2 = Vector4f(1.0f, 1.0f, 0.0f, 0.2f);
    mStyle.mText.mColor1 = Vector4f(1.0f, 1.0f, 1.0f, 1.0f);
    mFrame->setArea(Area(0.0f, 0.0f, 100.0f, 100.0f));
    // Panel::addControl() would add the frame to itself, so the base version is called by name.
    Control::addControl(mFrame, -1);
}

Control* Panel::clone()
{
    return new Panel();
}

void Panel::load(xml::IteratorConst& pElement)
{
    Control::load(pElement);
    mCaption = pElement->getValue("caption");
}

void Panel::setArea()
{
    const Area own = getArea();
    // The area is relative to the panel, with a deeper margin on top for the caption. A panel of
    // 200 by 100 gives the frame 6, 15 to 194, 94.
    mFrame->setArea(Area(6.0f, 15.0f, own.getWidth() - 6.0f, own.getHeight() - 6.0f));
}

void Panel::addControl(Control* pControl, int32)
{
    mFrame->addControl(pControl, -1);
}

// pIndex counts the frame's children, not the panel's own.
void Panel::deleteControl(uint32 pIndex)
{
    mFrame->deleteControl(pIndex);
}

void Panel::deleteControls()
{
    mFrame->deleteControls();
}

// The points form one open strip that starts right of the caption, runs clockwise round the box
// and ends left of it. With the left edge at 0 and a caption 40 wide, the strip starts at x 55 and
// ends at 5, which leaves five pixels free on both sides of text drawn from 10 to 50.
std::vector<Vector2f> Panel::frameLine(const Area& pLocal, float pTextTop, float pTextLength)
{
    const float x0 = std::floor(pLocal.mMin.x);
    const float x1 = std::floor(pLocal.mMax.x);
    const float y0 = std::floor(pTextTop);
    const float y1 = std::floor(pLocal.mMax.y);
    return {Vector2f(x0 + 10.0f + pTextLength + 5.0f, y0), Vector2f(x1, y0), Vector2f(x1, y1),
            Vector2f(x0, y1), Vector2f(x0, y0), Vector2f(x0 + 5.0f, y0)};
}

void Panel::draw(Area pLocal, Area pParent, Area pClip)
{
    Render& render = getRender();
    const float length = render.getTextLength(mCaption);
    const float textTop = pLocal.mMin.y + render.getCharHeight() * 0.5f;
    render.setColor(mStyle.mBack.mColor2, flatColor);
    render.drawBox(pLocal, 0);
    // The vertices below carry no colours of their own, so the outline takes the colour set here.
    // It has to follow drawBox(), which changes the current GL colour.
    render.setColor(mStyle.mBack.mColor1, flatColor);
    glLineWidth(1.0f);
    glEnable(GL_LINE_SMOOTH);
    glBegin(GL_LINE_STRIP);
    for (const Vector2f& point : frameLine(pLocal, textTop, length))
    {
        glVertex2f(point.x, point.y);
    }
    glEnd();
    render.setAlign(display::Font::ALIGN_LEFT);
    render.setColor(mStyle.mText.mColor1, flatColor);
    render.drawText(mCaption, Vector2f(pLocal.mMin.x + 10.0f, textTop));
    Control::draw(pLocal, pParent, pClip);
}
}
}
