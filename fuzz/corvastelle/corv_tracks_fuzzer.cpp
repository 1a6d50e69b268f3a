#include "corv_plugin_color.h"
#include "corv_plugin_spline.h"
#include "corv_plugin_trigger.h"
#include "kst_system.h"
#include "xml_parser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
std::string saved(kestrune::corvastelle::PluginBase& pTrack)
{
    kestrune::xml::XmlParser document;
    kestrune::xml::Iterator root = document.createIterator("");
    root.setRoot(kestrune::xml::XmlTag("effect"));
    root.addChild(kestrune::xml::XmlTag("plugin"));
    pTrack.save(root);
    std::string text;
    document.write(text, "\t");
    return text;
}

void load(kestrune::corvastelle::PluginBase& pTrack, const kestrune::xml::XmlParser& pDocument)
{
    kestrune::xml::IteratorConst plugin = pDocument.createIterator("plugin");
    if (++plugin)
        pTrack.load(plugin);
}

// Loads the track from the script, plays and draws it, and checks that what it writes reads
// back to the same text.
template <typename Track> void exercise(const kestrune::xml::XmlParser& pDocument)
{
    Track track;
    load(track, pDocument);
    for (float t : {-1.0f, 0.0f, 0.5f, 3.0f, 1e6f})
    {
        track.update(t);
        track.get(t);
    }
    const kestrune::tessilon::Area box(0, 0, 200, 30);
    track.draw(box, box, box);
    const std::string once = saved(track);
    kestrune::xml::XmlParser document;
    document.parse(once);
    Track again;
    load(again, document);
    if (saved(again) != once)
        abort();
}
}

// Any script either fails to parse or gives tracks whose written form reads back unchanged.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kestrune::xml::XmlParser document;
    try
    {
        document.parse(reinterpret_cast<const char*>(data), static_cast<int>(size));
    }
    catch (const kestrune::Exception&)
    {
        return 0;
    }
    exercise<kestrune::corvastelle::Color>(document);
    exercise<kestrune::corvastelle::Spline>(document);
    exercise<kestrune::corvastelle::Trigger>(document);
    return 0;
}
