/*
 * Exercises the cursors that walk the direct children of one tree node, optionally filtered by tag
 * name, and that insert new children at their position. A cursor starts before the first child, so
 * it must be stepped once before it is read, and it ends in a state after the last match where a
 * further step throws. Cursors made from a cursor walk the children of its current element. The
 * later tests add children through a cursor and read the order back with a fresh one.
 */
#include "xml_iterator.h"

#include <gtest/gtest.h>

#include <sstream>

#include "xml_test_helpers.h"

using kestrune::xml::Iterator;
using kestrune::xml::IteratorConst;
using kestrune::xml::XmlParser;
using kestrune::xml::XmlTag;
using kestrune::xml::test::errorOf;

namespace
{
class XmlIteratorTest : public testing::Test
{
protected:
    // The "i" values follow document order, so a walk's result shows which children were visited
    // and in what order. The nested d has no index and lies one level too deep for a walk over r.
    void SetUp() override { parser.parse("<r><a i='0'/><b i='1'/><a i='2'/><c i='3'><d/></c></r>"); }

    // The indices ("i") visited by a full walk, then the end state.
    std::string walk(IteratorConst it)
    {
        std::string visited;
        // Stepping comes before reading because a new cursor is not yet on a child. The cursor is
        // taken by value, so the caller's own cursor would not move.
        while (++it)
            visited += it->getValue("i");
        return visited;
    }

    XmlParser parser;
    const XmlParser& constParser() const { return parser; }
};
}

TEST_F(XmlIteratorTest, CriteriaSelectTheChildrenVisited)
{
    EXPECT_EQ(walk(parser.createIterator("")), "0123");
    EXPECT_EQ(walk(parser.createIterator("a")), "02");
    EXPECT_EQ(walk(parser.createIterator("c")), "3");
    // Names are compared with case, so "A" matches neither of the two a elements.
    EXPECT_EQ(walk(parser.createIterator("A")), "");
    EXPECT_EQ(walk(constParser().createIterator("b")), "1");
}

TEST_F(XmlIteratorTest, StateMachineFromBeginThroughEnd)
{
    const char* beforeFirst = "IteratorConst::operator->; Can't access before first element!";
    const char* afterLast = "IteratorConst::operator->; Can't access after last element!";
    const char* afterEnd = "IteratorConst::operator++; Called after last tag!";
    // No filter, a filter with matches and a filter without any must all pass through the same
    // states. With "missing" the first step goes straight from the beginning to the end.
    for (const char* criteria : {"", "a", "missing"})
    {
        IteratorConst it = constParser().createIterator(criteria);
        EXPECT_TRUE(it.isAtBegin()) << criteria;
        EXPECT_FALSE(it.isAtEnd()) << criteria;
        EXPECT_EQ(it.getSearchCriteria(), criteria);
        EXPECT_EQ(errorOf([&] { it->getName(); }), beforeFirst);
        int steps = 0;
        while (++it)
        {
            ++steps;
            EXPECT_FALSE(it.isAtBegin());
            EXPECT_FALSE(it.isAtEnd());
        }
        // The criteria are wrapped in std::string because comparing two char pointers with ==
        // would compare addresses, not text.
        EXPECT_EQ(steps, std::string(criteria) == "" ? 4 : std::string(criteria) == "a" ? 2 : 0);
        EXPECT_FALSE(it.isAtBegin());
        EXPECT_TRUE(it.isAtEnd());
        EXPECT_EQ(errorOf([&] { it->getName(); }), afterLast);
        EXPECT_EQ(errorOf([&] { ++it; }), afterEnd);
    }
}

TEST_F(XmlIteratorTest, WritableCursorHasItsOwnMessages)
{
    Iterator it = parser.createIterator("x");
    EXPECT_EQ(errorOf([&] { it->getName(); }),
              "XmlParser::Iterator::operator->; Can't access before first element, try operator++ first!");
    EXPECT_FALSE(++it);
    EXPECT_EQ(errorOf([&] { it->getName(); }),
              "XmlParser::Iterator::operator->; Can't access after last element, no Tags matching searchCriteria?");
    // Reading through a writable cursor has its own messages, but stepping past the end reports
    // the same text as the read-only cursor.
    EXPECT_EQ(errorOf([&] { ++it; }), "IteratorConst::operator++; Called after last tag!");
}

TEST_F(XmlIteratorTest, EmptyContextEndsAtTheFirstStep)
{
    XmlParser empty;
    IteratorConst it = constParser().createIterator("c");
    ASSERT_TRUE(++it);
    IteratorConst inner = it.createIterator("");
    ASSERT_TRUE(++inner);
    // The d element has no children, so a cursor over it reaches its end on the first step, just
    // like one over an empty parser.
    IteratorConst leaf = inner.createIterator("");
    EXPECT_FALSE(++leaf);
    EXPECT_TRUE(leaf.isAtEnd());
    IteratorConst none = static_cast<const XmlParser&>(empty).createIterator("");
    EXPECT_FALSE(++none);
}

