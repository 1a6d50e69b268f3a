/*
 * Keeps one float curve that is edited in the timeline box, stored as script elements and sampled
 * by time. The key editor base class works directly on the member curve, so edits show in the next
 * get() without any copying. load() fills the curve and save() writes it back. get() depends on
 * the control's area, so the layout done by setupControl() decides which part of the curve a given
 * time hits.
 */
#include "corv_plugin_spline.h"

#include "corv_track.h"
#include "tes_render.h"
#include "xml_iterator.h"

namespace kestrune
{
namespace corvastelle
{
namespace
{
typedef mathbase::Spline Curve;

struct ModeName
{
    int mode;
    const char* name;
};

// The order matters: the first entry is the fallback for unknown text, so reordering a table
// changes how such scripts load.
const ModeName interpolationNames[] = {{Curve::SQUARE, "square"}, {Curve::LINEAR, "linear"}, {Curve::SMOOTH, "smooth"}};
const ModeName extrapolationNames[] = {
    {Curve::EXT_CONSTANT, "constant"}, {Curve::EXT_REPEAT, "repeat"}, {Curve::EXT_REPEAT_ADD, "add"}};

// Returns null for a mode outside the table; save() then leaves that attribute out.
template <size_t N> const char* nameOf(const ModeName (&pNames)[N], int pMode)
{
    for (const ModeName& entry : pNames)
        if (entry.mode == pMode)
            return entry.name;
    return nullptr;
}

// Text naming no mode reads as the table's first one.
template <size_t N> int modeOf(const ModeName (&pNames)[N], const std::string& pText)
{
    for (const ModeName& entry : pNames)
        if (pText == entry.name)
            return entry.mode;
    return pNames[0].mode;
}
}

Spline::Spline() : mSpline(Curve::SMOOTH, true)
{
    PluginBase::mType = "spline";
    // Until setupControl() lays the box out, this width of 100 pixels stands for 10 seconds.
    mArea = tessilon::Area(0, 0, 100, 50);
    setSpline(&mSpline, false);
}

// The editor does not own the curve; it goes with this member.
Spline::~Spline() = default;

tessilon::Control* Spline::getControl()
{
    return this;
}

tessilon::Control* Spline::clone()
{
    return this;
}

void Spline::load(xml::IteratorConst& pElement)
{
    mSpline.clear();
    setSpline(&mSpline, false);
    xml::IteratorConst keys = pElement.createIterator("key");
    for (int index = 0; ++keys; ++index)
    {
        const track::Element key = {*this, *keys.operator->(), index, "time"};
        // A time that is not finite becomes 0 and the key stays in the curve.
        const float time = track::readNumber(key, "time", 0.0f);
        const float value = track::readNumber(key, "value", 0.0f);
        track::addKeyInOrder(mSpline, mathbase::SplineBaseKey<float>(time, value, 0.0f, 0.0f));
    }
    // Each element sets all three modes, so with several of them the last one wins.
    xml::IteratorConst attributes = pElement.createIterator("attributes");
    while (++attributes)
    {
        mSpline.setInterpolation(
            static_cast<Curve::InterpolationMode>(modeOf(interpolationNames, attributes->getValue("type"))));
        mSpline.setExtrapolationBefore(
            static_cast<Curve::ExtrapolationMode>(modeOf(extrapolationNames, attributes->getValue("before"))));
        mSpline.setExtrapolationAfter(
            static_cast<Curve::ExtrapolationMode>(modeOf(extrapolationNames, attributes->getValue("after"))));
    }
    // The keys' tangents were computed for the modes before these.
    mSpline.updateTangents(0, 1, 1);
}

void Spline::save(xml::Iterator& pElement)
{
    xml::Iterator children = pElement.createIterator("");
    xml::XmlTag attributes("attributes");
    if (const char* name = nameOf(interpolationNames, mSpline.getInterpolation()))
        attributes.setValue("type", std::string(name));
    if (const char* name = nameOf(extrapolationNames, mSpline.getExtrapolationBefore()))
        attributes.setValue("before", std::string(name));
    if (const char* name = nameOf(extrapolationNames, mSpline.getExtrapolationAfter()))
        attributes.setValue("after", std::string(name));
    children.addChild(attributes);
    for (int i = 0; i < mSpline.getNumKeys(); ++i)
    {
        // Tangents are not stored, since load() computes them again from the keys and modes.
        xml::XmlTag key("key");
        key.setValue("time", static_cast<double>(mSpline[i].time));
        key.setValue("value", static_cast<double>(mSpline[i].value));
        children.addChild(key);
    }
}

void Spline::setupControl(float pWidth)
{
    track::layOut(*this, "spline", pWidth);
}

float Spline::get(float pTime) const
{
    // In a box 200 pixels wide, which is 20 seconds, time 5 samples the curve at 0.25.
    return mSpline.evaluate(track::spanFraction(mArea, pTime));
}

void Spline::draw(tessilon::Area pLocal, tessilon::Area pParent, tessilon::Area pClip)
{
    // The editor draws first so that the name lies on top of the curve.
    tessilon::Spline::draw(pLocal, pParent, pClip);
    tessilon::Render& render = getRender();
    render.setColor(mStyle.mText.mColor1, tessilon::flatColor);
    render.drawText(mName, mathbase::Vector2f(pLocal.mMin.x, pLocal.mMax.y - 5.0f));
}
}
}
