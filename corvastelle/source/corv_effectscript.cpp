/*
 * Reads and writes the XML script that holds an effect's flags, its time span and its plugins'
 * data. Reading checks the file and its root element first, then fills the ScriptState and hands
 * each plugin its own element. Writing builds the same structure from scratch, so what neither the
 * state nor a plugin supplies is not carried over from an older file.
 */
#include "corv_effectscript.h"

#include "corv_plugin.h"
#include "corv_xmlfile.h"
#include "xml_parser.h"

namespace kestrune
{
namespace corvastelle
{
namespace
{
void readOption(const xml::XmlParser& pDocument, ScriptState& pState)
{
    xml::IteratorConst option = pDocument.createIterator("option");
    // The iterator starts before the first element, so it has to be advanced once before use. Only
    // the first option element counts.
    if (!++option)
        return;
    // The flags are only ever raised here: a value of 0 leaves a flag that the caller had already
    // set to true.
    if (option->getValueInt("inactive") != 0)
        pState.inactive = true;
    if (option->getValueInt("locked") != 0)
        pState.locked = true;
}

void readTime(const xml::XmlParser& pDocument, ScriptState& pState)
{
    xml::IteratorConst time = pDocument.createIterator("time");
    // Without a time element the caller's start and end stay as they are, so they serve as
    // defaults.
    if (!++time)
        return;
    pState.start = time->getValueFloat("start");
    pState.end = time->getValueFloat("end");
}

void readPlugin(const xml::XmlParser& pDocument, const std::string& pFilename, PluginBase& pPlugin)
{
    xml::IteratorConst element = pDocument.createIterator("plugin");
    while (++element)
    {
        // The name alone decides the match, not the type, and the first match ends the search. A
        // plugin without an element keeps its mScript and is not loaded.
        if (element->getValue("name") == pPlugin.mName)
        {
            pPlugin.mScript = pFilename;
            pPlugin.load(element);
            return;
        }
    }
}
}

std::string scriptFilename(const std::string& pType, const std::string& pName)
{
    return "script/" + pType + "." + pName + ".xml";
}

ScriptStatus readEffectScript(am::ArchiveManager& pArchive, const std::string& pFilename, ScriptState& pState,
                              const std::vector<PluginBase*>& pPlugins)
{
    xml::XmlParser document;
    if (!readXmlFile(pArchive, pFilename, "effect script", document))
        return ScriptStatus::Missing;
    // The root is checked before anything is read, so Missing and Foreign both leave pState and
    // the plugins untouched.
    if (document.createIterator("").getRoot().getName() != "effect")
        return ScriptStatus::Foreign;
    readOption(document, pState);
    readTime(document, pState);
    for (PluginBase* plugin : pPlugins)
        readPlugin(document, pFilename, *plugin);
    return ScriptStatus::Loaded;
}

void writeEffectScript(am::ArchiveManager& pArchive, const std::string& pFilename, const ScriptState& pState,
                       const std::vector<PluginBase*>& pPlugins)
{
    xml::XmlParser document;
    xml::Iterator root = document.createIterator("");
    root.setRoot(xml::XmlTag("effect"));

    xml::XmlTag option("option");
    // Written as 1 or 0 to suit readOption, which takes a nonzero number for true.
    option.setValue("inactive", pState.inactive ? 1 : 0);
    option.setValue("locked", pState.locked ? 1 : 0);
    root.addChild(option);

    xml::XmlTag time("time");
    time.setValue("start", static_cast<double>(pState.start));
    time.setValue("end", static_cast<double>(pState.end));
    root.addChild(time);

    for (PluginBase* plugin : pPlugins)
    {
        xml::XmlTag tag("plugin");
        tag.setValue("type", plugin->mType);
        tag.setValue("name", plugin->mName);
        // The plugin's own tag goes in before save is called, since readPlugin finds the plugin by
        // this tag and starts loading from there.
        root.addChild(tag);
        plugin->save(root);
    }
    writeXmlFile(pArchive, pFilename, document);
}
}
}
