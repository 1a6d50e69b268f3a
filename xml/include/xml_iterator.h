#ifndef XML_ITERATOR_H
#define XML_ITERATOR_H

#include "xml_iteratorconst.h"

#include <string>

namespace kestrune
{
namespace xml
{
// The writable cursor: the same walk as IteratorConst, plus editing and adding children.
class Iterator : public IteratorConst
{
public:
    Iterator(XmlNode* pContext, const std::string& pSearchCriteria);

    XmlTag* operator->() const;
    XmlTag& getRoot() const;
    Iterator createIterator(const std::string& pSearchCriteria) const;
    XmlNode* getContext() const { return context; }

    // Replaces the walked node's own tag.
    void setRoot(const XmlTag& t);
    // Inserts a child right after the current one and makes it current (a fresh cursor adds at the
    // front, repeated adds append in order); returns a cursor over the new child's children.
    Iterator addChild(const XmlTag& childTag);
};
}
}

#endif
