/*
 * Runs a push button that can also work as a two-state toggle. handleEvent turns left presses and
 * releases into ACTION_BUTTON_PRESSED and ACTION_BUTTON_RELEASED, keeping mClicked for a press in
 * progress and mToggleState for the lasting state. draw reads the same flags to choose colours and
 * asks faceArea for the part inside the border.
 */
#include "tes_button.h"

#include "dis_font.h"
#include "tes_render.h"
#include "xml_tag.h"

namespace kestrune
{
namespace tessilon
{
using mathbase::Vector2f;
using mathbase::Vector4f;

Button::Button() : mClicked(false), mToggleState(false), mToggle(false)
{
    mType = mId = mCaption = "button";
    mStyle.mBack.mColor1 = Vector4f(1.0f, 1.0f, 1.0f, 1.0f);
    mStyle.mBack.mColor2 = Vector4f(0.7f, 0.7f, 0.7f, 1.0f);
    mStyle.mBack.mHighlight1 = Vector4f(1.0f, 0.96f, 0.96f, 1.0f);
    mStyle.mBack.mHighlight2 = Vector4f(0.8f, 0.8f, 0.8f, 1.0f);
    mStyle.mBack.mPushed1 = Vector4f(0.873f, 0.873f, 0.873f, 1.0f);
    mStyle.mBack.mPushed2 = Vector4f(0.97f, 0.97f, 0.97f, 1.0f);
    mStyle.mText.mColor1 = Vector4f(0.0f, 0.0f, 0.0f, 1.0f);
    mStyle.mText.mInactive1 = Vector4f(0.0f, 0.0f, 0.0f, 0.31415927f);
}

Control* Button::clone()
{
    return new Button();
}

void Button::load(xml::IteratorConst& pTag)
{
    Control::load(pTag);
    mCaption = pTag->getValue("caption");
    // The attribute switches toggle mode on; it does not change mToggleState.
    mToggle = pTag->getValue("toggled") == "true";
}

bool Button::acceptEvents(Event& pEvent)
{
    // A press keeps its claim on events outside the button, so the release can clear mClicked.
    return Control::acceptEvents(pEvent) || mClicked;
}

int Button::handleEvent(Event& pEvent)
{
    const int result = Control::handleEvent(pEvent);
    if (pEvent.button != display::MOUSE_LEFT)
    {
        return result;
    }
    if (pEvent.type == "mousedown" && mMouseOver && !mInactive)
    {
        // In toggle mode nothing is sent on the press: the action waits for the release, when the
        // new state is known.
        if (!mToggle)
        {
            sendAction(ACTION_BUTTON_PRESSED, nullptr);
        }
        mClicked = true;
    }
    else if (pEvent.type == "mouseup")
    {
        // Letting go elsewhere cancels a toggle. Over the button, the first click of a toggle
        // sends pressed and the second sends released.
        if (mMouseOver && mClicked)
        {
            if (mToggle)
            {
                mToggleState = !mToggleState;
                sendAction(mToggleState ? ACTION_BUTTON_PRESSED : ACTION_BUTTON_RELEASED, nullptr);
            }
            else
            {
                sendAction(ACTION_BUTTON_RELEASED, nullptr);
            }
        }
        mClicked = false;
    }
    return result;
}

Area Button::faceArea(const Area& pClip) const
{
    Area face(pClip.mMin + Vector2f(1.0f, 1.0f), pClip.mMax - Vector2f(1.0f, 1.0f));
    if (face.getWidth() == 0.0f || face.getHeight() == 0.0f)
    {
        return Area();
    }
    if (isPressed())
    {
        // Moving just the top left corner makes the face look pushed in: a clip from (0, 0) to
        // (100, 20) gives a face from (1, 1) to (99, 19), or from (3, 3) when pressed.
        face.mMin += Vector2f(2.0f, 2.0f);
    }
    return face;
}

void Button::draw(Area pLocal, Area pParent, Area pClip)
{
    Render& render = getRender();
    render.setColor(mStyle.mBack.mBorder1, mStyle.mBack.mBorder2);
    // The border is a full box; an unpressed face painted over it leaves one unit showing on each
    // side.
    render.drawBox(pClip, 0);
    const Area face = faceArea(pClip);
    if (face.getWidth() != 0.0f && face.getHeight() != 0.0f)
    {
        const bool pressed = isPressed();
        const bool hover = mMouseOver && !mClicked && !mToggleState && !mInactive;
        if (pressed)
        {
            render.setColor(mStyle.mBack.mPushed1, mStyle.mBack.mPushed2);
        }
        else if (hover)
        {
            render.setColor(mStyle.mBack.mHighlight1, mStyle.mBack.mHighlight2);
        }
        else
        {
            render.setColor(mStyle.mBack.mColor1, mStyle.mBack.mColor2);
        }
        render.drawBox(face, 0);
        render.setAlign(display::Font::ALIGN_CENTER);
        render.setColor(mInactive ? mStyle.mText.mInactive1 : mStyle.mText.mColor1, flatColor);
        const float offset = pressed ? 2.0f : 0.0f;
        // Centred on the whole button instead of the clipped part, so the caption stays put when
        // the button is partly hidden.
        const Vector2f centre((pLocal.mMin.x + pLocal.mMax.x) * 0.5f, (pLocal.mMin.y + pLocal.mMax.y) * 0.5f);
        render.drawText(mCaption, centre + Vector2f(offset, offset));
    }
    Control::draw(pLocal, pParent, pClip);
}

void Button::setToggleMode(bool pOn)
{
    mToggle = pOn;
}

bool Button::getToggled()
{
    return mToggleState;
}
}
}
