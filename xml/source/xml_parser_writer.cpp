#include "xml_parser.h"

#include "xml_string_output.h"

#include <utility>
#include <vector>

namespace kestrune
{
namespace xml
{
void XmlParser::write(std::ostream& os, const std::string& intend) const
{
    std::string text;
    write(text, intend);
    os << text;
}

void XmlParser::write(std::string& result, const std::string& intend) const
{
    std::string text;
    StringOutput os(text);
    if (m_metaTag.getName() == "xml")
    {
        m_metaTag.write(os, true);
        os << std::endl;
    }
    m_root.getTag().write(os, false);
    writeContent(os, intend);
    result.swap(text);
}

// A node is written with its content whenever it has children, even when marked closed, so that
// no edit is lost. Iterative for the same reason as the parse. A text run keeps its own trailing
// layout, so the line after it gets no indentation of its own.
void XmlParser::writeContent(std::ostream& os, const std::string& intend) const
{
    std::vector<std::pair<const XmlNode*, int>> open;
    open.emplace_back(&m_root, 0);
    std::string indentation = intend;
    bool afterText = false;
    while (!open.empty())
    {
        const XmlNode* node = open.back().first;
        int next = open.back().second++;
        if (next >= node->getNumChildren())
        {
            indentation.resize(indentation.size() - intend.size());
            if (!afterText)
                os << indentation;
            os << "</" << node->getTag().getName() << ">" << std::endl;
            afterText = false;
            open.pop_back();
            continue;
        }
        const XmlNode* child = node->getChildren(next);
        const XmlTag& tag = child->getTag();
        if (!afterText)
            os << indentation;
        afterText = tag.getType() == XmlTag::TEXT;
        bool hasContent = !tag.getClosed() || child->getNumChildren() > 0;
        if (hasContent && tag.getType() == XmlTag::NORMAL)
        {
            tag.write(os, false);
            open.emplace_back(child, 0);
            indentation += intend;
        }
        else
        {
            tag.write(os, true);
        }
    }
}
}
}
