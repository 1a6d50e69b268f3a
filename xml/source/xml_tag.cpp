/*
 * Reads one piece of markup or text at a time and offers its attributes as text or numbers. parse
 * resets the tag, then picks a reader by the first characters. The element, question and exclaim
 * readers share parseAttribute, which appends pairs without looking for repeats, and fold them
 * once the tag is complete. Comments and text runs hold their characters in an attribute called
 * "content".
 */
#include "xml_tag.h"

#include "kst_system.h"
#include "xml_bufferreader.h"
#include "xml_chars.h"

#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <utility>

namespace kestrune
{
namespace xml
{
const std::string emptyString;

XmlTag::XmlTag() : XmlTag(std::string()) {}

// A tag made by hand starts closed; XmlNode::addChild opens it once it gets a child.
XmlTag::XmlTag(const std::string& pName) : tagType(NORMAL), closed(true), name(pName), endTag(false) {}

void XmlTag::setTag(const XmlTag& tag)
{
    tagType = tag.tagType;
    closed = tag.closed;
    name = tag.name;
    arg = tag.arg;
}

void XmlTag::clear()
{
    tagType = NORMAL;
    closed = true;
    name.clear();
    arg.clear();
    // XmlParser reuses one tag for the whole content, so a mark left by an end tag would make the
    // next tag look like one too.
    endTag = false;
}

// The result refers into arg, or to emptyString, so a later change to the attributes can alter or
// invalidate it.
const std::string& XmlTag::getValue(const std::string& pName) const
{
    for (const Argument& argument : arg)
        if (argument.getName() == pName)
            return argument.getValue();
    return emptyString;
}

bool XmlTag::hasValue(const std::string& pName) const
{
    return !getValue(pName).empty();
}

int XmlTag::getValueInt(const std::string& pName) const
{
    return static_cast<int>(strtol(getValue(pName).c_str(), nullptr, 0));
}

float XmlTag::getValueFloat(const std::string& pName) const
{
    return static_cast<float>(getValueDouble(pName));
}

double XmlTag::getValueDouble(const std::string& pName) const
{
    return strtod(getValue(pName).c_str(), nullptr);
}

void XmlTag::setValue(const std::string& pName, const std::string& value)
{
    for (Argument& argument : arg)
    {
        if (argument.getName() == pName)
        {
            argument.setValue(value);
            return;
        }
    }
    arg.emplace_back(pName, value);
}

void XmlTag::setValue(const std::string& pName, double value)
{
    char text[64];
    // Keeps six significant digits: 0.5 is stored as "0.5", but 1234567 as "1.23457e+06".
    snprintf(text, sizeof(text), "%.6g", value);
    setValue(pName, std::string(text));
}

void XmlTag::setValue(const std::string& pName, int value)
{
    char text[32];
    snprintf(text, sizeof(text), "%0d", value);
    setValue(pName, std::string(text));
}

void XmlTag::setValueInt(const std::string& pName, int value)
{
    setValue(pName, value);
}

void XmlTag::setValueFloat(const std::string& pName, double value)
{
    setValue(pName, value);
}

void XmlTag::mergeValues(const XmlTag& other)
{
    arg.insert(arg.end(), other.arg.begin(), other.arg.end());
    foldRepeatedAttributes();
}

// What setValue does one attribute at a time, for the whole list at once: a repeated name
// overwrites the value in its first place. Hashed, so that a tag with a great many attributes
// still reads in linear time.
void XmlTag::foldRepeatedAttributes()
{
    const size_t smallList = 8;
    if (arg.size() < 2)
        return;
    // Short lists are compared pair by pair, at most 28 comparisons for 8 names, and need no hash
    // table when nothing repeats.
    if (arg.size() <= smallList)
    {
        bool repeated = false;
        for (size_t i = 1; i < arg.size() && !repeated; ++i)
            for (size_t j = 0; j < i && !repeated; ++j)
                repeated = arg[i].getName() == arg[j].getName();
        if (!repeated)
            return;
    }
    std::unordered_map<std::string, size_t> firstPlace;
    firstPlace.reserve(arg.size());
    std::vector<Argument> folded;
    for (Argument& argument : arg)
    {
        // The name is copied as the key before the argument is moved, and folded.size() is the
        // place it would take. For a=1 b=2 a=3 the second a finds place 0, so the result is a=3
        // b=2.
        std::pair<std::unordered_map<std::string, size_t>::iterator, bool> place =
            firstPlace.emplace(argument.getName(), folded.size());
        if (place.second)
            folded.push_back(std::move(argument));
        else
            folded[place.first->second].setValue(argument.getValue());
    }
    arg.swap(folded);
}

void XmlTag::parse(BufferReader& reader)
{
    clear();
    // Taken before the whitespace is skipped, so an error names the spot where the previous tag
    // ended.
    reader.rememberPosition();
    // Layout between tags is dropped here, so blanks alone never become a text run, and "  hi " is
    // held as "hi ".
    reader.skipWhitespace();
    if (reader.isEof())
        throw Exception("EOF");
    if (reader.peekChar(0) != '<')
    {
        parseText(reader);
        return;
    }
    reader.skipChar(1);
    char kind = reader.peekChar(0);
    // A single '-' after the '!' goes on to parseExclaim, which rejects it.
    if (kind == '!' && reader.peekChar(1) == '-' && reader.peekChar(2) == '-')
        parseComment(reader);
    else if (kind == '!')
        parseExclaim(reader);
    else if (kind == '?')
        parseQuestion(reader);
    else
        parseElement(reader);
}

void XmlTag::parseQuestion(BufferReader& reader)
{
    tagType = SPECIAL_QUESTION;
    reader.skipChar(1);
    closed = true;
    name = reader.readWord(">");
    while (true)
    {
        reader.skipWhitespace();
        char c = reader.peekChar(0);
        if (c == '?')
        {
            if (reader.peekChar(1) != '>')
                throw Exception("Xml: Ill formed <?xml?> tag");
            reader.skipChar(2);
            foldRepeatedAttributes();
            return;
        }
        if (c == '>')
            throw Exception("Xml: Ill formed <?xml?> tag, forgot to close it using '?>'?");
        // With needEqual set, each round consumes an '=' or throws, so the loop cannot stall.
        parseAttribute(reader, true);
    }
}

void XmlTag::parseExclaim(BufferReader& reader)
{
    tagType = SPECIAL_EXCLAIM;
    reader.skipChar(1);
    closed = true;
    name = "SPECIAL_EXCLAIM";
    while (true)
    {
        reader.skipWhitespace();
        char c = reader.peekChar(0);
        if (c == '>')
        {
            reader.skipChar(1);
            foldRepeatedAttributes();
            return;
        }
        // An item that starts with neither a word nor a quote would consume nothing, forever.
        if (!isWordChar(c) && c != '"' && c != '\'')
            throw Exception("Xml: Unexpected '%c' in <!...> declaration", c);
        // Words pair up without an '=': "<!DOCTYPE note>" gives the attribute DOCTYPE with the
        // value note. An item that starts with a quote gets an empty name.
        parseAttribute(reader, false);
    }
}

void XmlTag::parseComment(BufferReader& reader)
{
    tagType = COMMENT;
    reader.skipChar(3);
    name = "COMMENT";
    std::string text;
    // The "-" that starts the closing "-->" is consumed before it is recognised.
    while (true)
    {
        char c = reader.readCommentChar();
        if (c == '-' && reader.peekChar(0) == '-' && reader.peekChar(1) == '>')
            break;
        text += c;
    }
    // For "a--->" the text is "a-" when the end is recognised; such a comment is refused, and so
    // is an empty one.
    if (text.empty() || text.back() == '-')
        throw Exception("Xml: Ill formatted comment!");
    reader.skipChar(2);
    setValue("content", text);
}

void XmlTag::parseText(BufferReader& reader)
{
    tagType = TEXT;
    name = "!!!text";
    setValue("content", reader.readText("<"));
}

void XmlTag::parseElement(BufferReader& reader)
{
    tagType = NORMAL;
    closed = false;
    reader.skipWhitespace();
    if (!reader.isEof() && reader.peekChar(0) == '/')
    {
        closed = true;
        endTag = true;
        reader.skipChar(1);
        reader.skipWhitespace();
    }
    // The name stops at anything but letters, digits and ':'. In "<my-tag>" it is "my", and
    // parseAttribute then throws because '-' is not '='.
    name = reader.readWord(":");
    while (true)
    {
        reader.skipWhitespace();
        char c = reader.peekChar(0);
        if (c == '/')
        {
            // A '/' after the name, as in "<br/>", closes the tag without making it an end tag.
            closed = true;
            reader.skipChar(1);
        }
        else if (c == '>')
        {
            reader.skipChar(1);
            // A nameless element could not be written back: "<>" would come out as "</>".
            if (name.empty())
                throw Exception("Xml: Element without a name");
            foldRepeatedAttributes();
            return;
        }
        else
        {
            parseAttribute(reader, true);
        }
    }
}

void XmlTag::parseAttribute(BufferReader& reader, bool needEqual)
{
    std::string argName = reader.readWord("");
    reader.skipWhitespace();
    if (needEqual && reader.readChar() != '=')
        throw Exception("'=' expected!");
    reader.skipWhitespace();
    char quote = reader.peekChar(0);
    std::string value;
    if (quote == '"' || quote == '\'')
    {
        reader.skipChar(1);
        // Reading also stops at a newline, so a value broken over two lines fails the check below.
        // The other quote character may appear inside.
        value = reader.readLine(std::string(1, quote));
        if (reader.peekChar(0) != quote)
            throw Exception("You must close the value using %c", quote);
        reader.skipChar(1);
    }
    else
    {
        // An unquoted value takes letters and digits only: "50%" gives 50, and the '%' left behind
        // makes the caller's next round throw.
        value = reader.readWord("");
    }
    // Repeated names are folded once the whole tag is read.
    arg.emplace_back(argName, value);
}
}
}
