#ifndef DEMO_TRACK_KEYS_H
#define DEMO_TRACK_KEYS_H

#include "corv_plugin_color.h"
#include "corv_plugin_spline.h"
#include "xml_parser.h"

#include <string>
#include <utility>
#include <vector>

namespace kestrune
{
namespace test
{
// Keys (normalised time, value) for a curve track; one key holds its value at every time.
inline void setKeys(corvastelle::Spline& pTrack, const std::vector<std::pair<float, float>>& pKeys)
{
    for (const auto& key : pKeys)
        pTrack.getCurve().addKey(mathbase::SplineBaseKey<float>(key.first, key.second));
}

// Loads a colour track from the text of its plugin element, as a script holds it.
inline void loadColor(corvastelle::Color& pTrack, const std::string& pPluginElement)
{
    xml::XmlParser document;
    document.parse("<effect>" + pPluginElement + "</effect>");
    xml::IteratorConst plugin = document.createIterator("plugin");
    ++plugin;
    pTrack.load(plugin);
}
}
}

#endif
