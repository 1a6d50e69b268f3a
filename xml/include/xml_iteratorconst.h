#ifndef XML_ITERATORCONST_H
#define XML_ITERATORCONST_H

#include "xml_tag.h"

#include <ostream>
#include <string>

namespace kestrune
{
namespace xml
{
class XmlNode;

// A read-only cursor over the children of one node, optionally only those named searchCriteria.
// It starts before the first child; loop while ++ returns true and read the child through ->.
// A cursor borrows its node and must not outlive the document.
class IteratorConst
{
public:
    IteratorConst(const XmlNode* pContext, const std::string& pSearchCriteria);

    // Steps to the next matching child; false once there is none. Throws when already at the end.
    bool operator++();
    // The current child's tag; throws before the first step and after the end.
    const XmlTag* operator->() const;
    // The tag of the node whose children are walked.
    const XmlTag& getRoot() const;
    // A cursor over the current child's children; throws as operator-> does.
    IteratorConst createIterator(const std::string& pSearchCriteria) const;

    bool isAtBegin() const { return atBegin; }
    bool isAtEnd() const { return atEnd; }
    const XmlNode* getContext() const { return context; }
    const std::string& getSearchCriteria() const { return searchCriteria; }

protected:
    // The current child node; throws with the caller's message before the first step or after the end.
    XmlNode* currentNode(const char* beforeFirstMessage, const char* afterLastMessage) const;

    XmlNode* context;
    int currentChild;
    bool atEnd;
    bool atBegin;
    std::string searchCriteria;
};

// Writes the current child's tag.
std::ostream& operator<<(std::ostream& os, const IteratorConst& iterator);
}
}

#endif
