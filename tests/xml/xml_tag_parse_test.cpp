/*
 * Pins down how XmlTag::parse turns text into a kind, a name, flags and attributes, and which
 * message it throws for malformed text. Two tables feed single inputs through parseTag and
 * tagError, each with a fresh reader and tag. The remaining tests call parse directly, because
 * there the state matters: the reader keeps its position from one call to the next, while the tag
 * must keep nothing from its earlier use.
 */
#include "xml_tag.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "xml_test_helpers.h"

using kestrune::xml::BufferReader;
using kestrune::xml::XmlTag;
using kestrune::xml::test::parseTag;
using kestrune::xml::test::tagError;

namespace
{
typedef std::vector<std::pair<std::string, std::string>> Attributes;

// Keeps the stored order, so comparing the result checks the order and number of attributes as
// well as their values.
Attributes attributesOf(const XmlTag& tag)
{
    Attributes result;
    for (const XmlTag::Argument& argument : tag.getArg())
        result.emplace_back(argument.getName(), argument.getValue());
    return result;
}

struct TagCase
{
    std::string input;
    int type;
    std::string name;
    // Also true for end tags, comments, declarations and text, not just for elements with a
    // closing slash.
    bool closed;
    bool endTag;
    Attributes attributes;
};
}

TEST(XmlTagParse, KindsNamesAndAttributes)
{
    // A repeated attribute keeps its first place and takes the last value: x='1' y='2' x='3' gives
    // x=3, then y=2. The words of an exclamation declaration pair up as name and value, so "A x A
    // y" ends as A=y. In text and quoted values a tab becomes four spaces and a carriage return is
    // dropped, while a comment keeps both. A slash closes the tag even when attributes follow it.
    const TagCase cases[] = {
        {"<a x='1' y='two' z=3>", XmlTag::NORMAL, "a", false, false, {{"x", "1"}, {"y", "two"}, {"z", "3"}}},
        {"<a x=\"1\" y=\"two\" z=3>", XmlTag::NORMAL, "a", false, false, {{"x", "1"}, {"y", "two"}, {"z", "3"}}},
        {"<a x='1' x='2'/>", XmlTag::NORMAL, "a", true, false, {{"x", "2"}}},
        {"<a x='1' y='2' x='3'>", XmlTag::NORMAL, "a", false, false, {{"x", "3"}, {"y", "2"}}},
        {"<a b=1 c=2 d=3 e=4 f=5 g=6 h=7 i=8 j=9 b=10 k=11 j=12 b=13>", XmlTag::NORMAL, "a", false, false,
         {{"b", "13"}, {"c", "2"}, {"d", "3"}, {"e", "4"}, {"f", "5"}, {"g", "6"}, {"h", "7"}, {"i", "8"}, {"j", "12"},
          {"k", "11"}}},
        {"<?pi a='1' a='2'?>", XmlTag::SPECIAL_QUESTION, "pi", true, false, {{"a", "2"}}},
        {"<!A x A y>", XmlTag::SPECIAL_EXCLAIM, "SPECIAL_EXCLAIM", true, false, {{"A", "y"}}},
        {"</a>", XmlTag::NORMAL, "a", true, true, {}},
        {"< / a >", XmlTag::NORMAL, "a", true, true, {}},
        {"<a/>", XmlTag::NORMAL, "a", true, false, {}},
        {"<a x='1' / >", XmlTag::NORMAL, "a", true, false, {{"x", "1"}}},
        {"<a / x='1'>", XmlTag::NORMAL, "a", true, false, {{"x", "1"}}},
        {"<ns:item/>", XmlTag::NORMAL, "ns:item", true, false, {}},
        {"<a x=>", XmlTag::NORMAL, "a", false, false, {{"x", ""}}},
        {"<a x = \t'sp ace'>", XmlTag::NORMAL, "a", false, false, {{"x", "sp ace"}}},
        {"<a q='say \"hi\"' r=\"it's\">", XmlTag::NORMAL, "a", false, false, {{"q", "say \"hi\""}, {"r", "it's"}}},
        {"<a t='a\tb\rc'>", XmlTag::NORMAL, "a", false, false, {{"t", "a    bc"}}},
        {"  \n <b>", XmlTag::NORMAL, "b", false, false, {}},
        {"<?xml version='1.0' encoding='UTF-8'?>", XmlTag::SPECIAL_QUESTION, "xml", true, false,
         {{"version", "1.0"}, {"encoding", "UTF-8"}}},
        {"<?xml?>", XmlTag::SPECIAL_QUESTION, "xml", true, false, {}},
        {"<?xml>?>", XmlTag::SPECIAL_QUESTION, "xml>", true, false, {}},
        {"<!DOCTYPE html>", XmlTag::SPECIAL_EXCLAIM, "SPECIAL_EXCLAIM", true, false, {{"DOCTYPE", "html"}}},
        {"<!DOCTYPE html PUBLIC 'a b'>", XmlTag::SPECIAL_EXCLAIM, "SPECIAL_EXCLAIM", true, false,
         {{"DOCTYPE", "html"}, {"PUBLIC", "a b"}}},
        {"<!>", XmlTag::SPECIAL_EXCLAIM, "SPECIAL_EXCLAIM", true, false, {}},
        {"<!-- note -->", XmlTag::COMMENT, "COMMENT", true, false, {{"content", " note "}}},
        {"<!--a--b->c-->", XmlTag::COMMENT, "COMMENT", true, false, {{"content", "a--b->c"}}},
        {"<!--\ta\r\nb-->", XmlTag::COMMENT, "COMMENT", true, false, {{"content", "\ta\r\nb"}}},
        {"  hello\r\n\tworld <b>", XmlTag::TEXT, "!!!text", true, false, {{"content", "hello\n    world "}}},
        {"tail", XmlTag::TEXT, "!!!text", true, false, {{"content", "tail"}}},
    };
    for (const TagCase& c : cases)
    {
        XmlTag tag = parseTag(c.input);
        EXPECT_EQ(tag.getType(), c.type) << c.input;
        EXPECT_EQ(tag.getName(), c.name) << c.input;
        EXPECT_EQ(tag.getClosed(), c.closed) << c.input;
        EXPECT_EQ(tag.isEndTag(), c.endTag) << c.input;
        EXPECT_EQ(attributesOf(tag), c.attributes) << c.input;
    }
}

