/*
 * Draws a movable box that hosts controls in an inner frame and offers a menu of its output
 * connectors. addControl, deleteControl and deleteControls go through to the frame, while the
 * connector lists feed rebuildContext, which refills both menus after each addition. Mouse events
 * pass to the children first and may then move the box or open the menu. BoxView is a coloured
 * background that also stores a pointer to a connector.
 */
#include "tes_box.h"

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
const Vector4f flat(0.0f, 0.0f, 0.0f, -1.0f);

std::string connectorCaption(const BoxConnector& pConnector)
{
    return pConnector.mId + " (" + pConnector.mType + ")";
}

Area shrunk(const Area& pArea, float pBy)
{
    return Area(pArea.mMin.x + pBy, pArea.mMin.y + pBy, pArea.mMax.x - pBy, pArea.mMax.y - pBy);
}
}

BoxFrame::BoxFrame()
{
    mType = mId = "boxframe";
}

Control* BoxFrame::clone()
{
    return new BoxFrame();
}

bool BoxFrame::acceptEvents(Event& pEvent)
{
    return Control::acceptEvents(pEvent);
}

// A left press enlarges the frame to fill the box, a right press while it is enlarged does the
// same for the box in its own parent, and a left release undoes both. The flags change what
// getArea answers; the stored areas stay as they were.
int BoxFrame::handleEvent(Event& pEvent)
{
    const int result = Control::handleEvent(pEvent);
    if (pEvent.type == "mousedown" && pEvent.button == display::MOUSE_LEFT)
    {
        setMaximized(true);
    }
    else if (pEvent.type == "mousedown" && pEvent.button == display::MOUSE_RIGHT && getMaximized() && mParent)
    {
        mParent->setMaximized(true);
    }
    else if (pEvent.type == "mouseup" && pEvent.button == display::MOUSE_LEFT)
    {
        setMaximized(false);
        if (mParent)
        {
            mParent->setMaximized(false);
        }
    }
    return result;
}

Box::Box() : mFrame(new BoxFrame()), mClicked(false)
{
    mType = mId = "box";
    mStyle.mBack.mColor1 = Vector4f(0.0f, 0.0f, 0.0f, 0.85f);
    mStyle.mBack.mBorder1 = Vector4f(1.0f, 1.0f, 1.0f, 1.0f);
    mStyle.mText.mColor1 = Vector4f(1.0f, 1.0f, 1.0f, 1.0f);
    // The base version must be named here: Box::addControl forwards to mFrame, so a plain call
    // would make the frame its own child.
    Control::addControl(mFrame, -1);
    const struct
    {
        bool input;
        const char* id;
        Vector4f color;
    } defaults[] = {{true, "r", Vector4f(1, 0, 0, 1)},
                    {true, "g", Vector4f(0, 1, 0, 1)},
                    {true, "b", Vector4f(0, 0, 1, 1)},
                    {false, "grayscale", Vector4f(0.6f, 0.6f, 0.6f, 1)}};
    for (const auto& connector : defaults)
    {
        // mInput and mOutput hold bare pointers that rebuildContext reads again on later
        // additions, so a connector must stay alive; these four are kept in mOwnConnectors.
        mOwnConnectors.emplace_back(new BoxConnector(connector.id, "8bit", connector.color));
        if (connector.input)
        {
            addInput(mOwnConnectors.back().get());
        }
        else
        {
            addOutput(mOwnConnectors.back().get());
        }
    }
}

Control* Box::clone()
{
    return new Box();
}

void Box::load(xml::IteratorConst& pTag)
{
    Control::load(pTag);
    mCaption = pTag->getValue("caption");
    xml::IteratorConst style = getStyle("boxframe");
    if (++style && mFrame)
    {
        mFrame->loadStyle(style);
    }
}

void Box::setArea(Area pArea)
{
    // Takes just the corner from pArea; the box is a square of side size whatever extent the
    // caller asks for. The frame is then placed in box coordinates, 100 by 100 units.
    Control::setArea(Area(pArea.mMin.x, pArea.mMin.y, pArea.mMin.x + size, pArea.mMin.y + size));
    if (mFrame)
    {
        mFrame->setArea(Area(50.0f, 60.0f, 150.0f, 160.0f));
    }
}

void Box::addControl(Control* pControl, int32 pIndex)
{
    mFrame->addControl(pControl, pIndex);
}

// pIndex counts the frame's children, so the frame itself cannot be deleted by index here.
void Box::deleteControl(uint32 pIndex)
{
    mFrame->deleteControl(pIndex);
}

