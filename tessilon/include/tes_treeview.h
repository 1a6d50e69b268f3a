#ifndef TES_TREEVIEW_H
#define TES_TREEVIEW_H

#include <string>
#include <vector>

#include "tes_control.h"

namespace kestrune
{
namespace tessilon
{
// A tree of text nodes, one row per visible node, indented by depth, with a fold marker before
// every node that has children. A press on a row selects its node; a press on the marker, or a
// double click, folds or unfolds it.
class TreeView : public Control
{
public:
    // A node owns its children.
    struct Node
    {
        Node() = default;
        Node(const Node&) = delete;
        Node& operator=(const Node&) = delete;
        ~Node();

        std::string id;
        std::string text;
        bool folded = false;
        // Pixels; -1 takes the font's character height.
        int height = -1;
        std::vector<Node*> node;
    };

    TreeView();

    Control* clone() override;
    void load(xml::IteratorConst& pTag) override;
    void setMaximized(bool pMaximized) override;
    int handleEvent(Event& pEvent) override;
    void draw(Area pLocal, Area pParent, Area pClip) override;
    // The tree takes the node, folded, as the last top-level node.
    virtual void addNode(Node* pNode);
    // Hands a top-level node back to the caller; deeper nodes are not searched.
    virtual void removeNode(Node* pNode);
    virtual Node* getSelected();
    // One node's share of an event pass; true once the press was taken, which ends the pass.
    virtual bool handleEventNode(Node* pNode, Event& pEvent, int pDepth);
    virtual void drawNode(Node* pNode, int pDepth);

    const std::vector<Node*>& getNodes() const { return mRootNode.node; }
    // The row height of pNode in pixels.
    float rowHeight(const Node* pNode);
    // The x where the fold marker of a node at depth pDepth starts.
    static float markerX(int pDepth) { return 3.0f + 10.0f * float(pDepth); }

protected:
    virtual float textLength(const std::string& pText);
    virtual float charHeight();

private:
    void loadNodes(std::vector<Node*>& pList, xml::IteratorConst& pTag, bool pTopLevel);

    Node mRootNode;
    Node* mSelected;
    float mCurrentOffset;
    int mCurrentLine;
};
}
}

#endif
