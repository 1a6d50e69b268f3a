#ifndef CORV_SETTINGS_H
#define CORV_SETTINGS_H

#include <optional>
#include <string>
#include <vector>

namespace kestrune
{
namespace xml
{
class XmlParser;
}

namespace corvastelle
{
// One dump element: the frame file name and frames per second.
struct DumpSettings
{
    std::string name;
    float rate;
};

// The values of a settings document. The run edits some of them (start time, progress bar,
// mute) and the write-back stores them again.
struct Settings
{
    float startTime = 0.0f;
    bool loop = false;
    bool vsync = false;

    // Added to the archive list in this order.
    std::vector<std::string> archives;

    bool foundDisplay = false;
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    std::string title;

    bool osd = true;
    // 0 top, 1 middle, 2 bottom.
    int osdLocation = 0;
    float osdDelay = 2.0f;

    // In document order; the last one is the frame writer the run uses.
    std::vector<DumpSettings> dumps;

    bool foundMusic = false;
    std::string musicFilename;
    // The stored mute="nosound": no sound at all, run after run.
    bool noSound = false;
    bool muted = false;

    bool logConsole = false;
};

// Reads the children of a "demo" document, kind by kind in the order time, archive, display, osd,
// dump, music, log, each element of a kind in document order; nullopt for another root.
std::optional<Settings> readSettings(const xml::XmlParser& pDocument);

// Sets the written attributes in place (appending missing ones; nothing else changes). False,
// with the document untouched, when its root is not "demo".
bool writeSettings(const Settings& pSettings, xml::XmlParser& pDocument);
}
}

#endif
