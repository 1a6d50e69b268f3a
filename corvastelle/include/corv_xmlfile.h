#ifndef CORV_XMLFILE_H
#define CORV_XMLFILE_H

#include <string>

namespace kestrune
{
namespace am
{
class ArchiveManager;
}
namespace xml
{
class XmlParser;
}

namespace corvastelle
{
// Parses the named file from the archives (search order) into an empty document; false when no
// archive has it. A malformed file throws "Could not read the <pWhat> '<name>': " and the parser's
// message.
bool readXmlFile(am::ArchiveManager& pArchive, const std::string& pFilename, const char* pWhat,
                 xml::XmlParser& pDocument);

// Writes the document with one tab per level into the first archive (a safe, whole-file
// replacement); throws "Could not write '%s'" when the archive refuses it.
void writeXmlFile(am::ArchiveManager& pArchive, const std::string& pFilename, const xml::XmlParser& pDocument);
}
}

#endif
