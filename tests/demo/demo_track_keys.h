#ifndef DEMO_TRACK_KEYS_H
#define DEMO_TRACK_KEYS_H

#include "corv_plugin.h"
#include "corv_plugin_color.h"
#include "corv_plugin_spline.h"
#include "xml_iteratorconst.h"
#include "xml_parser.h"

#include <gtest/gtest.h>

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

// Loads a track from the text of its whole plugin element, as a script holds it.
inline void loadPluginElement(corvastelle::PluginBase& pTrack, const std::string& pPluginElement)
{
    xml::XmlParser document;
    document.parse("<effect>" + pPluginElement + "</effect>");
    xml::IteratorConst plugin = document.createIterator("plugin");
    ASSERT_TRUE(++plugin);
    pTrack.load(plugin);
}

// The contents of a track's "plugin" element, e.g. "<key time='0' value='1'/>".
inline void loadTrack(corvastelle::PluginBase& pTrack, const std::string& pContents)
{
    loadPluginElement(pTrack, "<plugin>" + pContents + "</plugin>");
}

// A curve track holding one value at every time.
inline void loadConstant(corvastelle::PluginBase& pTrack, float pValue)
{
    loadTrack(pTrack, "<key time='0' value='" + std::to_string(pValue) + "'/>");
}
}
}

#endif
