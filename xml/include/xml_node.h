#ifndef XML_NODE_H
#define XML_NODE_H

#include "xml_iterator.h"
#include "xml_tag.h"

#include <string>
#include <vector>

namespace kestrune
{
namespace xml
{
// One node of a document: a tag and the child nodes it owns.
class XmlNode
{
public:
    explicit XmlNode(XmlNode* parent);
    XmlNode(const XmlTag& pTag, XmlNode* parent);
    XmlNode(const XmlNode&) = delete;
    XmlNode& operator=(const XmlNode&) = delete;
    ~XmlNode();

    const XmlTag& getTag() const { return tag; }
    XmlTag& getTag() { return tag; }
    void setTag(const XmlTag& newTag);
    int getNumChildren() const;
    const XmlNode* getChildren(int index) const;
    XmlNode* getChildren(int index);
    XmlNode* getParent() const { return mParent; }
    void setParent(XmlNode* parent) { mParent = parent; }

    // Index -1, or any index not below the number of children, appends; marks this node open.
    Iterator addChild(const XmlTag& childTag, int index);
    // Removes the child without deleting it and returns the index it had; throws when it is no child.
    int detachChild(XmlNode* node);
    // Resets the tag, detaches this node from its parent and deletes every descendant.
    void clear();

    Iterator createIterator(const std::string& searchCriteria);
    IteratorConst createIterator(const std::string& searchCriteria) const;

private:
    void deleteChildren() noexcept;

    XmlTag tag;
    std::vector<XmlNode*> children;
    XmlNode* mParent;
};
}
}

#endif
