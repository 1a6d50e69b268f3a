#ifndef CORV_TRACK_H
#define CORV_TRACK_H

#include "kst_system.h"
#include "mb_box2.h"
#include "mb_splinebase.h"

#include <string>

namespace kestrune
{
namespace tessilon
{
class Control;
}
namespace xml
{
class XmlTag;
}

namespace corvastelle
{
class PluginBase;

// What the animation tracks share: their time axis in the timeline box and the reading of
// their keys' and actions' numbers from an effect script.
namespace track
{
// The fraction of the effect's span at effect-local time pTime, for a track control whose x
// extent is the effect's span at 10 pixels a second.
float spanFraction(const mathbase::Box2& pArea, float pTime);

// Lays a track's control out for a timeline box pWidth pixels wide, in the style element
// pStyle when the style file has one.
void layOut(tessilon::Control& pControl, const std::string& pStyle, float pWidth);

// Inserts pKey after every key of its time, so that keys of one time keep the order they came
// in and a written script reads back as it was; returns the key's index.
int addKeyInOrder(mathbase::Spline& pCurve, const mathbase::SplineBaseKey<float>& pKey);

// An element of a track's script (a key, an action) as the warnings about its values name it:
// its number (from 0, in document order) and the text of its attribute marker, which tells the
// user which one it is.
struct Element
{
    const PluginBase& track;
    const xml::XmlTag& tag;
    int index;
    const char* marker;
};

// Attribute pName as strtod reads it: the leading number, 0 when there is none; pDefault when
// it is absent or empty. A value that is not finite as a float reads as pDefault with a warning;
// the element itself is always kept.
float readNumber(const Element& pElement, const std::string& pName, float pDefault);
// Attribute pName as strtol with base detection reads it; pDefault when it is absent or empty.
// A negative count or one past uint32 reads as pDefault with a warning.
uint32 readCount(const Element& pElement, const std::string& pName, uint32 pDefault);

// Warns that attribute pName of the element was not used as written: "<script>: <type> track
// '<name>', <element> <number> (<marker> "<text>"): <pName> "<text>" <pChange>".
void warnValue(const Element& pElement, const std::string& pName, const std::string& pChange);
}
}
}

#endif
