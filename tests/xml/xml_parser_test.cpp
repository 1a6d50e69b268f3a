/*
 * Feeds documents to the parser and checks the resulting tree, the kept declaration and the exact
 * error texts. Whatever precedes the root is read first, and only an xml declaration survives from
 * it; parsing then stops at the root's end tag, so later text is ignored. A parser holds one
 * document: once a root has been started, even by a parse that failed, clear() must come before
 * the next parse. Trees are compared through a compact text form built by walking cursors
 * recursively.
 */
#include "xml_parser.h"

#include <gtest/gtest.h>

#include <utility>

#include "xml_test_helpers.h"

using kestrune::xml::IteratorConst;
using kestrune::xml::XmlParser;
using kestrune::xml::XmlTag;
using kestrune::xml::test::documentError;
using kestrune::xml::test::errorOf;

namespace
{
// The tree as text: name, then the children in brackets.
std::string shapeOf(IteratorConst it)
{
    std::string shape = it.getRoot().getName();
    std::string inner;
    // Each child is rendered by a new cursor over its own children, so the call depth equals the
    // nesting depth. The test with 100000 levels therefore checks the written size instead.
    while (++it)
        inner += (inner.empty() ? "" : " ") + shapeOf(it.createIterator(""));
    return inner.empty() ? shape : shape + "[" + inner + "]";
}

std::string shapeOf(const XmlParser& parser)
{
    return shapeOf(parser.createIterator(""));
}
}

TEST(XmlParser, DocumentShapes)
{
    // Nodes that are not elements appear under fixed names, such as "!!!text" and "COMMENT", while
    // a processing instruction keeps its own. An inner element named like its parent must not end
    // the parent early.
    const std::pair<const char*, const char*> cases[] = {
        {"<demo><time start='5'/><archive name='a'/></demo>", "demo[time archive]"},
        {"<a><b><c/></b><d></d></a>", "a[b[c] d]"},
        {"<x><x/><y/></x>", "x[x y]"},
        {"<a><a/><c/></a>", "a[a c]"},
        {"<a><a><a/></a></a>", "a[a[a]]"},
        {"<a>text<!-- note --><?pi k='v'?><!DOCTYPE d></a>", "a[!!!text COMMENT pi SPECIAL_EXCLAIM]"},
        {"<a></a> trailing garbage <<<", "a"},
        {"< a ><b/></ a >", "a[b]"},
    };
    for (const auto& c : cases)
    {
        XmlParser parser;
        parser.parse(c.first);
        EXPECT_EQ(shapeOf(parser), c.second) << c.first;
    }
}

TEST(XmlParser, CriteriaWalkOverAParsedDocument)
{
    XmlParser parser;
    parser.parse("<demo><time start='5'/><archive name='a'/></demo>");
    IteratorConst archives = static_cast<const XmlParser&>(parser).createIterator("archive");
    ASSERT_TRUE(++archives);
    EXPECT_EQ(archives->getValue("name"), "a");
    EXPECT_FALSE(++archives);
    IteratorConst all = static_cast<const XmlParser&>(parser).createIterator("");
    EXPECT_TRUE(++all);
    EXPECT_EQ(all->getValueInt("start"), 5);
    EXPECT_TRUE(++all);
    EXPECT_FALSE(++all);
}

TEST(XmlParser, ElementsWithoutChildrenAreMarkedClosed)
{
    XmlParser parser;
    parser.parse("<r><empty></empty><full><x/></full></r>");
    const XmlParser& doc = parser;
    IteratorConst it = doc.createIterator("");
    ASSERT_TRUE(++it);
    // An element with an explicit end tag but no content counts as closed, the same as if it had
    // been written in the short form.
    EXPECT_TRUE(it->getClosed());
    ASSERT_TRUE(++it);
    EXPECT_FALSE(it->getClosed());
    EXPECT_FALSE(doc.createIterator("").getRoot().getClosed());

    XmlParser emptyRoot;
    emptyRoot.parse("<r></r>");
    EXPECT_TRUE(static_cast<const XmlParser&>(emptyRoot).createIterator("").getRoot().getClosed());
}

