/*
 * Reads the settings from the local XML file, or from the shared one when there is no local one,
 * and saves them into the local file alone.
 */
#include "corv_settingsfile.h"

#include "corv_xmlfile.h"
#include "kst_system.h"
#include "xml_parser.h"

namespace kestrune
{
namespace corvastelle
{
const char* const SettingsFile::kLocalName = "setup.local.xml";
const char* const SettingsFile::kSharedName = "setup.xml";

namespace
{
const char* const kWhat = "settings file";
}

std::optional<Settings> SettingsFile::load(am::ArchiveManager& pArchive)
{
    xml::XmlParser document;
    // Only an absent local file leads on to the shared one; a local file that does not parse makes
    // readXmlFile throw.
    if (!readXmlFile(pArchive, kLocalName, kWhat, document) &&
        !readXmlFile(pArchive, kSharedName, kWhat, document))
        throw Exception("[Corvastelle] Could not load 'setup.[local.]xml'");
    return readSettings(document);
}

bool SettingsFile::save(am::ArchiveManager& pArchive, const Settings& pSettings)
{
    xml::XmlParser document;
    // The stored document is updated in place, so without a local file there is nothing to update,
    // and that counts as success.
    if (!readXmlFile(pArchive, kLocalName, kWhat, document))
        return true;
    if (!writeSettings(pSettings, document))
        return false;
    writeXmlFile(pArchive, kLocalName, document);
    return true;
}
}
}
