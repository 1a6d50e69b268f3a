/*
 * Fires hits in timed series and shows them as ticks on a bar, 10 units to the second. Each frame
 * update works out how many hits of each series are due, reports those not yet counted and starts
 * a flash that fades; get then returns that frame's number, so update has to run before it. Going
 * back in time resets the counts, and the hits come again. The mouse edits only the first series:
 * its first tick moves the start, a later tick changes the spacing, and the menu sets how many
 * hits there are.
 */
#include "corv_plugin_trigger.h"

#include "corv_track.h"
#include "tes_render.h"
#include "xml_iterator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kestrune
{
namespace corvastelle
{
namespace
{
const float kPixelsPerSecond = 10.0f;
// The shortest spacing the editor lets a series have.
const float kMinimumDelay = 0.01f;
const float kFineFactor = 0.1f;
// The bar's flash fades out in 1 / kFadeRate seconds.
const float kFadeRate = 5.0f;

// Fills in what an action leaves out, and stands in as the single series where none is listed.
const Trigger::ActionData defaultAction = {0.0f, 1.0f, 1, 0};

// A tick position, in hits, truncated to a whole hit; doubles keep far-off mice from overflowing.
double hitsAt(const Trigger::ActionData& pAction, float pX)
{
    // Half a spacing is added so that truncating finds the nearest tick. With start 1, delay 0.5
    // and x = 19 this is (19 - 10 + 2.5) / 5 = 2.3, hence tick 2, drawn at 20. The delay must not
    // be zero.
    return (pX - kPixelsPerSecond * pAction.mStart + 5.0 * pAction.mDelay) / (kPixelsPerSecond * pAction.mDelay);
}

// The hits of a series due by pTime (which lies past its start), never more than it has.
uint32 dueHits(const Trigger::ActionData& pAction, float pTime)
{
    // Without a positive spacing all hits fall together; the negated test catches NaN too.
    if (!(pAction.mDelay > 0.0f))
        return pAction.mRepeat;
    // The first hit comes at the start itself, hence the 1. With start 1, delay 0.5 and time 2.2
    // this is 1 + floor(2.4) = 3, for the hits at 1, 1.5 and 2.
    const double due = 1.0 + std::floor((pTime - pAction.mStart) / pAction.mDelay);
    // Compared before converting, so a number too large for uint32 is never cast.
    return due >= pAction.mRepeat ? pAction.mRepeat : static_cast<uint32>(due);
}

// The ticks of a series that fall inside pClip, for a bar whose left edge is at pLeft: every
// pStride-th from pFirst up to pEnd, at most one a pixel.
void visibleTicks(const Trigger::ActionData& pAction, float pLeft, const tessilon::Area& pClip, uint32& pFirst,
                  uint32& pEnd, uint32& pStride)
{
    pFirst = 0;
    pEnd = pAction.mRepeat;
    pStride = 1;
    if (pAction.mRepeat == 0 || !(pAction.mDelay > 0.0f))
    {
        // Without a positive spacing the ticks would lie on one spot, so one is enough.
        pEnd = std::min<uint32>(pEnd, 1);
        return;
    }
    const double step = kPixelsPerSecond * static_cast<double>(pAction.mDelay);
    const double origin = pLeft + kPixelsPerSecond * static_cast<double>(pAction.mStart);
    // A tick is one unit wide, so one starting just left of the clip still shows. For start 1,
    // delay 0.5, a bar at 0 and a clip from 12 to 31, first is ceil(0.2) = 1 and last is
    // floor(4.2) = 4: the ticks at 15, 20, 25 and 30.
    const double first = std::ceil((pClip.mMin.x - 1.0 - origin) / step);
    const double last = std::floor((pClip.mMax.x - origin) / step);
    if (!(last >= 0.0) || !(first < pAction.mRepeat) || last < first)
    {
        pEnd = 0;
        return;
    }
    pFirst = first > 0.0 ? static_cast<uint32>(first) : 0;
    pEnd = last + 1.0 < pAction.mRepeat ? static_cast<uint32>(last + 1.0) : pAction.mRepeat;
    if (step < 1.0)
        pStride = static_cast<uint32>(std::min(std::ceil(1.0 / step), 4294967295.0));
}

mathbase::Vector4f mix(const mathbase::Vector4f& pFrom, const mathbase::Vector4f& pTo, float pAmount)
{
    return pFrom * (1.0f - pAmount) + pTo * pAmount;
}
}

Trigger::Trigger()
    : mAction(1, defaultAction),
      mLastTime(0.0f),
      mCurrent(0),
      mDiff(0.0f),
      mHit(0.0f),
      mHighlight(-1),
      mPushed(false),
      mStretchPos(0.0f, 0.0f)
{
    PluginBase::mType = "trigger";
    tessilon::Control::mType = "trigger";
    mArea = tessilon::Area(0, 0, 100, 20);
    mContext.deleteOptions();
    mContext.setCaption("trigger");
    mContext.addOption("adjust", "");
}

Trigger::~Trigger() = default;

tessilon::Control* Trigger::getControl()
{
    return this;
}

tessilon::Control* Trigger::clone()
{
    return this;
}

void Trigger::load(xml::IteratorConst& pElement)
{
    mAction.clear();
    mHighlight = -1;
    mPushed = false;
    xml::IteratorConst actions = pElement.createIterator("action");
    for (int index = 0; ++actions; ++index)
    {
        const track::Element element = {*this, *actions.operator->(), index, "start"};
        ActionData action = defaultAction;
        action.mStart = track::readNumber(element, "start", defaultAction.mStart);
        action.mDelay = track::readNumber(element, "delay", defaultAction.mDelay);
        action.mRepeat = track::readCount(element, "repeat", defaultAction.mRepeat);
        // Hit positions are divided by the delay, so a value of zero or less is raised, with a
        // warning.
        if (action.mDelay <= 0.0f)
        {
            char change[32];
            snprintf(change, sizeof(change), "raised to %g s", kMinimumDelay);
            track::warnValue(element, "delay", change);
            action.mDelay = kMinimumDelay;
        }
        mAction.push_back(action);
    }
    // Keeps at least one series, as mouse editing works on the first.
    if (mAction.empty())
        mAction.push_back(defaultAction);
}

void Trigger::save(xml::Iterator& pElement)
{
    xml::Iterator children = pElement.createIterator("");
    for (const ActionData& action : mAction)
    {
        xml::XmlTag tag("action");
        tag.setValue("start", static_cast<double>(action.mStart));
        tag.setValue("delay", static_cast<double>(action.mDelay));
        // Counts past int's range are written as their unsigned text, which reads back the same.
        tag.setValue("repeat", std::to_string(action.mRepeat));
        children.addChild(tag);
    }
}

void Trigger::setupControl(float pWidth)
{
    track::layOut(*this, "trigger", pWidth);
}

void Trigger::update(float pTime)
{
    mCurrent = 0;
    // A rewind reports no hits itself; the next update forward counts everything due from the
    // start again.
    if (pTime < mLastTime)
    {
        mHit = pTime;
        mDiff = 0.0f;
        for (ActionData& action : mAction)
            action.mCount = 0;
    }
    else
    {
        // The flash loses 5 per second since the last update, so one at full strength is at 0.5
        // after 0.1 s.
        mDiff = std::max(mDiff - kFadeRate * (pTime - mHit), 0.0f);
        mHit = pTime;
        for (ActionData& action : mAction)
        {
            // A hit counts only once time is past the start, so at exactly the start nothing fires
            // yet.
            if (!(pTime - action.mStart > 0.0f) || action.mCount >= action.mRepeat)
                continue;
            const uint32 due = dueHits(action, pTime);
            // A series edited to start later has fewer hits due than counted: they come again.
            if (due > action.mCount)
            {
                // A long frame can hold several hits: with start 0, delay 0.5 and one counted,
                // time 1.6 has 4 due and adds 3.
                mCurrent += due - action.mCount;
                mDiff = 1.0f;
            }
            action.mCount = due;
        }
    }
    mLastTime = pTime;
}

uint32 Trigger::get(float pTime) const
{
    // A time before the last update gets 0, since the stored number belongs to that later frame.
    return mLastTime <= pTime ? mCurrent : 0;
}

bool Trigger::acceptEvents(tessilon::Event& pEvent)
{
    return Control::acceptEvents(pEvent) || mPushed || mHighlight != -1;
}

int Trigger::handleEvent(tessilon::Event& pEvent)
{
    // In the effect's box: seconds times 10 from the effect's start.
    const float x = pEvent.mousePos.x;
    const int result = Control::handleEvent(pEvent);
    if (mAction.empty())
        return result;
    ActionData& first = mAction[0];
    if (pEvent.type == "mousemove" && !mPushed)
    {
        mHighlight = -1;
        const double hit = hitsAt(first, x);
        // Truncation turns positions between -1 and 0 into tick 0, so the first tick can be caught
        // up to one and a half spacings early.
        if (getMouseOver() && hit > -1.0 && hit < first.mRepeat)
            mHighlight = static_cast<int32>(hit);
    }
    else if (pEvent.type == "mousemove")
    {
        dragTo(pEvent);
    }
    else if (pEvent.type == "mousedown" && pEvent.button == display::MOUSE_LEFT)
    {
        if (mHighlight != -1)
            mPushed = true;
    }
    else if (pEvent.type == "mousedown" && pEvent.button == display::MOUSE_RIGHT)
    {
        openMenu(pEvent);
    }
    else if (pEvent.type == "mouseup")
    {
        mPushed = false;
    }
    else if (pEvent.type == "context" && pEvent.action == "trigger.adjust")
    {
        // The clicked tick becomes the last: with start 0, delay 1 and x = 32, 3.7 + 1 truncates
        // to 4, for the ticks at 0, 10, 20 and 30. The result is held between 1 and the largest
        // uint32.
        const double repeat = std::trunc(hitsAt(first, mStretchPos.x) + 1.0);
        first.mRepeat = repeat >= std::numeric_limits<uint32>::max() ? std::numeric_limits<uint32>::max()
                        : repeat > 1.0                               ? static_cast<uint32>(repeat)
                                                                     : 1;
    }
    return result;
}

void Trigger::dragTo(const tessilon::Event& pEvent)
{
    if (mHighlight < 0)
        return;
    ActionData& first = mAction[0];
    const float factor = pEvent.shift() ? kFineFactor : 1.0f;
    const float delta = pEvent.mouseDelta.x;
    // Tick 0 has no spacing before it to change, so it moves the whole series; this also keeps the
    // division below from meeting zero.
    if (mHighlight == 0)
        first.mStart += -0.1f * delta * factor;
    else
        first.mDelay = std::max(first.mDelay + (delta / mHighlight) * factor / -kPixelsPerSecond, kMinimumDelay);
}

void Trigger::openMenu(const tessilon::Event& pEvent)
{
    // The event is in this control's own frame by now.
    const mathbase::Vector2f world = pEvent.mousePos + getAreaWorld().mMin;
    const tessilon::Area menu = mContext.getArea();
    mContext.setArea(tessilon::Area(world, world + menu.getSize()));
    setContext(&mContext);
    // The menu's choice comes in a later event, so the clicked position is stored for it.
    mStretchPos = pEvent.mousePos;
}

void Trigger::drawTick(const ActionData& pAction, uint32 pIndex, const tessilon::Area& pLocal)
{
    tessilon::Render& render = getRender();
    const tessilon::Control::colorInfo& caption = mStyle.mCaption;
    if (static_cast<int32>(pIndex) != mHighlight)
        render.setColor(caption.mColor1, caption.mColor2);
    else if (mPushed)
        render.setColor(caption.mPushed1, caption.mPushed2);
    else
        render.setColor(caption.mHighlight1, caption.mHighlight2);
    const float x = pLocal.mMin.x + kPixelsPerSecond * (pAction.mStart + pIndex * pAction.mDelay);
    render.drawBox(tessilon::Area(x, pLocal.mMin.y + 1.0f, x + 1.0f, pLocal.mMax.y - 1.0f), 0);
}

void Trigger::draw(tessilon::Area pLocal, tessilon::Area, tessilon::Area pClip)
{
    tessilon::Render& render = getRender();
    const tessilon::Control::colorInfo& back = mStyle.mBack;
    if (mDiff > 0.01f)
        render.setColor(mix(back.mColor1, back.mHighlight1, mDiff), mix(back.mColor2, back.mHighlight2, mDiff));
    else
        render.setColor(back.mColor1, back.mColor2);
    render.drawBox(pLocal, 0);
    render.setColor(back.mBorder1, back.mBorder2);
    render.drawBorder(pLocal);

    render.setColor(mStyle.mText.mColor1, tessilon::flatColor);
    // Centred on the visible part of the bar, so the name stays in view when the bar is partly
    // clipped.
    render.drawText(mName,
                    mathbase::Vector2f((pClip.mMin.x + pClip.mMax.x) / 2.0f, pLocal.getCenter().y));

    for (const ActionData& action : mAction)
    {
        uint32 first = 0, end = 0, stride = 1;
        // A series may hold more ticks than fit the screen: only the visible ones are drawn.
        visibleTicks(action, pLocal.mMin.x, pClip, first, end, stride);
        // The remaining distance is tested before stepping, because j + stride could wrap around
        // near the top of uint32 and never end the loop.
        for (uint32 j = first; j < end; j = end - j > stride ? j + stride : end)
            drawTick(action, j, pLocal);
        const uint32 highlight = static_cast<uint32>(mHighlight);
        // The stride may skip the highlighted tick, which is then drawn on its own. The sign test
        // comes first because -1 would turn into a huge index.
        if (mHighlight >= 0 && highlight >= first && highlight < end && (highlight - first) % stride != 0)
            drawTick(action, highlight, pLocal);
    }
}
}
}
