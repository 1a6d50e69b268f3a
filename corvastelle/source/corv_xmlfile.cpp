/*
 * Moves XML documents between the archive and the parser. Reading tells an absent file, which
 * returns false, from a malformed one, which throws, so callers can fall back on another file only
 * in the first case.
 */
#include "corv_xmlfile.h"

#include "am.h"
#include "kst_system.h"
#include "xml_parser.h"

#include <cstring>

namespace kestrune
{
namespace corvastelle
{
bool readXmlFile(am::ArchiveManager& pArchive, const std::string& pFilename, const char* pWhat,
                 xml::XmlParser& pDocument)
{
    am::File file = pArchive.readFile(pFilename, -1);
    if (file.isNull())
        return false;
    try
    {
        pDocument.parse(reinterpret_cast<const char*>(file->data), static_cast<int>(file->length));
    }
    catch (const Exception& error)
    {
        // Rethrown to add which file failed and what it was for, which the parser is not told.
        throw Exception("Could not read the %s '%s': %s", pWhat, pFilename.c_str(), error.what());
    }
    return true;
}

void writeXmlFile(am::ArchiveManager& pArchive, const std::string& pFilename, const xml::XmlParser& pDocument)
{
    std::string text;
    pDocument.write(text, "\t");
    am::File file(new am::FileStructure);
    file->filename = pFilename;
    // Content and length leave out a terminating zero, so readers must go by the length.
    file->length = static_cast<long>(text.size());
    file->data = new unsigned char[text.size()];
    std::memcpy(file->data, text.data(), text.size());
    if (!pArchive.writeFile(file, -1))
        throw Exception("Could not write '%s'", pFilename.c_str());
}
}
}
