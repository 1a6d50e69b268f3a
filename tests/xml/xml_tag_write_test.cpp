/*
 * Fixes the exact text XmlTag::write gives for each kind of tag, and which tags it refuses. The
 * tests build tags by hand with tagOf, write them to a string, and in part send that string back
 * through parseTag. Together they hold one rule: what is written can be read back as the same tag,
 * and what could not be is rejected with a message before anything reaches the stream.
 */
#include "xml_tag.h"

#include <gtest/gtest.h>

#include <sstream>

#include "xml_test_helpers.h"

using kestrune::xml::XmlTag;
using kestrune::xml::test::errorOf;
using kestrune::xml::test::parseTag;

namespace
{
std::string written(const XmlTag& tag, bool includeCloser = true)
{
    std::ostringstream os;
    tag.write(os, includeCloser);
    return os.str();
}

// The result is a closed tag, since that is how a new XmlTag starts; a case that needs an open one
// calls setClosed itself. Attributes keep the order of the list.
XmlTag tagOf(int type, const std::string& name, std::initializer_list<std::pair<const char*, const char*>> values)
{
    XmlTag tag(name);
    tag.setTagType(type);
    for (const auto& value : values)
        tag.setValue(value.first, std::string(value.second));
    return tag;
}
}

TEST(XmlTagWrite, EachKindHasItsExactForm)
{
    XmlTag open = tagOf(XmlTag::NORMAL, "a", {{"x", "1"}});
    open.setClosed(false);
    // Values are written as they are, without escaping, so '<', '&' and '>' appear unchanged
    // inside the quotes. Exclamation declarations write name and value as bare words with no '='.
    // Text is the one kind here that gets no line break added, because that would change its
    // content.
    const std::pair<XmlTag, std::string> cases[] = {
        {tagOf(XmlTag::NORMAL, "a", {{"x", "1"}}), "<a x=\"1\"/>\n"},
        {open, "<a x=\"1\">\n"},
        {tagOf(XmlTag::NORMAL, "key", {{"time", "0.5"}, {"r", "1"}, {"g", ""}}), "<key time=\"0.5\" r=\"1\" g=\"\"/>\n"},
        {tagOf(XmlTag::NORMAL, "a", {{"v", "<&>"}}), "<a v=\"<&>\"/>\n"},
        {tagOf(XmlTag::COMMENT, "COMMENT", {{"content", " note "}}), "<!-- note -->\n"},
        {tagOf(XmlTag::SPECIAL_QUESTION, "xml", {{"version", "1.0"}, {"encoding", "UTF-8"}}),
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"},
        {tagOf(XmlTag::SPECIAL_EXCLAIM, "SPECIAL_EXCLAIM", {{"DOCTYPE", "html"}, {"PUBLIC", "x"}}),
         "<!DOCTYPE html PUBLIC x>\n"},
        {tagOf(XmlTag::SPECIAL_EXCLAIM, "SPECIAL_EXCLAIM", {}), "<!>\n"},
        {tagOf(XmlTag::TEXT, "!!!text", {{"content", "hello\n  "}}), "hello\n  "},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(written(c.first), c.second) << c.second;
        // The stream operator must match write with the closer included.
        std::ostringstream streamed;
        streamed << c.first;
        EXPECT_EQ(streamed.str(), c.second);
    }
    // With includeCloser false, even a closed tag loses its slash and looks like an opening one.
    EXPECT_EQ(written(tagOf(XmlTag::NORMAL, "a", {{"x", "1"}}), false), "<a x=\"1\">\n");
}

TEST(XmlTagWrite, UnknownKindFailsWithoutOutput)
{
    XmlTag tag("a");
    // setTagType accepts this number without complaint, so the unknown kind is noticed only on
    // writing.
    tag.setTagType(7);
    std::ostringstream os;
    EXPECT_EQ(errorOf([&] { tag.write(os, true); }), "XmlTag::write; Unknown tagtype!");
    EXPECT_EQ(os.str(), "");
}

// Every tag the writer accepts must read back as the same tag.
TEST(XmlTagWrite, WrittenTagsReadBackUnchanged)
{
    // Covers the values that need care: either quote character alone, an empty value, spaces
    // inside a declaration's value, and a double hyphen inside a comment, which is fine as long as
    // no '>' follows it.
    const XmlTag cases[] = {
        tagOf(XmlTag::NORMAL, "plugin", {{"type", "spline"}, {"name", "fade in"}}),
        tagOf(XmlTag::NORMAL, "a", {{"q", "say \"hi\""}}),
        tagOf(XmlTag::NORMAL, "a", {{"q", "it's"}}),
        tagOf(XmlTag::NORMAL, "ns:a", {{"e", ""}}),
        tagOf(XmlTag::SPECIAL_QUESTION, "xml", {{"version", "1.0"}}),
        tagOf(XmlTag::SPECIAL_EXCLAIM, "SPECIAL_EXCLAIM", {{"DOCTYPE", "html"}, {"SYSTEM", "a b.dtd"}}),
        tagOf(XmlTag::SPECIAL_EXCLAIM, "SPECIAL_EXCLAIM", {{"ENTITY", "say \"x\""}}),
        tagOf(XmlTag::COMMENT, "COMMENT", {{"content", " a -- b "}}),
    };
    for (const XmlTag& tag : cases)
    {
        std::string text = written(tag);
        XmlTag back = parseTag(text);
        EXPECT_EQ(back.getType(), tag.getType()) << text;
        EXPECT_EQ(back.getName(), tag.getName()) << text;
        EXPECT_EQ(back.getClosed(), tag.getClosed()) << text;
        // Must stop the test on a mismatch, as the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(back.getArg().size(), tag.getArg().size()) << text;
        for (size_t i = 0; i < tag.getArg().size(); ++i)
        {
            EXPECT_EQ(back.getArg()[i].getName(), tag.getArg()[i].getName()) << text;
            EXPECT_EQ(back.getArg()[i].getValue(), tag.getArg()[i].getValue()) << text;
        }
    }
}

TEST(XmlTagWrite, AValueHoldingADoubleQuoteGoesBetweenSingleQuotes)
{
    XmlTag tag("label");
    // Nothing is escaped, so a value with a double quote can only be kept whole by switching the
    // delimiter to single quotes.
    tag.setValue("text", std::string("say \"hi\""));
    EXPECT_EQ(written(tag), "<label text='say \"hi\"'/>\n");
    EXPECT_EQ(parseTag(written(tag)).getValue("text"), "say \"hi\"");
}

TEST(XmlTagWrite, TagsThatCouldNotBeReadBackFailWithoutOutput)
{
    // Each refusal mirrors a limit of the parser. With both quote characters in a value no
    // delimiter is left, and a line break would end the value with an error. A comment "a-" would
    // close with three hyphens, and "a-->b" would end after the a. A '<' in text would start a
    // tag. Names stop at '-', '_' or a space, though a colon is allowed. The first case puts a
    // good attribute before the bad one.
    const std::pair<XmlTag, std::string> cases[] = {
        {tagOf(XmlTag::NORMAL, "a", {{"ok", "1"}, {"both", "it's \"x\""}}),
         "XmlTag::write; The value of 'both' holds both quote characters"},
        {tagOf(XmlTag::SPECIAL_QUESTION, "xml", {{"v", "'\""}}),
         "XmlTag::write; The value of 'v' holds both quote characters"},
        {tagOf(XmlTag::NORMAL, "a", {{"multi", "one\ntwo"}}), "XmlTag::write; The value of 'multi' holds a line break"},
        {tagOf(XmlTag::COMMENT, "COMMENT", {{"content", ""}}), "XmlTag::write; The comment '' cannot be read back"},
        {tagOf(XmlTag::COMMENT, "COMMENT", {{"content", "a-"}}), "XmlTag::write; The comment 'a-' cannot be read back"},
        {tagOf(XmlTag::COMMENT, "COMMENT", {{"content", "a-->b"}}),
         "XmlTag::write; The comment 'a-->b' cannot be read back"},
        {tagOf(XmlTag::TEXT, "!!!text", {{"content", "a<b"}}), "XmlTag::write; The text 'a<b' holds '<'"},
        {tagOf(XmlTag::NORMAL, "", {}), "XmlTag::write; The name '' cannot be read back"},
        {tagOf(XmlTag::NORMAL, "my-tag", {}), "XmlTag::write; The name 'my-tag' cannot be read back"},
        {tagOf(XmlTag::NORMAL, "a", {{"font_size", "1"}}), "XmlTag::write; The name 'font_size' cannot be read back"},
        {tagOf(XmlTag::SPECIAL_QUESTION, "x m", {}), "XmlTag::write; The name 'x m' cannot be read back"},
        {tagOf(XmlTag::SPECIAL_EXCLAIM, "SPECIAL_EXCLAIM", {{"a b", "c"}}),
         "XmlTag::write; The name 'a b' cannot be read back"},
    };
    for (const auto& c : cases)
    {
        std::ostringstream os;
        EXPECT_EQ(errorOf([&] { c.first.write(os, true); }), c.second);
        // Even when earlier attributes are fine, the stream must not be left with half a tag.
        EXPECT_EQ(os.str(), "") << c.second;
    }
}