TEST(XmlParser, TextKeepsItsTrailingLayout)
{
    XmlParser parser;
    parser.parse("<a>\n\thello world\n\t<b/>\n</a>");
    const XmlParser& doc = parser;
    IteratorConst it = doc.createIterator("!!!text");
    ASSERT_TRUE(++it);
    EXPECT_EQ(it->getType(), XmlTag::TEXT);
    // Whitespace before the text is dropped, but whitespace after it belongs to the content, with
    // the tab turned into four spaces.
    EXPECT_EQ(it->getValue("content"), "hello world\n    ");
}

TEST(XmlParser, DeclarationIsKeptAndOtherPrologueTagsDropped)
{
    XmlParser parser;
    parser.parse("<?xml version='1.0'?>\n<!-- c -->\n\n<?style x='1'?><!DOCTYPE r>text<?xml encoding='UTF-8' "
                 "version='1.1'?><r></r>");
    EXPECT_EQ(parser.getMetaTag().getType(), XmlTag::SPECIAL_QUESTION);
    EXPECT_EQ(parser.getMetaTag().getName(), "xml");
    ASSERT_EQ(parser.getMetaTag().getArg().size(), 2u);
    // With two declarations before the root, the later one's version wins.
    EXPECT_EQ(parser.getMetaTag().getValue("version"), "1.1");
    EXPECT_EQ(parser.getMetaTag().getValue("encoding"), "UTF-8");
    EXPECT_EQ(shapeOf(parser), "r");
}

TEST(XmlParser, ParseErrorsCarryLineAndColumn)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", "(error at line 1, col 1); EOF (when reading tag at 1:1)"},
        {"<?xml version='1.0'?>\n<!-- only -->\n", "(error at line 3, col 1); EOF (when reading tag at 2:14)"},
        {"<", "(error at line 1, col 2); EOF (when reading tag at 1:1)"},
        {"<a/>", "(error at line 1, col 5); Root tag is closed! (when reading tag at 1:1)"},
        {"</a>", "(error at line 1, col 5); Root tag is closed! (when reading tag at 1:1)"},
        {"<a>", "(error at line 1, col 4); EOF (when reading tag at 1:4)"},
        {"<a>text", "(error at line 1, col 8); EOF (when reading tag at 1:8)"},
        {"<a><b></b>", "(error at line 1, col 11); EOF (when reading tag at 1:11)"},
        {"<a><b></a>", "(error at line 1, col 11); Xml: End tag '</a>' does not match the open element '<b>' "
                       "(when reading tag at 1:7)"},
        {"<a>\n  </b>", "(error at line 2, col 7); Xml: End tag '</b>' does not match the open element '<a>' "
                        "(when reading tag at 1:4)"},
        {"<a></a x='1'>", "(error at line 1, col 14); Xml: End tag '</a>' holds attributes (when reading tag at 1:4)"},
        {"<a x='1\n'/>", "(error at line 1, col 8); You must close the value using ' (when reading tag at 1:1)"},
        {"<r>\n\t<b x=1 y>", "(error at line 2, col 14); '=' expected! (when reading tag at 1:4)"},
        {"<a x>", "(error at line 1, col 6); '=' expected! (when reading tag at 1:1)"},
        {"<a x='1' y=\">", "(error at line 1, col 14); EOF (when reading tag at 1:1)"},
        {"<?xml version='1.0'>", "(error at line 1, col 20); Xml: Ill formed <?xml?> tag, forgot to close it using "
                                 "'?>'? (when reading tag at 1:1)"},
        {"<?xml ?a><r/>", "(error at line 1, col 7); Xml: Ill formed <?xml?> tag (when reading tag at 1:1)"},
        {"<!----><r/>", "(error at line 1, col 6); Xml: Ill formatted comment! (when reading tag at 1:1)"},
        {"<r>\r\n<!-- a --->", "(error at line 2, col 10); Xml: Ill formatted comment! (when reading tag at 1:4)"},
        {"<!DOCTYPE [x]><r/>",
         "(error at line 1, col 11); Xml: Unexpected '[' in <!...> declaration (when reading tag at 1:1)"},
        {"<><x/></>", "(error at line 1, col 3); Xml: Element without a name (when reading tag at 1:1)"},
        {"<r></>", "(error at line 1, col 7); Xml: Element without a name (when reading tag at 1:4)"},
        {"<r><_a/></r>", "(error at line 1, col 6); '=' expected! (when reading tag at 1:4)"},
        {"<r><-a/></r>", "(error at line 1, col 6); '=' expected! (when reading tag at 1:4)"},
        {"<r><='1'/></r>", "(error at line 1, col 11); Xml: Element without a name (when reading tag at 1:4)"},
        {"<r>\n\t<!-- tab\t-", "(error at line 2, col 18); EOF (when reading tag at 1:4)"},
        {"<r><!-- a --", "(error at line 1, col 12); EOF (when reading tag at 1:4)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(documentError(c.first), c.second) << c.first;
}

