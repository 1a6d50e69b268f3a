/*
 * Writes the current settings back into an already parsed "demo" document, in the words the reader
 * understands. It changes attributes of elements that exist and adds none, so a setting whose
 * element is absent is not stored. For some kinds only the first element is updated, for others
 * every one.
 */
#include "corv_settings.h"

#include "xml_parser.h"

#include <cstdio>

namespace kestrune
{
namespace corvastelle
{
namespace
{
const char* onOff(bool pOn)
{
    return pOn ? "on" : "off";
}

std::string twoDecimals(float pValue)
{
    // The largest float has 39 digits before the point, so sign, decimals and terminator fit
    // easily. 12.3456 is stored as "12.35", which is what the next read returns.
    char text[64];
    std::snprintf(text, sizeof(text), "%.2f", static_cast<double>(pValue));
    return text;
}

// Numbers other than 1 and 2 become "top", which reads back as 0.
const char* locationName(int pLocation)
{
    return pLocation == 1 ? "middle" : pLocation == 2 ? "bottom" : "top";
}

const char* muteValue(const Settings& pSettings)
{
    // One attribute carries both flags, so when both are set only "nosound" survives.
    return pSettings.noSound ? "nosound" : pSettings.muted ? "on" : "off";
}

// With pFirstOnly set, elements of the kind after the first keep their old values.
template <class WriteOne>
void forEach(xml::XmlParser& pDocument, const char* pKind, bool pFirstOnly, WriteOne pWriteOne)
{
    xml::Iterator element = pDocument.createIterator(pKind);
    while (++element)
    {
        pWriteOne(element.operator->());
        if (pFirstOnly)
            return;
    }
}
}

bool writeSettings(const Settings& pSettings, xml::XmlParser& pDocument)
{
    // Tested before the first change, so a refused document stays as it was.
    if (pDocument.createIterator("").getRoot().getName() != "demo")
        return false;
    forEach(pDocument, "display", true, [&](xml::XmlTag* tag) { tag->setValue("fullscreen", onOff(pSettings.fullscreen)); });
    forEach(pDocument, "time", true, [&](xml::XmlTag* tag) {
        tag->setValue("start", twoDecimals(pSettings.startTime));
        tag->setValue("loop", onOff(pSettings.loop));
    });
    forEach(pDocument, "music", false, [&](xml::XmlTag* tag) { tag->setValue("mute", muteValue(pSettings)); });
    forEach(pDocument, "osd", false, [&](xml::XmlTag* tag) {
        tag->setValue("show", onOff(pSettings.osd));
        tag->setValue("location", locationName(pSettings.osdLocation));
        tag->setValue("delay", twoDecimals(pSettings.osdDelay));
    });
    forEach(pDocument, "log", false, [&](xml::XmlTag* tag) { tag->setValue("console", onOff(pSettings.logConsole)); });
    return true;
}
}
}
