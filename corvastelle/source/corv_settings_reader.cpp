/*
 * Turns a parsed "demo" document into a settings object. The root's name is checked first, and
 * then each kind of element is visited in its own pass by a small reader that writes into the
 * shared settings. Archives and dumps add up in the order found, while for plain values a later
 * element replaces an earlier one. What the document does not mention keeps the default of the
 * settings type.
 */
#include "corv_settings.h"

#include "xml_parser.h"

#include <cmath>

namespace kestrune
{
namespace corvastelle
{
namespace
{
const float kDefaultOsdDelay = 2.0f;
const float kDefaultDumpRate = 60.0f;

// Only the exact text "on" counts; "true" or "1" read as off.
bool isOn(const xml::XmlTag* pTag, const char* pName)
{
    return pTag->getValue(pName) == "on";
}

// Non-finite text ("nan", "inf") would poison every time computed from it.
float finiteOr(double pValue, float pFallback)
{
    return std::isfinite(pValue) ? static_cast<float>(pValue) : pFallback;
}

// Calls pReadOne for each element of the kind, and not at all if there is none.
template <class ReadOne>
void forEach(const xml::XmlParser& pDocument, const char* pKind, ReadOne pReadOne)
{
    xml::IteratorConst element = pDocument.createIterator(pKind);
    while (++element)
        pReadOne(element.operator->());
}

void readTime(const xml::XmlTag* pTag, Settings& pSettings)
{
    pSettings.startTime = finiteOr(pTag->getValueDouble("start"), 0.0f);
    // Only switches on: among several elements one "on" is enough, whereas vsync below follows the
    // last.
    if (isOn(pTag, "loop"))
        pSettings.loop = true;
    pSettings.vsync = pTag->getValue("mode") == "vsync";
}

void readDisplay(const xml::XmlTag* pTag, Settings& pSettings)
{
    pSettings.foundDisplay = true;
    pSettings.width = pTag->getValueInt("width");
    pSettings.height = pTag->getValueInt("height");
    if (isOn(pTag, "fullscreen"))
        pSettings.fullscreen = true;
    pSettings.title = pTag->getValue("title");
}

void readOsd(const xml::XmlTag* pTag, Settings& pSettings)
{
    // Here the flag is only switched off, so anything but "on" hides the display for good, even if
    // a later element says "on".
    if (!isOn(pTag, "show"))
        pSettings.osd = false;
    const std::string& location = pTag->getValue("location");
    // Unknown text counts as 0, the value that the writer names "top".
    pSettings.osdLocation = location == "middle" ? 1 : location == "bottom" ? 2 : 0;
    const float delay = finiteOr(pTag->getValueDouble("delay"), 0.0f);
    // A delay of 0 means the default of 2 s, and so does non-finite text; a negative one is kept.
    pSettings.osdDelay = delay == 0.0f ? kDefaultOsdDelay : delay;
}

void readDump(const xml::XmlTag* pTag, Settings& pSettings)
{
    DumpSettings dump;
    dump.name = pTag->getValue("name");
    if (dump.name.empty())
        dump.name = "untitled";
    // Frames advance by 1 / rate, so a rate that is not a positive number gets the default.
    const float rate = finiteOr(pTag->getValueDouble("rate"), 0.0f);
    dump.rate = rate > 0.0f ? rate : kDefaultDumpRate;
    pSettings.dumps.push_back(dump);
}

void readMusic(const xml::XmlTag* pTag, Settings& pSettings)
{
    pSettings.foundMusic = true;
    const std::string& mute = pTag->getValue("mute");
    // Two separate flags come from one attribute, and other text leaves both as they are.
    if (mute == "nosound")
        pSettings.noSound = true;
    else if (mute == "on")
        pSettings.muted = true;
    pSettings.musicFilename = pTag->getValue("filename");
}
}

std::optional<Settings> readSettings(const xml::XmlParser& pDocument)
{
    // A document with another root yields no settings at all, which callers can tell apart from
    // defaults.
    if (pDocument.createIterator("").getRoot().getName() != "demo")
        return std::nullopt;
    Settings settings;
    forEach(pDocument, "time", [&](const xml::XmlTag* tag) { readTime(tag, settings); });
    forEach(pDocument, "archive", [&](const xml::XmlTag* tag) { settings.archives.push_back(tag->getValue("path")); });
    forEach(pDocument, "display", [&](const xml::XmlTag* tag) { readDisplay(tag, settings); });
    forEach(pDocument, "osd", [&](const xml::XmlTag* tag) { readOsd(tag, settings); });
    forEach(pDocument, "dump", [&](const xml::XmlTag* tag) { readDump(tag, settings); });
    forEach(pDocument, "music", [&](const xml::XmlTag* tag) { readMusic(tag, settings); });
    forEach(pDocument, "log", [&](const xml::XmlTag* tag) { settings.logConsole = isOn(tag, "console"); });
    return settings;
}
}
}
