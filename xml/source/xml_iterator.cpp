/*
 * Adds write access to the read-only walk. Access to the current child goes through the inherited
 * currentNode, so the same position checks apply. addChild sets the inherited position and flags
 * itself, so the walk can go on from the new child.
 */
#include "xml_iterator.h"

#include "xml_node.h"

namespace kestrune
{
namespace xml
{
Iterator::Iterator(XmlNode* pContext, const std::string& pSearchCriteria) : IteratorConst(pContext, pSearchCriteria) {}

XmlTag* Iterator::operator->() const
{
    return &currentNode("XmlParser::Iterator::operator->; Can't access before first element, try operator++ first!",
                        "XmlParser::Iterator::operator->; Can't access after last element, no Tags matching "
                        "searchCriteria?")
                ->getTag();
}

XmlTag& Iterator::getRoot() const
{
    return context->getTag();
}

Iterator Iterator::createIterator(const std::string& pSearchCriteria) const
{
    XmlNode* child = currentNode("XmlParser::Iterator::createIterator; Can't access before first element!",
                                 "XmlParser::Iterator::createIterator; Can't access after last element!");
    return Iterator(child, pSearchCriteria);
}

void Iterator::setRoot(const XmlTag& t)
{
    context->setTag(t);
}

Iterator Iterator::addChild(const XmlTag& childTag)
{
    // A fresh cursor (-1) gives index 0. After a full walk over 3 children currentChild is 3, so
    // index 4 makes the node append, and the clamp below settles on 3, the new child.
    int index = currentChild + 1;
    Iterator child = context->addChild(childTag, index);
    currentChild = index < context->getNumChildren() ? index : context->getNumChildren() - 1;
    atBegin = false;
    atEnd = false;
    return child;
}
}
}
