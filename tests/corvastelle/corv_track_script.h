#ifndef CORV_TRACK_SCRIPT_H
#define CORV_TRACK_SCRIPT_H

#include "corv_plugin.h"
#include "tes_container.h"
#include "xml_parser.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrune
{
namespace test
{
// A stand-in for an effect's box: holds track controls without owning them, as the box does.
class TrackBox : public tessilon::Container
{
public:
    explicit TrackBox(const tessilon::Area& pArea) { setArea(pArea); }
    ~TrackBox() override
    {
        mChild.clear();
        mOrder.clear();
    }
};

// Loads a track from the first "plugin" element of an effect script's text.
inline void loadTrack(corvastelle::PluginBase& pTrack, const std::string& pScript)
{
    xml::XmlParser document;
    document.parse(pScript);
    xml::IteratorConst plugin = document.createIterator("plugin");
    ASSERT_TRUE(++plugin) << pScript;
    pTrack.load(plugin);
}

// Loads a track from a "plugin" element holding pContents.
inline void loadContents(corvastelle::PluginBase& pTrack, const std::string& pContents)
{
    loadTrack(pTrack, "<effect><plugin name=\"track\">" + pContents + "</plugin></effect>");
}

// The track's "plugin" element as the effect script writes it.
inline std::string saveTrack(corvastelle::PluginBase& pTrack)
{
    xml::XmlParser document;
    xml::Iterator root = document.createIterator("");
    root.setRoot(xml::XmlTag("effect"));
    xml::XmlTag plugin("plugin");
    plugin.setValue("name", std::string("track"));
    root.addChild(plugin);
    pTrack.save(root);
    std::string text;
    document.write(text, "\t");
    return text;
}
}
}

#endif
