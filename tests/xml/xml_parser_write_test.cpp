/*
 * Checks the text a parser writes, both for trees built through cursors and for parsed documents,
 * and that this text can be parsed again. Writing normalises quotes, tabs and empty elements, so
 * round trips compare one written text with the next and not with the source. Elements get their
 * own indented lines, but text nodes carry their own trailing whitespace, because anything added
 * after them would become content on the next read. Both string and stream output stay untouched
 * if writing fails.
 */
#include "xml_parser.h"

#include <gtest/gtest.h>

#include <sstream>

#include "xml_test_helpers.h"

using kestrune::xml::Iterator;
using kestrune::xml::IteratorConst;
using kestrune::xml::XmlParser;
using kestrune::xml::XmlTag;
using kestrune::xml::test::errorOf;
using kestrune::xml::test::writeDocument;

namespace
{
XmlTag tagWith(const char* name, const char* attribute, const char* value)
{
    XmlTag tag(name);
    tag.setValue(attribute, std::string(value));
    return tag;
}

// A script as the effects write it: option, time, then plugins with keys.
void buildScript(XmlParser& parser)
{
    // One cursor adds option, time and plugin, each behind the one before, and the cursor returned
    // for plugin then takes the keys.
    Iterator root = parser.createIterator("");
    root.setRoot(XmlTag("effect"));
    XmlTag option("option");
    option.setValue("inactive", 0);
    option.setValue("locked", 1);
    root.addChild(option);
    XmlTag time("time");
    time.setValue("start", 12.5);
    time.setValue("end", 30.0);
    root.addChild(time);
    XmlTag plugin("plugin");
    plugin.setValue("type", std::string("spline"));
    plugin.setValue("name", std::string("fade"));
    Iterator keys = root.addChild(plugin);
    XmlTag key("key");
    key.setValue("time", 0.25);
    key.setValue("value", 1.0);
    keys.addChild(key);
    // The same tag can be reused because the tree keeps a copy. Setting "time" again replaces its
    // value in place, so it is still written ahead of "value".
    key.setValue("time", 0.75);
    keys.addChild(key);
}
}

TEST(XmlParserWrite, IndentsEveryLevelAndClosesEveryParent)
{
    XmlParser parser;
    Iterator root = parser.createIterator("");
    root.setRoot(XmlTag("a"));
    root.addChild(tagWith("b", "x", "1"));
    // The second call goes to the cursor over the new c, so d becomes a child of c and not a
    // sibling.
    root.addChild(XmlTag("c")).addChild(XmlTag("d"));
    EXPECT_EQ(writeDocument(parser), "<a>\n\t<b x=\"1\"/>\n\t<c>\n\t\t<d/>\n\t</c>\n</a>\n");
}

TEST(XmlParserWrite, BuiltScriptHasTheExactText)
{
    XmlParser parser;
    buildScript(parser);
    // Attributes keep the order in which they were set, and whole doubles lose their fraction:
    // 30.0 is written as "30".
    EXPECT_EQ(writeDocument(parser), "<effect>\n"
                                     "\t<option inactive=\"0\" locked=\"1\"/>\n"
                                     "\t<time start=\"12.5\" end=\"30\"/>\n"
                                     "\t<plugin type=\"spline\" name=\"fade\">\n"
                                     "\t\t<key time=\"0.25\" value=\"1\"/>\n"
                                     "\t\t<key time=\"0.75\" value=\"1\"/>\n"
                                     "\t</plugin>\n"
                                     "</effect>\n");
    std::ostringstream streamed;
    parser.write(streamed, "  ");
    // The 19 characters are "<effect>", a newline, two spaces of indent and "<option ", or 8 + 1 +
    // 2 + 8.
    EXPECT_EQ(streamed.str().substr(0, 19), "<effect>\n  <option ");
}

TEST(XmlParserWrite, ParsedDocumentKeepsItsDeclarationAndComments)
{
    XmlParser parser;
    parser.parse("<?xml version='1.0' encoding='UTF-8'?>\n<!-- dropped -->\n\n"
                 "<tessilon>\n  <!-- kept -->\n  <window id='main'><button caption='ok'/></window>\n"
                 "  <empty></empty>\n</tessilon>\n");
    // The comment before the root is gone while the one inside it stays, and a blank line follows
    // the declaration. The element with an empty body is shortened to a single tag.
    EXPECT_EQ(writeDocument(parser), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                     "\n"
                                     "<tessilon>\n"
                                     "\t<!-- kept -->\n"
                                     "\t<window id=\"main\">\n"
                                     "\t\t<button caption=\"ok\"/>\n"
                                     "\t</window>\n"
                                     "\t<empty/>\n"
                                     "</tessilon>\n");
}

TEST(XmlParserWrite, ClosedRootIsStillWrittenOpen)
{
    XmlParser parser;
    parser.createIterator("").setRoot(XmlTag("demo"));
    // The root gets a separate end tag even without children, because the parser rejects a
    // self-closed root and could not read it back.
    EXPECT_EQ(writeDocument(parser), "<demo>\n</demo>\n");
}

TEST(XmlParserWrite, ChildrenAreWrittenEvenUnderATagMarkedClosed)
{
    XmlParser parser;
    Iterator root = parser.createIterator("");
    root.setRoot(XmlTag("r"));
    Iterator plugin = root.addChild(XmlTag("plugin"));
    plugin.addChild(XmlTag("key"));
    // After addChild the cursor stands on the new plugin, so this marks plugin as closed, not r.
    // The key must still be written: having children outweighs the flag.
    root->setClosed(true);
    EXPECT_EQ(writeDocument(parser), "<r>\n\t<plugin>\n\t\t<key/>\n\t</plugin>\n</r>\n");
}

