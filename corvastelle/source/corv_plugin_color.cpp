/*
 * Holds, edits and evaluates a colour that changes along an effect. A key is one entry at the same
 * index in three parallel curves, its time a fraction of the strip's width, so inserting, dragging
 * and removing must treat all three alike. Mouse moves set a highlight, and that highlight decides
 * what a press, a drag or a menu choice acts on. Editing selects the highlighted key and links the
 * picker to this control; the picker's actions then write that key's colour until its OK button
 * ends the selection.
 */
#include "corv_plugin_color.h"

#include "corv_track.h"
#include "dis_font.h"
#include "tes_color_chooser_wheel.h"
#include "tes_render.h"
#include "xml_iterator.h"


namespace kestrune
{
namespace corvastelle
{
namespace
{
typedef mathbase::Spline Curve;
typedef mathbase::SplineBaseKey<float> Key;

// The top band of the strip holds the name; markers and colour bars lie below it.
const float kBandHeight = 15.0f;
const float kMarkerSize = 12.0f;
const float kBarWidth = 5.0f;
// Bars 5 wide that start every 7 leave gaps of 2 between them.
const float kBarStep = 7.0f;
const float kMarkerRim = 1.5f;

// The marker of a key at fraction pTime of a strip spanning pTop to pBottom, pWidth wide.
tessilon::Area markerBox(float pWidth, float pTime, float pTop, float pBottom)
{
    // For a strip 100 wide from 0 to 30, a key at 0.5 gets x = 50 and y = (0 + 15 + 30) / 2 - 6 =
    // 16.5, so its box runs from (44, 16.5) to (56, 28.5), centred in the space below the name.
    const float x = pWidth * pTime;
    const float y = (pTop + kBandHeight + pBottom) / 2.0f - kMarkerSize / 2.0f;
    return tessilon::Area(x - kMarkerSize / 2.0f, y, x + kMarkerSize / 2.0f, y + kMarkerSize);
}

}

Color::Color()
    : mR(Curve::SMOOTH, true),
      mG(Curve::SMOOTH, true),
      mB(Curve::SMOOTH, true),
      mHighlight(-1),
      mSelectedIndex(-1),
      mPushed(false),
      mPushedPos(0.0f, 0.0f),
      mContextPos(0.0f, 0.0f),
      mOkButton(nullptr)
{
    PluginBase::mType = "color";
    mArea = tessilon::Area(0, 0, 100, 30);
    // applyMenuChoice must know each option added here, by its name behind "context.".
    mContextAdd.deleteOptions();
    mContextAdd.addOption("add", "");
    mContextDel.deleteOptions();
    mContextDel.addOption("edit", "");
    mContextDel.addOption("delete", "");
}

Color::~Color() = default;

tessilon::Control* Color::getControl()
{
    return this;
}

// No copy is made: the caller gets this object, so its keys and editing state are shared.
tessilon::Control* Color::clone()
{
    return this;
}

// Turns away -1, the mark for no key, and indices past the end; one curve can answer for all three
// because their key counts are equal.
bool Color::isKey(int32 pIndex) const
{
    return pIndex >= 0 && pIndex < mR.getNumKeys();
}

float Color::width() const
{
    return mArea.mMax.x - mArea.mMin.x;
}

int32 Color::insertKey(float pTime, const mathbase::Vector3f& pColor)
{
    // Placed after every key of its time, the key gets one index in all three curves.
    const int index = track::addKeyInOrder(mR, Key(pTime, pColor.r, 0.0f, 0.0f));
    track::addKeyInOrder(mG, Key(pTime, pColor.g, 0.0f, 0.0f));
    track::addKeyInOrder(mB, Key(pTime, pColor.b, 0.0f, 0.0f));
    return index;
}

void Color::removeKey(int32 pIndex)
{
    mR.removeKey(pIndex);
    mG.removeKey(pIndex);
    mB.removeKey(pIndex);
    // The marker under the mouse may be the one just removed, so highlight and drag end here and
    // the next mouse move finds a marker afresh.
    mHighlight = -1;
    mPushed = false;
    // The selection stays with its key: if key 3 is selected, removing key 1 makes it 2, and
    // removing key 3 leaves nothing selected.
    if (mSelectedIndex == pIndex)
        mSelectedIndex = -1;
    else if (mSelectedIndex > pIndex)
        --mSelectedIndex;
}

// Must follow a change made to keys in place, as by the picker or a drag, because such writes go
// straight into the curves.
void Color::updateTangents()
{
    mR.updateTangents(0, 1, 1);
    mG.updateTangents(0, 1, 1);
    mB.updateTangents(0, 1, 1);
}

void Color::load(xml::IteratorConst& pElement)
{
    mR.clear();
    mG.clear();
    mB.clear();
    // Indices into the old keys mean nothing once the curves are cleared.
    mHighlight = mSelectedIndex = -1;
    mPushed = false;
    xml::IteratorConst keys = pElement.createIterator("key");
    for (int index = 0; ++keys; ++index)
    {
        const track::Element key = {*this, *keys.operator->(), index, "time"};
        const float time = track::readNumber(key, "time", 0.0f);
        mathbase::Vector3f color;
        color.r = track::readNumber(key, "r", 0.0f);
        color.g = track::readNumber(key, "g", 0.0f);
        color.b = track::readNumber(key, "b", 0.0f);
        // Keys are sorted in by time, so the document may list them in another order.
        insertKey(time, color);
    }
}

void Color::save(xml::Iterator& pElement)
{
    xml::Iterator children = pElement.createIterator("");
    // One curve supplies the count and the times for all three, which holds as long as their keys
    // are changed together.
    for (int i = 0; i < mR.getNumKeys(); ++i)
    {
        xml::XmlTag key("key");
        key.setValue("time", static_cast<double>(mR[i].time));
        key.setValue("r", static_cast<double>(mR[i].value));
        key.setValue("g", static_cast<double>(mG[i].value));
        key.setValue("b", static_cast<double>(mB[i].value));
        children.addChild(key);
    }
}

void Color::setupControl(float pWidth)
{
    track::layOut(*this, "color", pWidth);
    tessilon::Control* ok = findInTree("picker_ok");
    // Remembering the button keeps repeated layouts from adding the callback again. If it is not
    // found, the member stays as it is and the next layout looks again.
    if (ok && ok != mOkButton)
    {
        ok->setCallback(this);
        mOkButton = ok;
    }
}

tessilon::Control* Color::findInTree(const std::string& pId)
{
    return getRoot()->findControl(pId);
}

const mathbase::Vector3f Color::get(float pTime) const
{
    // Keys are stored as fractions, so the time is first turned into its share of the effect's
    // span.
    const float u = track::spanFraction(mArea, pTime);
    return mathbase::Vector3f(mR.evaluate(u), mG.evaluate(u), mB.evaluate(u));
}

void Color::controlAction(tessilon::Control* pControl, tessilon::Action)
{
    if (!pControl)
        return;
    const std::string id = pControl->getId();
    if (id == "picker_ok")
    {
        // With no key selected, later picker actions change nothing.
        mSelectedIndex = -1;
        return;
    }
    // The key being edited may have been deleted or reloaded since the picker was opened, so its
    // index is checked before use.
    if (id != "picker" || !isKey(mSelectedIndex))
        return;
    tessilon::Control* picker = findInTree("picker");
    tessilon::ColorChooserWheel* wheel =
        picker ? dynamic_cast<tessilon::ColorChooserWheel*>(picker->findControl("colorchooserwheel")) : nullptr;
    if (!wheel)
        return;
    const mathbase::Vector3f color = wheel->getColor();
    mR[mSelectedIndex].value = color.r;
    mG[mSelectedIndex].value = color.g;
    mB[mSelectedIndex].value = color.b;
    updateTangents();
}

bool Color::acceptEvents(tessilon::Event& pEvent)
{
    // A drag or a highlight keeps events coming in even where the base class would refuse them, so
    // a drag can go on outside the box.
    return Control::acceptEvents(pEvent) || mPushed || mHighlight != -1;
}

int32 Color::markerAt(const mathbase::Vector2f& pBoxPosition) const
{
    int32 found = -1;
    for (int32 i = 0; i < mR.getNumKeys(); ++i)
        if (markerBox(width(), mR[i].time, mArea.mMin.y, mArea.mMax.y).isInside(pBoxPosition))
            found = i;
    return found;
}

void Color::dragTo(const mathbase::Vector2f& pBoxPosition)
{
    const float u = pBoxPosition.x / width();
    // Written as a negated range so that a NaN from a zero width is refused too. Both ends are
    // excluded, so a drag cannot put a key at exactly 0 or 1.
    if (!isKey(mHighlight) || !(u > 0.0f && u < 1.0f))
        return;
    int32 index = mHighlight;
    float time = u;
    // A marker stops at the neighbour it reaches and the drag goes on with that one.
    if (index + 1 < mR.getNumKeys() && time > mR[index + 1].time)
    {
        time = mR[index + 1].time;
        mHighlight = index + 1;
    }
    else if (index > 0 && time < mR[index - 1].time)
    {
        time = mR[index - 1].time;
        mHighlight = index - 1;
    }
    mR[index].time = mG[index].time = mB[index].time = time;
    updateTangents();
}

void Color::openMenu(const tessilon::Event& pEvent, const mathbase::Vector2f& pBoxPosition)
{
    tessilon::Context& menu = mHighlight != -1 ? mContextDel : mContextAdd;
    // The event is in this control's own frame by now.
    const mathbase::Vector2f world = pEvent.mousePos + getAreaWorld().mMin;
    const tessilon::Area box = menu.getArea();
    menu.setArea(tessilon::Area(world, world + box.getSize()));
    setContext(&menu);
    // The choice arrives in a later event, so the place where the key should go is kept until
    // then.
    mContextPos = pBoxPosition;
}

void Color::startEditing()
{
    mSelectedIndex = mHighlight;
    if (tessilon::Control* picker = findInTree("picker"))
    {
        // The picker is looked up from the root and may still report to another control; clearing
        // first makes this one its only listener.
        picker->clearCallbacks();
        picker->setCallback(this);
    }
    if (tessilon::Control* window = findInTree("picker_window"))
        window->setVisible(true);
}

void Color::applyMenuChoice(const std::string& pAction)
{
    if (pAction == "context.edit")
    {
        startEditing();
    }
    else if (pAction == "context.delete")
    {
        if (isKey(mHighlight))
            removeKey(mHighlight);
    }
    else if (pAction == "context.add")
    {
        const float u = mContextPos.x / width();
        // The new key takes the colour the curves already have at that place, read before the
        // insertion changes them.
        const int32 index = insertKey(u, mathbase::Vector3f(mR.evaluate(u), mG.evaluate(u), mB.evaluate(u)));
        // Keys at or after the new one move up by one, so an insertion at 1 turns a selected 2
        // into 3.
        if (mSelectedIndex >= index)
            ++mSelectedIndex;
        if (mHighlight >= index)
            ++mHighlight;
    }
}

int Color::handleEvent(tessilon::Event& pEvent)
{
    // In the effect's box, the frame the markers are placed in.
    const mathbase::Vector2f position = pEvent.mousePos;
    // The base class moves the event into this control's own frame, so the position had to be
    // copied before this call.
    const int result = Control::handleEvent(pEvent);
    if (pEvent.type == "mousemove")
    {
        // During a drag the highlight names the dragged key, so only dragTo may change it.
        if (mPushed)
            dragTo(position);
        else
            mHighlight = markerAt(position);
    }
    else if (pEvent.type == "mousedown" && pEvent.button == display::MOUSE_LEFT)
    {
        // Tested before the plain press, so a double click opens the picker and starts no drag.
        if (mHighlight != -1 && pEvent.doubleClick)
        {
            startEditing();
        }
        else if (mHighlight != -1)
        {
            mPushed = true;
            mPushedPos = position;
        }
    }
    else if (pEvent.type == "mousedown")
    {
        openMenu(pEvent, position);
    }
    else if (pEvent.type == "mouseup")
    {
        mPushed = false;
    }
    else if (pEvent.type == "context")
    {
        applyMenuChoice(pEvent.action);
    }
    return result;
}

void Color::draw(tessilon::Area pLocal, tessilon::Area, tessilon::Area)
{
    tessilon::Render& render = getRender();
    const float length = pLocal.getWidth();
    for (float x = static_cast<float>(static_cast<int>(pLocal.mMin.x)); x < pLocal.mMax.x; x += kBarStep)
    {
        const float u = (x - pLocal.mMin.x) / length;
        render.setColor(mathbase::Vector4f(mR.evaluate(u), mG.evaluate(u), mB.evaluate(u), 1.0f), tessilon::flatColor);
        render.drawBox(tessilon::Area(x, pLocal.mMin.y + kBandHeight, x + kBarWidth, pLocal.mMax.y), 0);
    }
    render.setColor(mStyle.mBack.mBorder1, mStyle.mBack.mBorder2);
    render.drawBorder(pLocal);

    const tessilon::Control::colorInfo& caption = mStyle.mCaption;
    for (int32 i = 0; i < mR.getNumKeys(); ++i)
    {
        // markerBox counts x from the strip's left edge, so the box is shifted to where the strip
        // is drawn; its y already comes from pLocal.
        tessilon::Area marker = markerBox(length, mR[i].time, pLocal.mMin.y, pLocal.mMax.y) +
                                mathbase::Vector2f(pLocal.mMin.x, 0.0f);
        render.setColor(caption.mColor1, tessilon::flatColor);
        render.drawCircle(marker, -1, 0.0f);
        marker.expand(-kMarkerRim);
        // A key that is both selected and highlighted shows as selected.
        const mathbase::Vector4f& inner = i == mSelectedIndex ? caption.mHighlight2
                                          : i == mHighlight   ? caption.mHighlight1
                                                              : caption.mColor2;
        render.setColor(inner, tessilon::flatColor);
        render.drawCircle(marker, -1, 0.0f);
    }

    render.setColor(mStyle.mText.mColor1, tessilon::flatColor);
    render.setAlign(display::Font::ALIGN_LEFT);
    render.drawText(mName, mathbase::Vector2f(pLocal.mMin.x + 2.0f, pLocal.mMin.y + 6.0f));
}
}
}
