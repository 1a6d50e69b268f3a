#include "corv_track.h"

#include "corv_plugin.h"
#include "tes_control.h"
#include "xml_tag.h"

#include <cerrno>
#include <cmath>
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
}

float spanFraction(const mathbase::Box2& pArea, float pTime)
{
    return (pTime - kSecondsPerPixel * pArea.mMin.x) / (kSecondsPerPixel * (pArea.mMax.x - pArea.mMin.x));
}

void layOut(tessilon::Control& pControl, const std::string& pStyle, float pWidth)
{
    xml::IteratorConst style = pControl.getStyle(pStyle);
    if (++style)
        pControl.loadStyle(style);
    tessilon::Area area = pControl.getArea();
    area.mMax.x = area.mMin.x + pWidth;
    pControl.setArea(area);
}

int addKeyInOrder(mathbase::Spline& pCurve, const mathbase::SplineBaseKey<float>& pKey)
{
    int index = pCurve.addKey(pKey);
    for (; index + 1 < pCurve.getNumKeys() && !(pCurve[index + 1].time != pKey.time); ++index)
        std::swap(pCurve[index], pCurve[index + 1]);
    pCurve.updateTangents(index, 1, 1);
    return index;
}

float readKeyValue(const PluginBase& pTrack, const xml::XmlTag& pKey, int pIndex, const std::string& pName)
{
    const float value = pKey.getValueFloat(pName);
    if (std::isfinite(value))
        return value;
    KST_LOG("warning", "app", "%s: %s track '%s', key %d (time \"%s\"): %s \"%s\" is no finite number, read as 0\n",
            pTrack.mScript.c_str(), pTrack.mType.c_str(), pTrack.mName.c_str(), pIndex + 1,
            pKey.getValue("time").c_str(), pName.c_str(), pKey.getValue(pName).c_str());
    return 0.0f;
}

bool readNumber(const xml::XmlTag& pTag, const std::string& pName, float pDefault, float& pValue)
{
    const std::string& text = pTag.getValue(pName);
    if (text.empty())
    {
        pValue = pDefault;
        return true;
    }
    char* end = nullptr;
    const float value = static_cast<float>(strtod(text.c_str(), &end));
    if (end == text.c_str() || !std::isfinite(value))
        return false;
    pValue = value;
    return true;
}

bool readCount(const xml::XmlTag& pTag, const std::string& pName, uint32 pDefault, uint32& pValue)
{
    const std::string& text = pTag.getValue(pName);
    if (text.empty())
    {
        pValue = pDefault;
        return true;
    }
    char* end = nullptr;
    errno = 0;
    const long long value = strtoll(text.c_str(), &end, 0);
    if (end == text.c_str() || errno == ERANGE || value < 0 ||
        value > static_cast<long long>(std::numeric_limits<uint32>::max()))
        return false;
    pValue = static_cast<uint32>(value);
    return true;
}

void warnSkipped(const PluginBase& pTrack, const xml::XmlTag& pTag)
{
    std::string attributes;
    for (const xml::XmlTag::Argument& argument : pTag.getArg())
        attributes += " " + argument.getName() + "=\"" + argument.getValue() + "\"";
    KST_LOG("warning", "app", "%s track '%s': skipped <%s%s>, a value is no usable number\n", pTrack.mType.c_str(),
            pTrack.mName.c_str(), pTag.getName().c_str(), attributes.c_str());
}
}
}
}
