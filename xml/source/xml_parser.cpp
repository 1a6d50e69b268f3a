/*
 * Turns text into a tree in two stages: readMetaAndRoot reads up to the first element, then
 * parseContent hangs the rest below it. Errors from both pass through the outer parse, which adds
 * the position. A failure before the root is stored leaves the parser ready for another parse; a
 * later one leaves a partial tree that clear must drop.
 */
#include "xml_parser.h"

#include "kst_system.h"
#include "xml_bufferreader.h"

namespace kestrune
{
namespace xml
{
XmlParser::XmlParser() : m_root(nullptr) {}

void XmlParser::parse(const std::string& input)
{
    parse(input.data(), static_cast<int>(input.size()));
}

void XmlParser::parse(const char* input, int inputLength)
{
    // A negative length is read as empty input, which ends in the "EOF" error.
    BufferReader reader(input, inputLength > 0 ? static_cast<size_t>(inputLength) : 0);
    try
    {
        parse(reader);
    }
    catch (const Exception& e)
    {
        // The reader is declared outside the try block so that its position can be read here. If a
        // document was already held, no tag was begun and the tag position shows as -1:-1.
        throw Exception("(error at line %d, col %d); %s (when reading tag at %d:%d)", reader.getLine(),
                        reader.getChar(), e.what(), reader.getLineMemory(), reader.getCharMemory());
    }
}

void XmlParser::parse(BufferReader& reader)
{
    // A root without a name but with children still holds a document.
    if (!m_root.getTag().getName().empty() || m_root.getNumChildren() > 0)
        throw Exception("Parser has already parsed a xml-file, use clear() first!");
    XmlTag rootTag;
    readMetaAndRoot(reader, rootTag);
    // An empty element such as "<a/>" and a stray end tag both come back closed, so neither can be
    // the root.
    if (rootTag.getClosed())
        throw Exception("Root tag is closed!");
    m_root.setTag(rootTag);
    parseContent(reader);
}

void XmlParser::readMetaAndRoot(BufferReader& reader, XmlTag& rootTag)
{
    m_metaTag.clear();
    while (true)
    {
        rootTag.parse(reader);
        if (rootTag.getType() == XmlTag::NORMAL)
            return;
        // Comments, text and other declarations ahead of the root are read and dropped.
        if (rootTag.getType() != XmlTag::SPECIAL_QUESTION || rootTag.getName() != "xml")
            continue;
        if (m_metaTag.getName().empty())
            m_metaTag = rootTag;
        else
            m_metaTag.mergeValues(rootTag);
    }
}

// Walks down and up the tree with the parent links instead of recursing, so that nesting depth is
// bounded by memory rather than by the stack.
void XmlParser::parseContent(BufferReader& reader)
{
    XmlNode* node = &m_root;
    XmlTag tag;
    while (node)
    {
        tag.parse(reader);
        if (tag.isEndTag())
        {
            if (tag.getName() != node->getTag().getName())
                throw Exception("Xml: End tag '</%s>' does not match the open element '<%s>'", tag.getName().c_str(),
                                node->getTag().getName().c_str());
            if (!tag.getArg().empty())
                throw Exception("Xml: End tag '</%s>' holds attributes", tag.getName().c_str());
            if (node->getNumChildren() == 0)
                node->getTag().setClosed(true);
            // The root has no parent, so its end tag ends the loop, and whatever follows it stays
            // unread.
            node = node->getParent();
            continue;
        }
        // Text, comments and declarations come back closed, so only a start tag moves the walk
        // down into the new child.
        bool opensElement = !tag.getClosed();
        Iterator child = node->addChild(tag, -1);
        if (opensElement)
            node = child.getContext();
    }
}

Iterator XmlParser::createIterator(const std::string& searchCriteria)
{
    return m_root.createIterator(searchCriteria);
}

IteratorConst XmlParser::createIterator(const std::string& searchCriteria) const
{
    return m_root.createIterator(searchCriteria);
}

void XmlParser::clear()
{
    m_root.clear();
}
}
}
