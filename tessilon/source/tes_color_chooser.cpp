/*
 * Joins a colour field, a slider and a stat frame into one chooser and reports changes as
 * ACTION_COLOR. ColorChooserFrame lays out wheel and slider; ColorChooser listens to both through
 * setCallback, and controlAction passes slider moves on to the wheel. Bare pointers to these parts
 * are kept beside the child lists, so the delete methods clear them first and later uses test for
 * null.
 */
#include "tes_color_chooser.h"

#include "tes_render.h"
#include "tes_slider.h"

namespace kestrune
{
namespace tessilon
{
namespace
{
// Clears whichever of the two parts pChild is, before it is destroyed.
template <typename First, typename Second> void forget(Control* pChild, First*& pFirst, Second*& pSecond)
{
    if (pChild == pFirst)
    {
        pFirst = nullptr;
    }
    if (pChild == pSecond)
    {
        pSecond = nullptr;
    }
}
}

ColorChooserFrame::ColorChooserFrame() : mWheel(new ColorChooserWheel()), mSlider(new Slider())
{
    mType = mId = "colorchooserframe";
    mDirection = DIRECTION_HORISONTAL;
    addControl(mWheel, -1);
    setPercent(mWheel, 100.0f);
    addControl(mSlider, -1);
    setSize(mSlider, 16.0f);
    // controlAction turns a slider reading of 1 into intensity 0, the value the wheel starts with.
    mSlider->setValue(1.0f, false);
}

Control* ColorChooserFrame::clone()
{
    return new ColorChooserFrame();
}

void ColorChooserFrame::deleteControl(uint32 pIndex)
{
    // Must come before the base call, which destroys the child. An index out of range gives null,
    // which can match only a part already cleared.
    forget(getChild(pIndex), mWheel, mSlider);
    Flow::deleteControl(pIndex);
}

void ColorChooserFrame::deleteControls()
{
    mWheel = nullptr;
    mSlider = nullptr;
    Flow::deleteControls();
}

void ColorChooserFrame::setCallback(Callback* pCallback)
{
    Flow::setCallback(pCallback);
    if (mWheel)
    {
        // sendAction stops at the first control that has listeners, so registering on the parts as
        // well as the frame does not report an action twice.
        mWheel->setCallback(pCallback);
    }
    if (mSlider)
    {
        mSlider->setCallback(pCallback);
    }
}

Control* ColorChooserStatFrame::clone()
{
    return new ColorChooserStatFrame();
}

ColorChooser::ColorChooser() : mFrame(new ColorChooserFrame()), mStatFrame(new ColorChooserStatFrame())
{
    mType = mId = "colorchooser";
    mDirection = DIRECTION_VERTICAL;
    addControl(mFrame, -1);
    setPercent(mFrame, 100.0f);
    mFrame->setCallback(this);
    addControl(mStatFrame, -1);
    setSize(mStatFrame, 0.0f);
}

Control* ColorChooser::clone()
{
    return new ColorChooser();
}

void ColorChooser::load(xml::IteratorConst& pTag)
{
    Control::load(pTag);
    xml::IteratorConst style = getStyle("colorchooser");
    if (++style && mStatFrame)
    {
        mStatFrame->loadStyle(style);
    }
}

void ColorChooser::deleteControl(uint32 pIndex)
{
    forget(getChild(pIndex), mFrame, mStatFrame);
    Flow::deleteControl(pIndex);
}

void ColorChooser::deleteControls()
{
    mFrame = nullptr;
    mStatFrame = nullptr;
    Flow::deleteControls();
}

ColorChooserWheel* ColorChooser::getWheel()
{
    return mFrame ? mFrame->getWheel() : nullptr;
}

mathbase::Vector3f ColorChooser::getColor()
{
    ColorChooserWheel* wheel = getWheel();
    return wheel ? wheel->getColor() : mathbase::Vector3f(0.0f, 0.0f, 0.0f);
}

void ColorChooser::controlAction(Control* pControl, Action)
{
    // The parts are told apart by id, so renaming the wheel or the slider would cut it off here. A
    // slider value of 0.25 sets intensity 0.75.
    const std::string id = pControl->getId();
    if (id == "colorchooserwheel")
    {
        sendAction(ACTION_COLOR, nullptr);
    }
    else if (id == "slider")
    {
        ColorChooserWheel* wheel = getWheel();
        Slider* slider = mFrame ? mFrame->getSlider() : nullptr;
        if (wheel && slider)
        {
            wheel->setIntensity(1.0f - slider->getValue(true));
        }
        sendAction(ACTION_COLOR, nullptr);
    }
}

void ColorChooser::draw(Area pLocal, Area pParent, Area pClip)
{
    Render& render = getRender();
    render.setColor(mStyle.mBack.mColor1, mStyle.mBack.mColor2);
    render.drawBox(pLocal, 0);
    Flow::draw(pLocal, pParent, pClip);
    // Drawing the children can leave a narrower clip set, so it is put back before the border goes
    // on top.
    render.setClipArea(pClip);
    render.setColor(mStyle.mBack.mBorder1, mStyle.mBack.mBorder2);
    render.drawBorder(pLocal);
}
}
}