void Box::deleteControls()
{
    mFrame->deleteControls();
}

void Box::addInput(BoxConnector* pConnector)
{
    mInput.push_back(pConnector);
    rebuildContext();
}

void Box::addOutput(BoxConnector* pConnector)
{
    mOutput.push_back(pConnector);
    rebuildContext();
}

// Emptying both menus before filling them avoids duplicate rows. Outputs go one level down, under
// a connect row: the default output shows there as "grayscale (8bit)".
void Box::rebuildContext()
{
    mContextInput.deleteOptions();
    mContextOutput.deleteOptions();
    for (BoxConnector* input : mInput)
    {
        mContextInput.addOption(connectorCaption(*input), input->mId);
    }
    Context* connect = mContextOutput.addOption("connect", "");
    for (BoxConnector* output : mOutput)
    {
        connect->addOption(connectorCaption(*output), output->mId);
    }
}

bool Box::acceptEvents(Event& pEvent)
{
    // While mClicked is set the box claims events even when the pointer has outrun it, so the drag
    // goes on and the release arrives.
    return Control::acceptEvents(pEvent) || mClicked;
}

int Box::handleEvent(Event& pEvent)
{
    const int result = Control::handleEvent(pEvent);
    const bool press = pEvent.type == "mousedown";
    if (press && pEvent.button == display::MOUSE_LEFT && mMouseOver)
    {
        mClicked = true;
        mClickedPos = pEvent.mousePosWorld;
        mOldPos = mArea.mMin;
    }
    else if (pEvent.type == "mouseup")
    {
        mClicked = false;
    }
    else if (pEvent.type == "mousemove" && mClicked)
    {
        // Works from the positions saved at the press, so rounding does not add up. A box at (100,
        // 100) pressed at (120, 110), with the pointer now at (150, 130), moves to (130, 120).
        setPosition(mOldPos - (mClickedPos - pEvent.mousePosWorld));
    }
    // A non-zero result means a child has used the event, so the menu stays shut.
    if (result != 0)
    {
        return result;
    }
    const bool hasConnectors = !mInput.empty() || !mOutput.empty();
    if (press && pEvent.button == display::MOUSE_RIGHT && !mFrame->getMaximized() && hasConnectors)
    {
        mContextOutput.setPosition(pEvent.mousePosWorld);
        setContext(&mContextOutput);
    }
    return result;
}

void Box::draw(Area pLocal, Area pParent, Area pClip)
{
    Render& render = getRender();
    render.setColor(mStyle.mBack.mColor1, mStyle.mBack.mColor2);
    render.drawBox(pLocal, 0);
    render.setColor(mStyle.mBack.mBorder1, flat);
    render.drawBorder(pLocal);
    render.setColor(mStyle.mCaption.mBorder1, mStyle.mCaption.mBorder2);
    // Circles inset by 15 and 16 leave a ring one unit wide in the border colours.
    render.drawCircle(shrunk(pLocal, 15.0f), -1, 0.0f);
    render.setColor(mStyle.mCaption.mColor1, mStyle.mCaption.mColor2);
    render.drawCircle(shrunk(pLocal, 16.0f), -1, 0.0f);
    render.setAlign(display::Font::ALIGN_CENTER);
    render.setColor(mStyle.mText.mColor1, flat);
    const Vector2f middle = (pLocal.mMin + pLocal.mMax) * 0.5f;
    render.drawText(mCaption, Vector2f(middle.x, middle.y - 60.0f));
    Control::draw(pLocal, pParent, pClip);
}

BoxView::BoxView() : mConnect(nullptr)
{
    mType = mId = "boxview";
    mStyle.mBack.mColor1 = mStyle.mBack.mColor2 = Vector4f(0.0f, 1.0f, 0.0f, 1.0f);
}

Control* BoxView::clone()
{
    return new BoxView();
}

void BoxView::load(xml::IteratorConst& pTag)
{
    Control::load(pTag);
}

void BoxView::draw(Area pLocal, Area pParent, Area pClip)
{
    Render& render = getRender();
    render.setColor(mStyle.mBack.mColor1, mStyle.mBack.mColor2);
    render.drawBox(pLocal, 0);
    Control::draw(pLocal, pParent, pClip);
    if (mConnect)
    {
        render.setColor(Vector4f(1.0f, 1.0f, 1.0f, 1.0f), flat);
    }
}

void BoxView::setConnect(BoxConnector* pConnect)
{
    mConnect = pConnect;
}

BoxConnector* BoxView::getConnect()
{
    return mConnect;
}
}
}
