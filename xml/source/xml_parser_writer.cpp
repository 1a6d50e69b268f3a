#include "xml_parser.h"

#include <sstream>
#include <utility>
#include <vector>

namespace kestrune
{
namespace xml
{
namespace
{
void writeIndent(std::ostream& os, const std::string& intend, int depth)
{
    for (int i = 0; i < depth; ++i)
        os << intend;
}
}

void XmlParser::write(std::ostream& os, const std::string& intend) const
{
    std::string text;
    write(text, intend);
    os << text;
}

void XmlParser::write(std::string& result, const std::string& intend) const
{
    std::ostringstream os;
    if (m_metaTag.getName() == "xml")
    {
        m_metaTag.write(os, true);
        os << std::endl;
    }
    m_root.getTag().write(os, false);
    writeContent(os, intend);
    result = os.str();
}

// A node is written with its content whenever it has children, even when marked closed, so that
// no edit is lost. Iterative for the same reason as the parse. A text run keeps its own trailing
// layout, so the line after it gets no indentation of its own.
void XmlParser::writeContent(std::ostream& os, const std::string& intend) const
{
    std::vector<std::pair<const XmlNode*, int>> open;
    open.emplace_back(&m_root, 0);
    bool afterText = false;
    while (!open.empty())
    {
        const XmlNode* node = open.back().first;
        int next = open.back().second++;
        int depth = static_cast<int>(open.size());
        if (next >= node->getNumChildren())
        {
            if (!afterText)
                writeIndent(os, intend, depth - 1);
            os << "</" << node->getTag().getName() << ">" << std::endl;
            afterText = false;
            open.pop_back();
            continue;
        }
        const XmlNode* child = node->getChildren(next);
        const XmlTag& tag = child->getTag();
        if (!afterText)
            writeIndent(os, intend, depth);
        afterText = tag.getType() == XmlTag::TEXT;
        bool hasContent = !tag.getClosed() || child->getNumChildren() > 0;
        if (hasContent && tag.getType() == XmlTag::NORMAL)
        {
            tag.write(os, false);
            open.emplace_back(child, 0);
        }
        else
        {
            tag.write(os, true);
        }
    }
}
}
}
