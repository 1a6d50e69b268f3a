/*
 * Helpers shared by the tracks: they place controls on the time axis, insert spline keys and read
 * numbers from XML attributes. An absent or empty attribute quietly gives the default, while an
 * unusable one also logs a warning through warnValue.
 */
#include "corv_track.h"

#include "corv_plugin.h"
#include "tes_control.h"
#include "xml_tag.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

namespace kestrune
{
namespace corvastelle
{
namespace track
{
namespace
{
const float kSecondsPerPixel = 0.1f;

std::string readAs(double pValue)
{
    char text[32];
    // Six significant digits are shown, so a default of 4294967295 appears as 4.29497e+09.
    snprintf(text, sizeof(text), "read as %g", pValue);
    return text;
}
}

float spanFraction(const mathbase::Box2& pArea, float pTime)
{
    // Gives 0 at the left edge and 1 at the right, without clamping. An area from x 100 to 300
    // spans 10 to 30 seconds, so time 15 gives 0.25. The width must not be 0.
    return (pTime - kSecondsPerPixel * pArea.mMin.x) / (kSecondsPerPixel * (pArea.mMax.x - pArea.mMin.x));
}

void layOut(tessilon::Control& pControl, const std::string& pStyle, float pWidth)
{
    xml::IteratorConst style = pControl.getStyle(pStyle);
    if (++style)
        pControl.loadStyle(style);
    // The width is set after the style is loaded, so that it holds whatever the style sets.
    tessilon::Area area = pControl.getArea();
    area.mMax.x = area.mMin.x + pWidth;
    pControl.setArea(area);
}

int addKeyInOrder(mathbase::Spline& pCurve, const mathbase::SplineBaseKey<float>& pKey)
{
    int index = pCurve.addKey(pKey);
    // Moves the new key behind those with the same time, so equal keys keep the order in which
    // they were added: a key placed at index 1 before two others of its time ends at index 3.
    for (; index + 1 < pCurve.getNumKeys() && !(pCurve[index + 1].time != pKey.time); ++index)
        std::swap(pCurve[index], pCurve[index + 1]);
    // Waits for the final index, since the swaps change the key's neighbours.
    pCurve.updateTangents(index, 1, 1);
    return index;
}

float readNumber(const Element& pElement, const std::string& pName, float pDefault)
{
    const std::string& text = pElement.tag.getValue(pName);
    if (text.empty())
        return pDefault;
    const float value = pElement.tag.getValueFloat(pName);
    if (std::isfinite(value))
        return value;
    warnValue(pElement, pName, "is no finite number, " + readAs(pDefault));
    return pDefault;
}

uint32 readCount(const Element& pElement, const std::string& pName, uint32 pDefault)
{
    const std::string& text = pElement.tag.getValue(pName);
    if (text.empty())
        return pDefault;
    // Wider than uint32, so that no count wraps on its way in.
    const long long value = strtoll(text.c_str(), nullptr, 0);
    // Text too large even for long long is capped by strtoll at its limits and so is refused here
    // too. Base 0 accepts prefixes: "0x10" is 16 and "010" is 8.
    if (value >= 0 && value <= static_cast<long long>(std::numeric_limits<uint32>::max()))
        return static_cast<uint32>(value);
    warnValue(pElement, pName, "is no count from 0 to 4294967295, " + readAs(pDefault));
    return pDefault;
}

void warnValue(const Element& pElement, const std::string& pName, const std::string& pChange)
{
    const PluginBase& track = pElement.track;
    KST_LOG("warning", "app", "%s: %s track '%s', %s %d (%s \"%s\"): %s \"%s\" %s\n", track.mScript.c_str(),
            track.mType.c_str(), track.mName.c_str(), pElement.tag.getName().c_str(), pElement.index + 1,
            pElement.marker, pElement.tag.getValue(pElement.marker).c_str(), pName.c_str(),
            pElement.tag.getValue(pName).c_str(), pChange.c_str());
}
}
}
}