TEST(XmlParser, ParsesFromALengthNotATerminator)
{
    const char buffer[] = "<a><b/></a><c>";
    XmlParser parser;
    // "<a><b/></a>" is exactly 11 characters, so the unfinished "<c>" lies outside the given
    // length.
    parser.parse(buffer, 11);
    EXPECT_EQ(shapeOf(parser), "a[b]");
    XmlParser cut;
    // Nine characters end just after "</". The missing "a>" is still in the buffer, so reading
    // past the length would wrongly succeed.
    EXPECT_EQ(errorOf([&] { cut.parse(buffer, 9); }), "(error at line 1, col 10); EOF (when reading tag at 1:8)");
    XmlParser negative;
    // A negative length behaves like an empty document and gives the same error.
    EXPECT_EQ(errorOf([&] { negative.parse(buffer, -5); }), "(error at line 1, col 1); EOF (when reading tag at 1:1)");
}

TEST(XmlParser, HoldsOneDocumentUntilCleared)
{
    XmlParser parser;
    parser.parse("<a><b/></a>");
    // The refusal comes before any character is read: the reader is still at 1:1 and no tag
    // position has been remembered, which shows as -1:-1. The existing tree is kept.
    EXPECT_EQ(errorOf([&] { parser.parse("<c/>"); }),
              "(error at line 1, col 1); Parser has already parsed a xml-file, use clear() first! (when reading tag at "
              "-1:-1)");
    EXPECT_EQ(shapeOf(parser), "a[b]");
    parser.clear();
    parser.parse("<c><d/></c>");
    EXPECT_EQ(shapeOf(parser), "c[d]");
}

TEST(XmlParser, FailureBeforeTheRootLeavesTheParserUsable)
{
    XmlParser parser;
    // The comment is unterminated before any root was opened, so no tree exists and the next parse
    // needs no clear().
    EXPECT_THROW(parser.parse("<!-- x"), kestrune::Exception);
    parser.parse("<a></a>");
    EXPECT_EQ(shapeOf(parser), "a");
}

TEST(XmlParser, FailureInsideTheRootKeepsThePartialTree)
{
    XmlParser parser;
    EXPECT_THROW(parser.parse("<a><b/><c>"), kestrune::Exception);
    // The elements read before the failure stay in the tree, including c, which was never ended.
    // They also keep the parser occupied until clear().
    EXPECT_EQ(shapeOf(parser), "a[b c]");
    EXPECT_THROW(parser.parse("<a/>"), kestrune::Exception);
    parser.clear();
    parser.parse("<z></z>");
    EXPECT_EQ(shapeOf(parser), "z");
}

TEST(XmlParser, DeepNestingParsesAndIsReleased)
{
    std::string text;
    const int depth = 100000;
    for (int i = 0; i < depth; ++i)
        text += "<n>";
    for (int i = 0; i < depth; ++i)
        text += "</n>";
    XmlParser parser;
    parser.parse(text);
    std::string written;
    // The indent is empty to keep the output linear in size: one character per level would add
    // about ten billion characters.
    parser.write(written, "");
    // Every start and end on its own line; the innermost element is a leaf.
    EXPECT_EQ(written.size(), 9 * static_cast<size_t>(depth - 1) + 5);
}