TEST(XmlTagParse, MalformedTagsGiveTheirMessages)
{
    // "EOF" stands both for input with no tag left, such as plain whitespace, and for a tag cut
    // off halfway. Attribute names and unquoted values stop at characters such as '-', ':' or '.',
    // so x=1.5 ends its value at 1 and the rest fails for want of '='. A line break inside a
    // quoted value is an error even if the quote comes later. A comment may be neither empty nor
    // end in an extra '-'.
    const std::pair<std::string, std::string> cases[] = {
        {"", "EOF"},
        {"   \n", "EOF"},
        {"<", "EOF"},
        {"<!", "EOF"},
        {"<!-", "EOF"},
        {"<a", "EOF"},
        {"<a x", "EOF"},
        {"<a x=", "EOF"},
        {"<a x='1", "EOF"},
        {"<a x='1'", "EOF"},
        {"</", "EOF"},
        {"<!-- open", "EOF"},
        {"<!-- open -", "EOF"},
        {"<!-- open --", "EOF"},
        {"<!DOCTYPE html", "EOF"},
        {"<?xml", "EOF"},
        {"<?xml ?", "EOF"},
        {"<!---->", "Xml: Ill formatted comment!"},
        {"<!-- a --->", "Xml: Ill formatted comment!"},
        {"<?xml ?a>", "Xml: Ill formed <?xml?> tag"},
        {"<?xml version='1.0'>", "Xml: Ill formed <?xml?> tag, forgot to close it using '?>'?"},
        {"<a x>", "'=' expected!"},
        {"<a xml:lang='en'/>", "'=' expected!"},
        {"<a my-name='x'/>", "'=' expected!"},
        {"<a x=1.5>", "'=' expected!"},
        {"<?xml v 1?>", "'=' expected!"},
        {"<a x='1\n'/>", "You must close the value using '"},
        {"<a x=\"1\n\"/>", "You must close the value using \""},
        {"<!DOCTYPE [x]>", "Xml: Unexpected '[' in <!...> declaration"},
        {"<>", "Xml: Element without a name"},
        {"</>", "Xml: Element without a name"},
        {"< >", "Xml: Element without a name"},
        {"<//>", "Xml: Element without a name"},
        {"<='1'>", "Xml: Element without a name"},
        {"<-a>", "'=' expected!"},
        {"<_a/>", "'=' expected!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tagError(c.first), c.second) << c.first;
}

TEST(XmlTagParse, ReadsConsecutiveTagsAndRemembersWhereEachStarted)
{
    std::string text = "\t<a>\n  text\n<b/>";
    BufferReader reader(text.data(), text.size());
    XmlTag tag;
    tag.parse(reader);
    EXPECT_EQ(tag.getName(), "a");
    EXPECT_EQ(reader.getLine(), 1);
    // Columns start at 1 and a tab takes four: the tab leads to column 5, and the three characters
    // of the first tag lead to 8.
    EXPECT_EQ(reader.getChar(), 8);
    tag.parse(reader);
    EXPECT_EQ(tag.getType(), XmlTag::TEXT);
    EXPECT_EQ(tag.getValue("content"), "text\n");
    EXPECT_EQ(reader.getLineMemory(), 1);
    EXPECT_EQ(reader.getCharMemory(), 8);
    tag.parse(reader);
    EXPECT_EQ(tag.getName(), "b");
    EXPECT_EQ(reader.getLineMemory(), 3);
    EXPECT_EQ(reader.getCharMemory(), 1);
    // Running out of input is reported by an exception, not by a return value, so a reading loop
    // has to expect it.
    EXPECT_EQ(kestrune::xml::test::errorOf([&] { tag.parse(reader); }), "EOF");
}

TEST(XmlTagParse, ParseStartsFromAClearedTag)
{
    std::string text = "<!-- c -->";
    BufferReader reader(text.data(), text.size());
    // Name, attribute and closed flag all differ from what the comment should give, so anything
    // left over from before would show.
    XmlTag tag("old");
    tag.setValue("x", "1");
    tag.setClosed(false);
    tag.parse(reader);
    EXPECT_EQ(tag.getName(), "COMMENT");
    EXPECT_TRUE(tag.getClosed());
    ASSERT_EQ(tag.getArg().size(), 1u);
    EXPECT_EQ(tag.getArg()[0].getName(), "content");
}
