#include "xml_parser.h"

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
    if (m_metaTag.getName() == "xml")
    {
        m_metaTag.appendTo(text, true);
        text += '\n';
    }
    m_root.getTag().appendTo(text, false);
    appendContent(text, intend);
    result.swap(text);
}

// A node is written with its content whenever it has children, even when marked closed, so that
// no edit is lost. Iterative for the same reason as the parse. A text run keeps its own trailing
// layout, so the line after it gets no indentation of its own.
void XmlParser::appendContent(std::string& out, const std::string& intend) const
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
                out += indentation;
            out += "</";
            out += node->getTag().getName();
            out += ">\n";
            afterText = false;
            open.pop_back();
            continue;
        }
        const XmlNode* child = node->getChildren(next);
        const XmlTag& tag = child->getTag();
        if (!afterText)
            out += indentation;
        afterText = tag.getType() == XmlTag::TEXT;
        bool hasContent = !tag.getClosed() || child->getNumChildren() > 0;
        if (hasContent && tag.getType() == XmlTag::NORMAL)
        {
            tag.appendTo(out, false);
            open.emplace_back(child, 0);
            indentation += intend;
        }
        else
        {
            tag.appendTo(out, true);
        }
    }
}
}
}
