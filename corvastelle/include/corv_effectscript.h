#ifndef CORV_EFFECTSCRIPT_H
#define CORV_EFFECTSCRIPT_H

#include <string>
#include <vector>

namespace kestrune
{
namespace am
{
class ArchiveManager;
}

namespace corvastelle
{
class PluginBase;

// What an effect script stores besides its tracks.
struct ScriptState
{
    bool inactive = false;
    bool locked = false;
    float start = 0.0f;
    float end = 10.0f;
};

enum class ScriptStatus
{
    // No such file: the effect keeps its defaults, and saving creates the file.
    Missing,
    Loaded,
    // Another root than "effect": ignored, and never overwritten.
    Foreign
};

// "script/" + type + "." + name + ".xml".
std::string scriptFilename(const std::string& pType, const std::string& pName);

// Reads the script from the archives into the state and hands each track the first "plugin"
// element carrying its name. A malformed script throws the parser's exception.
ScriptStatus readEffectScript(am::ArchiveManager& pArchive, const std::string& pFilename, ScriptState& pState,
                              const std::vector<PluginBase*>& pPlugins);

// Writes the whole script anew into the first archive: option, time, then one plugin element per
// track in order. Throws when the archive refuses the file.
void writeEffectScript(am::ArchiveManager& pArchive, const std::string& pFilename, const ScriptState& pState,
                       const std::vector<PluginBase*>& pPlugins);
}
}

#endif
