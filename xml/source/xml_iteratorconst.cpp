/*
 * Walks one node's child list by index, starting at -1. operator++ moves the index and sets the
 * two flags, and the accessors reach the child through currentNode, which turns a wrong position
 * into an exception. The index refers to the live list, so inserting or removing children by
 * another route can change which child it means.
 */
#include "xml_iteratorconst.h"

#include "kst_system.h"
#include "xml_node.h"

namespace kestrune
{
namespace xml
{
// The const is cast away so that Iterator can share this field; the public methods here still give
// out const access only.
IteratorConst::IteratorConst(const XmlNode* pContext, const std::string& pSearchCriteria)
    : context(const_cast<XmlNode*>(pContext)), currentChild(-1), atEnd(false), atBegin(true),
      searchCriteria(pSearchCriteria)
{
}

bool IteratorConst::operator++()
{
    if (atEnd)
        throw Exception("IteratorConst::operator++; Called after last tag!");
    atBegin = false;
    int count = context->getNumChildren();
    if (currentChild + 1 >= count)
    {
        atEnd = true;
        currentChild = count;
        return false;
    }
    if (searchCriteria.empty())
    {
        ++currentChild;
        return true;
    }
    for (int index = currentChild + 1; index < count; ++index)
    {
        if (context->getChildren(index)->getTag().getName() == searchCriteria)
        {
            currentChild = index;
            return true;
        }
    }
    // currentChild stays on the last match. After a finished search for "b" in a, b, c,
    // Iterator::addChild therefore inserts at index 2, right after b.
    atEnd = true;
    return false;
}

XmlNode* IteratorConst::currentNode(const char* beforeFirstMessage, const char* afterLastMessage) const
{
    // The flags are tested first because currentChild may be -1 or the child count, which
    // getChildren only asserts against.
    if (atBegin)
        throw Exception("%s", beforeFirstMessage);
    if (atEnd)
        throw Exception("%s", afterLastMessage);
    return context->getChildren(currentChild);
}

const XmlTag* IteratorConst::operator->() const
{
    return &currentNode("IteratorConst::operator->; Can't access before first element!",
                        "IteratorConst::operator->; Can't access after last element!")
                ->getTag();
}

const XmlTag& IteratorConst::getRoot() const
{
    return context->getTag();
}

IteratorConst IteratorConst::createIterator(const std::string& pSearchCriteria) const
{
    const XmlNode* child = currentNode("IteratorConst::createIterator; Can't access before first element!",
                                       "IteratorConst::createIterator; Can't access after last element!");
    return IteratorConst(child, pSearchCriteria);
}

std::ostream& operator<<(std::ostream& os, const IteratorConst& iterator)
{
    return os << *iterator.operator->();
}
}
}
