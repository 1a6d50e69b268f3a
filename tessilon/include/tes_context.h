#ifndef TES_CONTEXT_H
#define TES_CONTEXT_H

#include <string>

#include "tes_control.h"

namespace kestrune
{
namespace tessilon
{
class Workspace;

// A popup menu. The options are the children; an option with options of its own is a submenu.
// A choice arrives at the owner as an event of type "context" whose action is the dotted path
// of captions from the outermost menu down to the chosen option.
class Context : public Control
{
public:
    Context();
    ~Context() override;

    Control* clone() override;
    void load(xml::IteratorConst& pTag) override;
    int handleEvent(Event& pEvent) override;
    void draw(Area pLocal, Area pParent, Area pClip) override;
    virtual void deleteOptions();
    virtual Context* addOption(std::string pText, std::string pId);
    virtual void setOption(std::string pText, int32 pIndex);
    virtual int32 setHighlight(const std::string& pHighlight);
    virtual void setFixedWidth(float pWidth);
    // Lays the menu out below its stored minimum; pParentPos keeps it above the window's bottom.
    virtual void resize(mathbase::Vector2f pParentPos);
    virtual void sendContextEvent(Event& pEvent);

    int32 getSelected() const { return mSelected; }
    int32 getExpanded() const { return mExpanded; }
    // The workspace that holds this menu open, told when the menu goes.
    void setHolder(Workspace* pHolder) { mHolder = pHolder; }

protected:
    float mBorder;
    float mUnfoldSpace;
    float mRowSpacing;
    float mFixedWidth;
    int32 mSelected;
    int32 mExpanded;
    std::string mHighlighted;

private:
    // The row of box pBox that pPoint lies on, or -1.
    int32 rowAt(const Area& pBox, const mathbase::Vector2f& pPoint);
    float rowTop(const Area& pBox, int32 pRow) const;
    void trackMouse(const Area& pBox, const mathbase::Vector2f& pPoint);
    void drawRow(int32 pRow, const Area& pLocal, const Area& pParent, const Area& pClip);
    Context* expandedMenu();

    Workspace* mHolder;
};
}
}

#endif
