#include "corv_gui.h"

#include "corv_console.h"
#include "corv_effect.h"
#include "corv_main.h"
#include "kst_system.h"
#include "tes_layout_stack.h"

#include <algorithm>

namespace kestrune
{
namespace corvastelle
{
namespace
{
// The timeline's scale, the margin after the song's end, and the body's height while the
// boxes fit in it.
const float kPixelsPerSecond = 10.0f;
const float kTimelineMargin = 11.0f;
const float kBodyHeight = 1000.0f;

// A maximized control would be fitted back into its parent by the next layout pass, so the
// timeline would no longer span the song.
void fitTimeline(tessilon::Control* pControl, const tessilon::Area& pArea)
{
    pControl->setMaximized(false);
    pControl->setArea(pArea);
}
}

Gui::Gui(display::DisplayGL* pDisplay, Corvastelle* pCorvastelle)
    : mTessilon(pDisplay), mCorvastelle(pCorvastelle), mRuler(nullptr), mStat(nullptr), mFps(nullptr),
      mPad(pDisplay)
{
}

tessilon::Control* Gui::layoutControl(const char* pId)
{
    tessilon::Control* control = mTessilon.findControl(pId);
    if (!control)
        KST_LOG("warning", "app", "Gui: the layout has no control '%s'", pId);
    return control;
}

void Gui::setup()
{
    mTessilon.load("layout.xml");
    const float width = kPixelsPerSecond * mCorvastelle->getDemoLength() + kTimelineMargin;
    tessilon::Control* scrollbars = layoutControl("main_scrollbars_horisontal");
    mRuler = dynamic_cast<tessilon::Ruler*>(layoutControl("main_ruler"));
    if (mRuler && scrollbars)
        fitTimeline(mRuler, tessilon::Area(0, 0, width, scrollbars->getArea().getHeight()));
    if (tessilon::Control* body = layoutControl("main_body"))
        fitTimeline(body, tessilon::Area(0, 0, width, kBodyHeight));
    mStat = dynamic_cast<tessilon::Stat*>(layoutControl("main_stat"));
    mFps = layoutControl("fps");
    if (scrollbars)
        scrollbars->setCallback(this);
    for (const char* id : {"main_window", "picker", "picker_ok"})
        if (tessilon::Control* control = layoutControl(id))
            control->setCallback(this);
    mPad.find();
}

void Gui::addBoxes(const std::vector<Effect*>& pEffects)
{
    tessilon::Control* effects = mTessilon.findControl("effects");
    if (!effects)
        return;
    tessilon::LayoutStack* stack = dynamic_cast<tessilon::LayoutStack*>(effects);
    for (Effect* effect : pEffects)
    {
        effects->addControl(effect, -1);
        effect->setupControl();
        if (stack)
            stack->recalculate(true);
    }
    makeRoomFor(*effects);
}

// The ruler reaches below the part of the scroll area that shows (by the bar, and by the
// window's caption once the window reported a resize): the body keeps the ruler's height free
// below the lowest box, so that this box still scrolls into view.
void Gui::makeRoomFor(tessilon::Control& pBoxes)
{
    tessilon::Control* body = mTessilon.findControl("main_body");
    if (!body || !mRuler)
        return;
    float lowest = 0.0f;
    for (size_t i = 0; i < pBoxes.getChildCount(); ++i)
        lowest = std::max(lowest, pBoxes.getChild(static_cast<uint32>(i))->getArea().mMax.y);
    const float height = std::max(kBodyHeight, lowest + mRuler->getArea().getHeight());
    const float width = body->getArea().getWidth();
    fitTimeline(body, tessilon::Area(0, 0, width, height));
}

void Gui::controlAction(tessilon::Control* pControl, tessilon::Action)
{
    const std::string id = pControl->getId();
    if ((id == "main_scrollbars_horisontal" || id == "main_window") && mRuler)
    {
        const tessilon::Area ruler = mRuler->getArea();
        mRuler->setArea(tessilon::Area(0, 0, ruler.getWidth(), pControl->getArea().getHeight()));
        pControl->setArea();
    }
    else if (id == "picker_ok")
    {
        if (tessilon::Control* picker = mTessilon.findControl("picker_window"))
            picker->setVisible(false);
    }
}

void Gui::onDraw()
{
    if (mRuler)
    {
        mRuler->setShadow(kPixelsPerSecond * mCorvastelle->getStartTime());
        mRuler->setShadow2(kPixelsPerSecond * mCorvastelle->getSystemTime());
    }
    if (const std::optional<float> average = mSpeed.addFrame(mCorvastelle->getSystemTime()))
    {
        if (mFps)
            mFps->setCaption(FrameSpeed::caption(*average));
        if (mStat)
            mStat->addValue(*average);
    }
    updatePad();
}

void Gui::updatePad()
{
    // Every seek starts from the frame's time: a seek shows only in the next frame's time.
    const float now = mCorvastelle->getSystemTime();
    for (float time : mPad.poll(now))
        mCorvastelle->setTime(time);
}

int Gui::onKeyDown(const display::KeyEvent& pEvent)
{
    if (pEvent.key == display::KEY_TAB)
    {
        printConsoleLine("key tab");
        if (tessilon::Control* workspace = mTessilon.findControl("workspace"))
            workspace->setVisible(!workspace->getVisible());
    }
    return WHATEVER;
}
}
}
