#include "xml_tag.h"

#include "kst_system.h"
#include "xml_chars.h"

#include <cstring>

namespace kestrune
{
namespace xml
{
namespace
{
// The reader takes a quoted value up to the same quote on one line: a value holding a double
// quote goes between single quotes, one holding both kinds cannot be read back at all.
char quoteFor(const XmlTag::Argument& argument)
{
    const std::string& value = argument.getValue();
    if (value.find('\n') != std::string::npos)
        throw Exception("XmlTag::write; The value of '%s' holds a line break", argument.getName().c_str());
    bool hasDouble = value.find('"') != std::string::npos;
    bool hasSingle = value.find('\'') != std::string::npos;
    if (hasDouble && hasSingle)
        throw Exception("XmlTag::write; The value of '%s' holds both quote characters", argument.getName().c_str());
    return hasDouble ? '\'' : '"';
}

bool isPlainWord(const std::string& value, const char* extra = "")
{
    for (char c : value)
        if (!isWordChar(c) && (c == '\0' || !strchr(extra, c)))
            return false;
    return true;
}

// Names are read as words: an element's of letters, digits and ':' (never empty), an
// instruction's of letters, digits and '>', an attribute's of letters and digits only.
void requireReadableName(const std::string& name, const char* extra, bool mayBeEmpty)
{
    if ((name.empty() && !mayBeEmpty) || !isPlainWord(name, extra))
        throw Exception("XmlTag::write; The name '%s' cannot be read back", name.c_str());
}

bool commentReadsBack(const std::string& content)
{
    return !content.empty() && content.back() != '-' && content.find("-->") == std::string::npos;
}
}

void XmlTag::checkWritable() const
{
    switch (tagType)
    {
    case NORMAL:
    case SPECIAL_QUESTION:
    case SPECIAL_EXCLAIM:
        if (tagType == NORMAL)
            requireReadableName(name, ":", false);
        if (tagType == SPECIAL_QUESTION)
            requireReadableName(name, ">", true);
        for (const Argument& argument : arg)
        {
            requireReadableName(argument.getName(), "", true);
            quoteFor(argument);
        }
        break;
    case COMMENT:
        if (!commentReadsBack(getValue("content")))
            throw Exception("XmlTag::write; The comment '%s' cannot be read back", getValue("content").c_str());
        break;
    case TEXT:
        if (getValue("content").find('<') != std::string::npos)
            throw Exception("XmlTag::write; The text '%s' holds '<'", getValue("content").c_str());
        break;
    default:
        throw Exception("XmlTag::write; Unknown tagtype!");
    }
}

void XmlTag::appendAttributes(std::string& out) const
{
    for (const Argument& argument : arg)
    {
        char quote = quoteFor(argument);
        out += ' ';
        out += argument.getName();
        out += '=';
        out += quote;
        out += argument.getValue();
        out += quote;
    }
}

void XmlTag::write(std::ostream& os, bool includeCloser) const
{
    std::string text;
    appendTo(text, includeCloser);
    os << text;
}

void XmlTag::appendTo(std::string& out, bool includeCloser) const
{
    checkWritable();
    switch (tagType)
    {
    case NORMAL:
        out += '<';
        out += name;
        appendAttributes(out);
        out += closed && includeCloser ? "/>\n" : ">\n";
        break;
    case COMMENT:
        out += "<!--";
        out += getValue("content");
        out += "-->\n";
        break;
    case SPECIAL_QUESTION:
        out += "<?";
        out += name;
        appendAttributes(out);
        out += "?>\n";
        break;
    case SPECIAL_EXCLAIM:
        out += "<!";
        for (size_t i = 0; i < arg.size(); ++i)
        {
            const std::string& value = arg[i].getValue();
            if (i > 0)
                out += ' ';
            out += arg[i].getName();
            out += ' ';
            // A bare word without a name, or an empty one, would read back as the next item's part.
            if (isPlainWord(value) && !value.empty() && !arg[i].getName().empty())
                out += value;
            else
            {
                char quote = quoteFor(arg[i]);
                out += quote;
                out += value;
                out += quote;
            }
        }
        out += ">\n";
        break;
    default:
        // Text carries its own trailing layout; a line end here would grow it on every write.
        out += getValue("content");
        break;
    }
}

std::ostream& operator<<(std::ostream& os, const XmlTag& tag)
{
    tag.write(os, true);
    return os;
}
}
}
