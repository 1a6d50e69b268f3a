#ifndef CORV_SETTINGSFILE_H
#define CORV_SETTINGSFILE_H

#include "corv_settings.h"

#include <optional>

namespace kestrune
{
namespace am
{
class ArchiveManager;
}

namespace corvastelle
{
// The settings files of the working directory: "setup.local.xml" is preferred and is the only
// one ever rewritten; "setup.xml" is the shared default.
class SettingsFile
{
public:
    static const char* const kLocalName;
    static const char* const kSharedName;

    // Throws "[Corvastelle] Could not load 'setup.[local.]xml'" when neither file exists, or the
    // parser's exception; nullopt when the root is not "demo".
    static std::optional<Settings> load(am::ArchiveManager& pArchive);

    // Rewrites "setup.local.xml" when it exists. False when it exists with another root than
    // "demo": then nothing at all is to be written back. Write failures throw.
    static bool save(am::ArchiveManager& pArchive, const Settings& pSettings);
};
}
}

#endif