TEST(XmlParserWrite, ParseWriteParseRoundTrip)
{
    const char* source = "<?xml version='1.0'?>\n"
                         "<demo>\n"
                         "\t<time start='12.35' loop='off'/>\n"
                         "\t<archive name=\"data.zip\"/>\n"
                         "\t<display width=\"800\" height='600' title='say \"hi\"'/>\n"
                         "\t<!-- the keys -->\n"
                         "\t<plugin type='color' name='tint'>\n"
                         "\t\t<key time='0' r='1' g='0.5' b='0'/>\n"
                         "\t\t<key time='1' r='0' g='0.5' b='1'/>\n"
                         "\t</plugin>\n"
                         "\t<label>Some text\n\t\tover two lines</label>\n"
                         "\t<x><x/><y/></x>\n"
                         "</demo>\n";
    XmlParser first;
    first.parse(source);
    std::string once = writeDocument(first);
    XmlParser second;
    second.parse(once);
    std::string twice = writeDocument(second);
    // The label's tabs become spaces on the first read, so the text is stable only from the first
    // written form onwards.
    EXPECT_EQ(once, twice);
    XmlParser third;
    third.parse(twice);
    EXPECT_EQ(writeDocument(third), twice);

    const XmlParser& doc = second;
    IteratorConst display = doc.createIterator("display");
    ASSERT_TRUE(++display);
    EXPECT_EQ(display->getValue("title"), "say \"hi\"");
    EXPECT_EQ(display->getValueInt("height"), 600);
    // An x holds another x here, so the walk below checks that the inner one did not close the
    // outer one.
    IteratorConst x = doc.createIterator("x");
    ASSERT_TRUE(++x);
    IteratorConst inner = x.createIterator("");
    ASSERT_TRUE(++inner);
    EXPECT_EQ(inner->getName(), "x");
    ASSERT_TRUE(++inner);
    EXPECT_EQ(inner->getName(), "y");
}

TEST(XmlParserWrite, TextSurvivesEveryCycleUnchanged)
{
    XmlParser first;
    first.parse("<a>\n\tHello world  \n\t<b/>\n\tlast words\n</a>");
    std::string once = writeDocument(first);
    // The b element follows the text directly, without a newline from the writer, because the text
    // already ends in one plus four spaces. The newline and tab put before a text are dropped when
    // it is read, so repeated cycles do not pile up whitespace.
    EXPECT_EQ(once, "<a>\n\tHello world  \n    <b/>\n\tlast words\n</a>\n");
    XmlParser second;
    second.parse(once);
    IteratorConst text = static_cast<const XmlParser&>(second).createIterator("!!!text");
    ASSERT_TRUE(++text);
    EXPECT_EQ(text->getValue("content"), "Hello world  \n    ");
    ASSERT_TRUE(++text);
    EXPECT_EQ(text->getValue("content"), "last words\n");
    EXPECT_EQ(writeDocument(second), once);
}

TEST(XmlParserWrite, TextAddedByCodeReadsBack)
{
    XmlParser parser;
    Iterator root = parser.createIterator("");
    root.setRoot(XmlTag("note"));
    XmlTag text("!!!text");
    // A text node needs this type as well as the name, and its characters are stored in the
    // "content" attribute.
    text.setTagType(XmlTag::TEXT);
    text.setValue("content", std::string("plain"));
    root.addChild(text);
    root.addChild(XmlTag("after"));
    std::string written = writeDocument(parser);
    // No line break separates the text from the next element, since it would be read back as part
    // of "plain".
    EXPECT_EQ(written, "<note>\n\tplain<after/>\n</note>\n");
    XmlParser back;
    back.parse(written);
    IteratorConst it = static_cast<const XmlParser&>(back).createIterator("");
    ASSERT_TRUE(++it);
    EXPECT_EQ(it->getValue("content"), "plain");
    ASSERT_TRUE(++it);
    EXPECT_EQ(it->getName(), "after");
}

TEST(XmlParserWrite, UnwritableValueFailsAndLeavesTheOutputAlone)
{
    XmlParser parser;
    buildScript(parser);
    Iterator it = parser.createIterator("plugin");
    ASSERT_TRUE(++it);
    // An attribute value is wrapped in whichever quote character it does not contain, so one
    // holding both cannot be written.
    it->setValue("name", std::string("it's \"quoted\""));
    std::string result = "previous";
    EXPECT_EQ(errorOf([&] { parser.write(result, "\t"); }),
              "XmlTag::write; The value of 'name' holds both quote characters");
    EXPECT_EQ(result, "previous");
    std::ostringstream os;
    EXPECT_THROW(parser.write(os, "\t"), kestrune::Exception);
    // The option and time elements come before the failing plugin, yet none of their text has
    // reached the stream.
    EXPECT_EQ(os.str(), "");
}

TEST(XmlParserWrite, ClearKeepsTheDeclarationUntilTheNextParse)
{
    XmlParser parser;
    parser.parse("<?xml version='1.0'?><a></a>");
    parser.clear();
    EXPECT_EQ(parser.getMetaTag().getValue("version"), "1.0");
    parser.parse("<b></b>");
    // The new document has no declaration of its own, and the old one must not leak into it: it
    // survives clear() but is reset by the next parse.
    EXPECT_EQ(parser.getMetaTag().getName(), "");
    EXPECT_EQ(writeDocument(parser), "<b>\n</b>\n");
}
