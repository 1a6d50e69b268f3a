#ifndef XML_TAG_H
#define XML_TAG_H

#include <ostream>
#include <string>
#include <vector>

namespace kestrune
{
namespace xml
{
class BufferReader;

// What getValue answers for an absent attribute.
extern const std::string emptyString;

// One tag: an element start, end or empty-element tag, a comment, a processing instruction, a
// declaration or a run of text, with its name and ordered attributes.
class XmlTag
{
public:
    enum
    {
        NORMAL = 0,
        COMMENT = 1,
        SPECIAL_QUESTION = 2,
        SPECIAL_EXCLAIM = 3,
        TEXT = 4
    };

    class Argument
    {
    public:
        Argument() = default;
        Argument(const std::string& pName, const std::string& pValue) : name(pName), value(pValue) {}

        const std::string& getName() const { return name; }
        const std::string& getValue() const { return value; }
        void setName(const std::string& pName) { name = pName; }
        void setValue(const std::string& pValue) { value = pValue; }

    private:
        std::string name;
        std::string value;
    };

    XmlTag();
    explicit XmlTag(const std::string& name);

    // Reads the next tag; throws kestrune::Exception on malformed input (the tag is then partial).
    void parse(BufferReader& reader);

    // Writes the tag followed by a line end; a text run is written exactly as held, without a line
    // end, so that it reads back unchanged. Throws, before writing anything, when the tag could not
    // be read back (a name the reader would cut short, a value holding both quote characters or a
    // line break, a text holding '<', a comment holding "-->" or ending in '-'). A value holding a
    // double quote is written between single quotes.
    void write(std::ostream& os, bool includeCloser) const;
    // The text write gives, appended to out.
    void appendTo(std::string& out, bool includeCloser) const;
    // Throws the error write would throw, writes nothing.
    void checkWritable() const;

    int getType() const { return tagType; }
    void setTagType(int newType) { tagType = newType; }
    const std::string& getName() const { return name; }
    void setName(const std::string& newName) { name = newName; }
    bool getClosed() const { return closed; }
    void setClosed(bool newClosed) { closed = newClosed; }
    // True for an element tag read with the '/' right after '<' (such as </name>).
    bool isEndTag() const { return endTag; }
    const std::vector<Argument>& getArg() const { return arg; }
    std::vector<Argument>& getArg() { return arg; }
    void setTag(const XmlTag& tag);
    void clear();

    const std::string& getValue(const std::string& pName) const;
    // An attribute present with an empty value counts as absent.
    bool hasValue(const std::string& pName) const;
    // strtol with base detection: decimal, hexadecimal after "0x", octal after a leading 0.
    int getValueInt(const std::string& pName) const;
    float getValueFloat(const std::string& pName) const;
    double getValueDouble(const std::string& pName) const;

    // Replaces the first attribute of that name, else appends one.
    void setValue(const std::string& pName, const std::string& value);
    void setValue(const std::string& pName, double value);
    void setValue(const std::string& pName, int value);
    void setValueInt(const std::string& pName, int value);
    void setValueFloat(const std::string& pName, double value);
    // setValue for every attribute of other, in its order.
    void mergeValues(const XmlTag& other);

private:
    void parseQuestion(BufferReader& reader);
    void parseExclaim(BufferReader& reader);
    void parseComment(BufferReader& reader);
    void parseText(BufferReader& reader);
    void parseElement(BufferReader& reader);
    void parseAttribute(BufferReader& reader, bool needEqual);
    void appendAttributes(std::string& out) const;
    void foldRepeatedAttributes();

    int tagType;
    bool closed;
    std::string name;
    std::vector<Argument> arg;
    bool endTag;
};

std::ostream& operator<<(std::ostream& os, const XmlTag& tag);
}
}

#endif
