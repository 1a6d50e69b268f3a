#ifndef XML_PARSER_H
#define XML_PARSER_H

#include "xml_iterator.h"
#include "xml_iteratorconst.h"
#include "xml_node.h"
#include "xml_tag.h"

#include <ostream>
#include <string>

namespace kestrune
{
namespace xml
{
class BufferReader;

// One document: its document element with the tree below it, and the xml declaration.
class XmlParser
{
public:
    XmlParser();
    XmlParser(const XmlParser&) = delete;
    XmlParser& operator=(const XmlParser&) = delete;

    // Builds the tree; once a document is held, clear() must come before the next parse. Failures
    // throw "(error at line %d, col %d); %s (when reading tag at %d:%d)"; the partial tree stays.
    void parse(const char* input, int inputLength);
    void parse(const std::string& input);

    // Cursors over the document element's children; their getRoot() is the document element.
    Iterator createIterator(const std::string& searchCriteria);
    IteratorConst createIterator(const std::string& searchCriteria) const;

    // Writes the declaration (if read), then the tree with one copy of intend per level. Throws,
    // without writing anything, when a tag could not be read back.
    void write(std::ostream& os, const std::string& intend) const;
    void write(std::string& result, const std::string& intend) const;

    // Drops the tree so that parse can run again; the declaration stays until then.
    void clear();

    const XmlTag& getMetaTag() const { return m_metaTag; }

private:
    void parse(BufferReader& reader);
    void readMetaAndRoot(BufferReader& reader, XmlTag& rootTag);
    void parseContent(BufferReader& reader);
    void appendContent(std::string& out, const std::string& intend) const;

    XmlNode m_root;
    XmlTag m_metaTag;
};
}
}

#endif