TEST_F(XmlIteratorTest, NestedCursorsAndTheRootTag)
{
    Iterator it = parser.createIterator("c");
    EXPECT_EQ(it.getRoot().getName(), "r");
    ASSERT_TRUE(++it);
    Iterator inner = it.createIterator("d");
    // getRoot() gives the tag whose children are being walked, not the current child. For the
    // inner cursor that is c, with index 3.
    EXPECT_EQ(inner.getRoot().getValue("i"), "3");
    ASSERT_TRUE(++inner);
    EXPECT_EQ(inner->getName(), "d");
    std::ostringstream os;
    os << inner;
    EXPECT_EQ(os.str(), "<d/>\n");
}

TEST_F(XmlIteratorTest, NestedCursorNeedsACurrentChild)
{
    IteratorConst it = constParser().createIterator("");
    EXPECT_EQ(errorOf([&] { it.createIterator(""); }),
              "IteratorConst::createIterator; Can't access before first element!");
    Iterator writable = parser.createIterator("none");
    // Nothing matches "none", so this single step puts the cursor at its end, where there is no
    // child to descend into.
    ++writable;
    EXPECT_EQ(errorOf([&] { writable.createIterator(""); }),
              "XmlParser::Iterator::createIterator; Can't access after last element!");
}

TEST_F(XmlIteratorTest, EditsThroughTheWritableCursorReachTheTree)
{
    Iterator it = parser.createIterator("b");
    ASSERT_TRUE(++it);
    it->setValue("i", "edited");
    // Replacing the root tag keeps the children, so the walk below still finds all four.
    it.setRoot(XmlTag("root"));
    EXPECT_EQ(walk(parser.createIterator("")), "0edited23");
    EXPECT_EQ(constParser().createIterator("").getRoot().getName(), "root");
}

TEST_F(XmlIteratorTest, CopiesWalkIndependently)
{
    IteratorConst first = constParser().createIterator("");
    ++first;
    IteratorConst copy = first;
    ++copy;
    EXPECT_EQ(first->getValue("i"), "0");
    EXPECT_EQ(copy->getValue("i"), "1");
    copy = first;
    EXPECT_EQ(copy->getValue("i"), "0");
}

TEST(XmlIteratorAdd, FreshCursorAddsInOrderAtTheFront)
{
    XmlParser parser;
    Iterator root = parser.createIterator("");
    root.setRoot(XmlTag("effect"));
    // A fresh cursor inserts at the front and then stands on the new child, so the next addition
    // lands behind it. That keeps the three tags in call order.
    root.addChild(XmlTag("option"));
    root.addChild(XmlTag("time"));
    root.addChild(XmlTag("plugin"));
    std::string names;
    Iterator walk = parser.createIterator("");
    while (++walk)
        names += walk->getName() + " ";
    EXPECT_EQ(names, "option time plugin ");
    EXPECT_FALSE(root.isAtBegin());
    EXPECT_EQ(root->getName(), "plugin");

    // This second cursor has not been stepped, so its child goes ahead of the three already there.
    Iterator front = parser.createIterator("");
    front.addChild(XmlTag("first"));
    EXPECT_EQ(front->getName(), "first");
    Iterator check = parser.createIterator("");
    ++check;
    EXPECT_EQ(check->getName(), "first");
}

TEST(XmlIteratorAdd, PositionFollowsTheWalk)
{
    struct Case
    {
        const char* criteria;
        int steps;
        const char* order;
    };
    // Children a, b, a; "+" marks where the new child lands.
    const Case cases[] = {
        {"", 0, "+aba"},  {"", 1, "a+ba"},  {"", 4, "aba+"},     {"a", 1, "a+ba"},
        {"a", 2, "aba+"}, {"a", 3, "aba+"}, {"none", 1, "+aba"}, {"b", 2, "ab+a"},
    };
    for (const Case& c : cases)
    {
        XmlParser parser;
        parser.parse("<r><a/><b/><a/></r>");
        Iterator it = parser.createIterator(c.criteria);
        for (int i = 0; i < c.steps; ++i)
            ++it;
        it.addChild(XmlTag("+"));
        // Adding moves even a cursor that was at its end onto the new child, although "+" does not
        // match the filter.
        EXPECT_FALSE(it.isAtEnd());
        EXPECT_FALSE(it.isAtBegin());
        EXPECT_EQ(it->getName(), "+");
        std::string order;
        IteratorConst all = static_cast<const XmlParser&>(parser).createIterator("");
        while (++all)
            order += all->getName();
        EXPECT_EQ(order, c.order) << c.criteria << " after " << c.steps;
    }
}

TEST(XmlIteratorAdd, AddingOpensTheContextAndReturnsACursorOverTheChild)
{
    XmlParser parser;
    parser.parse("<r><leaf/></r>");
    Iterator it = parser.createIterator("");
    ASSERT_TRUE(++it);
    EXPECT_TRUE(it->getClosed());
    Iterator inside = it.createIterator("");
    Iterator grandchild = inside.addChild(XmlTag("key"));
    // The leaf was parsed as closed, and making a cursor over it is not enough to open it: gaining
    // a child is.
    EXPECT_FALSE(it->getClosed());
    EXPECT_EQ(grandchild.getRoot().getName(), "key");
    grandchild.addChild(XmlTag("deeper"));
    EXPECT_EQ(kestrune::xml::test::writeDocument(parser),
              "<r>\n\t<leaf>\n\t\t<key>\n\t\t\t<deeper/>\n\t\t</key>\n\t</leaf>\n</r>\n");
}
