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
// their keys' numbers from an effect script.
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

// Attribute pName of key number pIndex (from 0, in document order) as strtod reads it: the
// leading number, 0 when there is none. A value that is not finite as a float reads as 0 with a
// warning naming the track's script, the track and the key; the key itself is always kept.
float readKeyValue(const PluginBase& pTrack, const xml::XmlTag& pKey, int pIndex, const std::string& pName);

// Attribute pName as a number: pDefault when it is absent or empty; false, leaving pValue, when
// its text starts with no number or with one that is not finite as a float.
bool readNumber(const xml::XmlTag& pTag, const std::string& pName, float pDefault, float& pValue);
// The same for a count (base detection as strtol's): false for a negative one or one past uint32.
bool readCount(const xml::XmlTag& pTag, const std::string& pName, uint32 pDefault, uint32& pValue);

// Logs that an element of the track's script could not be used and was left out.
void warnSkipped(const PluginBase& pTrack, const xml::XmlTag& pTag);
}
}
}

#endif
