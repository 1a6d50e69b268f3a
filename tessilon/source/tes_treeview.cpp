/*
 * Shows a foldable tree of text rows and lets the user fold branches or select a node. Nodes come
 * from nested item tags or from addNode(). Drawing and hit testing store no row positions; each
 * walks the visible nodes from top to bottom, parents before children, and adds up row heights in
 * mCurrentOffset. The two walks must therefore stay identical in order, heights and top margin, or
 * presses would land on the wrong row. Both also reset the offset before they start.
 */
#include "tes_treeview.h"

#include <algorithm>

#include "dis_font.h"
#include "tes_render.h"
#include "xml_tag.h"

namespace kestrune
{
namespace tessilon
{
using mathbase::Vector2f;
using mathbase::Vector4f;

namespace
{
const Vector4f flat(0.0f, 0.0f, 0.0f, -1.0f);
// The marker's hit zone is as wide as this one character, whatever the marker shows.
const std::string markerHitText(1, char(255));

const char* marker(const TreeView::Node* pNode)
{
    return pNode->folded ? "+" : "-";
}
}

TreeView::Node::~Node()
{
    // A node owns its children, so deleting it deletes the whole branch.
    for (Node* child : node)
    {
        delete child;
    }
}

TreeView::TreeView() : mSelected(nullptr), mCurrentOffset(0.0f), mCurrentLine(0)
{
    mType = mId = "treeview";
    mMaximized = true;
    mStyle.mBack.mColor1 = Vector4f(0.0f, 0.0f, 0.0f, 0.1f);
    mStyle.mBack.mColor2 = Vector4f(0.0f, 0.0f, 0.0f, 0.3f);
    mStyle.mBack.mPushed1 = Vector4f(1.0f, 1.0f, 1.0f, 0.8f);
    mStyle.mText.mColor1 = Vector4f(1.0f, 1.0f, 1.0f, 1.0f);
    mStyle.mText.mColor2 = Vector4f(0.76f, 0.76f, 0.76f, 1.0f);
    mStyle.mText.mPushed1 = mStyle.mText.mPushed2 = Vector4f(0.0f, 0.0f, 0.0f, 1.0f);
}

Control* TreeView::clone()
{
    return new TreeView();
}

// Builds one level of nodes and calls itself for the level below. Top-level nodes go through
// addNode() rather than into pList, and only they may set their own row height with "size".
void TreeView::loadNodes(std::vector<Node*>& pList, xml::IteratorConst& pTag, bool pTopLevel)
{
    xml::IteratorConst items = pTag.createIterator("item");
    while (++items)
    {
        Node* node = new Node();
        node->id = items->getValue("id");
        node->text = items->getValue("text");
        node->folded = true;
        if (pTopLevel && items->hasValue("size"))
        {
            node->height = int(items->getValueDouble("size"));
        }
        loadNodes(node->node, items, false);
        if (pTopLevel)
        {
            addNode(node);
        }
        else
        {
            pList.push_back(node);
        }
    }
}

void TreeView::load(xml::IteratorConst& pTag)
{
    Control::load(pTag);
    loadNodes(mRootNode.node, pTag, true);
}

void TreeView::setMaximized(bool pMaximized)
{
    Control::setMaximized(pMaximized);
}

void TreeView::addNode(Node* pNode)
{
    pNode->folded = true;
    mRootNode.node.push_back(pNode);
}

// Looks only among the top-level nodes and detaches without deleting; a node deeper in the tree or
// not in it at all changes nothing.
void TreeView::removeNode(Node* pNode)
{
    std::vector<Node*>& top = mRootNode.node;
    top.erase(std::remove(top.begin(), top.end(), pNode), top.end());
}

TreeView::Node* TreeView::getSelected()
{
    return mSelected;
}

float TreeView::textLength(const std::string& pText)
{
    return getRender().getTextLength(pText);
}

float TreeView::charHeight()
{
    return getRender().getCharHeight();
}

float TreeView::rowHeight(const Node* pNode)
{
    // A height of -1 means that the row follows the font's character height.
    return pNode->height == -1 ? charHeight() : float(pNode->height);
}

// Tests one row and then, if it is unfolded, its children. Returns true once a press has been
// used, which ends the walk at every level. With rows 16 high, the first covers y from 3 up to 19
// and the second from 19 up to 35.
bool TreeView::handleEventNode(Node* pNode, Event& pEvent, int pDepth)
{
    const float top = 3.0f + mCurrentOffset;
    const float height = rowHeight(pNode);
    const Vector2f& position = pEvent.mousePos;
    const bool onRow = 0.0f <= position.x && position.x < getArea().getWidth() && top <= position.y &&
                       position.y < top + height;
    if (pEvent.type == "mousedown" && onRow)
    {
        const float left = markerX(pDepth);
        const bool onMarker = left <= position.x && position.x < left + textLength(markerHitText);
        // Only a node with children can fold, by its marker or by a double click anywhere on its
        // row. A press on the marker area of a leaf selects the leaf.
        if (!pNode->node.empty() && (onMarker || pEvent.doubleClick))
        {
            pNode->folded = !pNode->folded;
        }
        else
        {
            mSelected = pNode;
            sendAction(ACTION_TREEVIEW_CHANGED, nullptr);
        }
        // No node is touched after the action is sent, as the callers return at once too.
        return true;
    }
    // The offset moves past this row before the children are tested, since they start right below
    // it.
    mCurrentOffset += height;
    if (!pNode->folded)
    {
        for (Node* child : pNode->node)
        {
            if (handleEventNode(child, pEvent, pDepth + 1))
            {
                return true;
            }
        }
    }
    return false;
}

int TreeView::handleEvent(Event& pEvent)
{
    const int result = Control::handleEvent(pEvent);
    mCurrentOffset = 0.0f;
    for (Node* node : mRootNode.node)
    {
        // A listener told of a selection may change the tree: the pass ends with the press.
        if (handleEventNode(node, pEvent, 0))
        {
            break;
        }
    }
    return result;
}

void TreeView::drawNode(Node* pNode, int pDepth)
{
    Render& render = getRender();
    const Area world = getAreaWorld();
    const float height = rowHeight(pNode);
    const float top = world.mMin.y + 3.0f + mCurrentOffset;
    const bool selected = pNode == mSelected;
    // Unselected rows alternate between two colours. mCurrentLine counts the rows drawn, not the
    // nodes, so the stripes stay regular when branches are folded.
    const Vector4f& background =
        selected ? mStyle.mBack.mPushed1 : (mCurrentLine % 2 == 0 ? mStyle.mBack.mColor2 : mStyle.mBack.mColor1);
    render.setColor(background, flat);
    render.drawBox(Area(world.mMin.x, top, world.mMax.x, top + height), 0);
    // Text is centred on the first character height rather than on the row, so it stays at the top
    // of a tall row.
    const float textY = top + charHeight() * 0.5f;
    const float left = world.mMin.x + markerX(pDepth);
    if (!pNode->node.empty())
    {
        render.setColor(selected ? mStyle.mText.mPushed2 : mStyle.mText.mColor2, flat);
        render.drawText(marker(pNode), Vector2f(left, textY));
    }
    render.setColor(selected ? mStyle.mText.mPushed1 : mStyle.mText.mColor1, flat);
    // The marker's width is added for leaves too, although they draw none, so their text does not
    // slide into the marker column.
    render.drawText(pNode->text, Vector2f(left + textLength(marker(pNode)), textY));
    ++mCurrentLine;
    mCurrentOffset += height;
    if (!pNode->folded)
    {
        for (Node* child : pNode->node)
        {
            drawNode(child, pDepth + 1);
        }
    }
}

void TreeView::draw(Area pLocal, Area pParent, Area pClip)
{
    mCurrentLine = 0;
    mCurrentOffset = 0.0f;
    getRender().setAlign(display::Font::ALIGN_LEFT);
    for (Node* node : mRootNode.node)
    {
        drawNode(node, 0);
    }
    // The base class draws last, so whatever it paints lies over the rows.
    Control::draw(pLocal, pParent, pClip);
}
}
}
