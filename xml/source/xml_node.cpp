/*
 * Keeps the two directions of the tree in step: a node owns the children in its list, and they
 * point back to it. addChild sets both links, the destructor and clear take the node out of its
 * parent's list, and deleteChildren frees everything below. Cursors made here borrow the node.
 */
#include "xml_node.h"

#include "kst_system.h"

#include <algorithm>
#include <cassert>

namespace kestrune
{
namespace xml
{
XmlNode::XmlNode(XmlNode* parent) : mParent(parent) {}

XmlNode::XmlNode(const XmlTag& pTag, XmlNode* parent) : tag(pTag), mParent(parent) {}

XmlNode::~XmlNode()
{
    // Filtered out of the list rather than passed to detachChild, which would throw from a
    // destructor if the node had been detached but still held its parent link.
    if (mParent)
    {
        std::vector<XmlNode*>& siblings = mParent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    deleteChildren();
}

void XmlNode::setTag(const XmlTag& newTag)
{
    tag.setTag(newTag);
}

int XmlNode::getNumChildren() const
{
    return static_cast<int>(children.size());
}

const XmlNode* XmlNode::getChildren(int index) const
{
    assert(index >= 0 && index < getNumChildren());
    return children[index];
}

XmlNode* XmlNode::getChildren(int index)
{
    assert(index >= 0 && index < getNumChildren());
    return children[index];
}

Iterator XmlNode::addChild(const XmlTag& childTag, int index)
{
    tag.setClosed(false);
    XmlNode* child = new XmlNode(childTag, this);
    if (index < 0 || index >= getNumChildren())
        children.push_back(child);
    else
        children.insert(children.begin() + index, child);
    return Iterator(child, "");
}

int XmlNode::detachChild(XmlNode* node)
{
    std::vector<XmlNode*>::iterator found = std::find(children.begin(), children.end(), node);
    if (found == children.end())
        throw Exception("detachChild(%p); No such child in '%s'", static_cast<void*>(node), tag.getName().c_str());
    int index = static_cast<int>(found - children.begin());
    // Only the list entry goes: the caller now owns the node, whose parent link still points here
    // until it is changed.
    children.erase(found);
    return index;
}

void XmlNode::clear()
{
    tag = XmlTag();
    if (mParent)
    {
        mParent->detachChild(this);
        mParent = nullptr;
    }
    deleteChildren();
}

// Iterative, so that a deeply nested document cannot exhaust the stack.
void XmlNode::deleteChildren() noexcept
{
    std::vector<XmlNode*> pending;
    pending.swap(children);
    while (!pending.empty())
    {
        XmlNode* node = pending.back();
        pending.pop_back();
        // The grandchildren move to the pending list before their parent is deleted. With its list
        // empty and its parent link null, the node's destructor has nothing left to descend into
        // or unlink.
        pending.insert(pending.end(), node->children.begin(), node->children.end());
        node->children.clear();
        node->mParent = nullptr;
        delete node;
    }
}

Iterator XmlNode::createIterator(const std::string& searchCriteria)
{
    return Iterator(this, searchCriteria);
}

IteratorConst XmlNode::createIterator(const std::string& searchCriteria) const
{
    return IteratorConst(this, searchCriteria);
}
}
}
