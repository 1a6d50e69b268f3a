/*
 * Covers the tree nodes themselves: who owns a child, where it is inserted, and how it leaves its
 * parent. A parent owns its children through raw pointers, so nodes cannot be copied, and a child
 * taken out by detaching or clearing has to be deleted by the caller. Deleting a child that is
 * still attached removes it from its parent first.
 */
#include "xml_node.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "xml_test_helpers.h"

using kestrune::xml::Iterator;
using kestrune::xml::XmlNode;
using kestrune::xml::XmlParser;
using kestrune::xml::XmlTag;
using kestrune::xml::test::errorOf;

static_assert(!std::is_copy_constructible<XmlNode>::value && !std::is_copy_assignable<XmlNode>::value,
              "nodes own raw children");
static_assert(!std::is_copy_constructible<XmlParser>::value && !std::is_copy_assignable<XmlParser>::value,
              "parsers own a tree");
static_assert(std::is_nothrow_destructible<XmlNode>::value && std::is_nothrow_destructible<XmlParser>::value,
              "destructors never throw");

namespace
{
std::string childNames(const XmlNode& node)
{
    std::string names;
    for (int i = 0; i < node.getNumChildren(); ++i)
        names += node.getChildren(i)->getTag().getName();
    return names;
}
}

TEST(XmlNode, NewNodeHoldsAnEmptyClosedElement)
{
    XmlNode root(nullptr);
    EXPECT_EQ(root.getTag().getType(), XmlTag::NORMAL);
    EXPECT_TRUE(root.getTag().getClosed());
    EXPECT_EQ(root.getTag().getName(), "");
    EXPECT_EQ(root.getNumChildren(), 0);
    EXPECT_EQ(root.getParent(), nullptr);
}

TEST(XmlNode, AddChildInsertsAtTheIndexOrAppends)
{
    // A negative index or one past the end appends. The list grows as b, bd, abd, abcd, abcde,
    // where the final index 4 equals the current size and so also appends.
    XmlNode root(nullptr);
    root.addChild(XmlTag("b"), -1);
    EXPECT_FALSE(root.getTag().getClosed());
    root.addChild(XmlTag("d"), 5);
    root.addChild(XmlTag("a"), 0);
    root.addChild(XmlTag("c"), 2);
    root.addChild(XmlTag("e"), 4);
    EXPECT_EQ(childNames(root), "abcde");
    for (int i = 0; i < root.getNumChildren(); ++i)
        EXPECT_EQ(root.getChildren(i)->getParent(), &root);
}

TEST(XmlNode, AddChildReturnsACursorOverTheNewChild)
{
    XmlNode root(nullptr);
    XmlTag tag("plugin");
    tag.setValue("name", "fade");
    Iterator child = root.addChild(tag, -1);
    EXPECT_EQ(child.getContext(), root.getChildren(0));
    EXPECT_EQ(child.getRoot().getValue("name"), "fade");
    EXPECT_TRUE(child.isAtBegin());
    EXPECT_EQ(child.getSearchCriteria(), "");
    // The node holds its own copy of the tag, so changing the caller's tag afterwards must not
    // show up in the tree.
    tag.setValue("name", "changed");
    EXPECT_EQ(root.getChildren(0)->getTag().getValue("name"), "fade");
}

TEST(XmlNode, DetachChildKeepsTheNodeAndReportsStrangers)
{
    XmlNode root(nullptr);
    root.getTag().setName("root");
    root.addChild(XmlTag("a"), -1);
    root.addChild(XmlTag("b"), -1);
    XmlNode* b = root.getChildren(1);
    EXPECT_EQ(root.detachChild(b), 1);
    EXPECT_EQ(childNames(root), "a");
    XmlNode stranger(nullptr);
    char expected[128];
    // The message contains the node's address, so the expected text is built at run time with the
    // same format.
    snprintf(expected, sizeof(expected), "detachChild(%p); No such child in 'root'", static_cast<void*>(&stranger));
    EXPECT_EQ(errorOf([&] { root.detachChild(&stranger); }), expected);
    // The caller owns the detached node now. Its parent is cleared before deletion because a node
    // being destroyed removes itself from the parent it points to, and root no longer lists this
    // one.
    b->setParent(nullptr);
    delete b;
}

TEST(XmlNode, ClearDetachesFromTheParentAndDeletesTheSubtree)
{
    XmlNode root(nullptr);
    root.getTag().setName("root");
    Iterator a = root.addChild(XmlTag("a"), -1);
    // Each addChild returns a cursor over the child it made, so the chained call nests "deeper"
    // inside "deep".
    a.addChild(XmlTag("deep")).addChild(XmlTag("deeper"));
    root.addChild(XmlTag("b"), -1);
    XmlNode* aNode = root.getChildren(0);
    // Clearing empties the node and unhooks it from root but does not free it, hence the explicit
    // delete below.
    aNode->clear();
    EXPECT_EQ(childNames(root), "b");
    EXPECT_EQ(aNode->getParent(), nullptr);
    EXPECT_EQ(aNode->getNumChildren(), 0);
    EXPECT_EQ(aNode->getTag().getName(), "");
    delete aNode;
    root.clear();
    EXPECT_EQ(root.getNumChildren(), 0);
    EXPECT_EQ(root.getTag().getName(), "");
}

TEST(XmlNode, DeletingAChildDirectlyLeavesNoDanglingPointer)
{
    XmlNode root(nullptr);
    root.addChild(XmlTag("a"), -1);
    root.addChild(XmlTag("b"), -1);
    delete root.getChildren(0);
    EXPECT_EQ(childNames(root), "b");
}

TEST(XmlNode, DeeplyNestedTreesAreDestroyedWithoutRecursion)
{
    XmlNode root(nullptr);
    // Each round moves the cursor into the child just added, giving one chain 200000 levels deep.
    // Destruction that used a call per level could exhaust the stack here.
    Iterator cursor = root.createIterator("");
    for (int depth = 0; depth < 200000; ++depth)
        cursor = cursor.addChild(XmlTag("n"));
    root.clear();
    EXPECT_EQ(root.getNumChildren(), 0);
}
