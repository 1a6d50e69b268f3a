#ifndef TES_MENUBAR_H
#define TES_MENUBAR_H

#include <memory>
#include <vector>

#include "tes_context.h"
#include "tes_control.h"

namespace kestrune
{
namespace tessilon
{
// A strip of captions, each opening its popup menu below it; while one is open, moving over
// another caption switches to that caption's menu. Choices reach the bar's callbacks as
// contextAction with the path that starts with the menu's caption.
class MenuBar : public Control
{
public:
    struct ContextData
    {
        Context mContext;
        bool mMouseOver = false;
    };

    MenuBar();

    Control* clone() override;
    bool acceptEvents(Event& pEvent) override;
    int handleEvent(Event& pEvent) override;
    void draw(Area pLocal, Area pParent, Area pClip) override;
    // A menu from an item element: its caption, and nested items as options and submenus.
    virtual void addItem(xml::IteratorConst& pItem);

    // Places pContext below the caption under the mouse and opens it.
    void setMenuContext(Context* pContext);
    // Where caption pIndex starts; caption i spans captionX(i) to captionX(i) + its length.
    float captionX(size_t pIndex);
    // The caption at pPosition (in the bar's parent's frame), or -1.
    int32 captionAt(const mathbase::Vector2f& pPosition);
    size_t getMenuCount() const { return mMenu.size(); }
    Context& getMenu(size_t pIndex) { return mMenu[pIndex]->mContext; }
    int32 getMouseOverIndex() const { return mMouseOverIndex; }
    bool isClicked() const { return mClicked; }

protected:
    virtual float textLength(const std::string& pText);

private:
    float captionLength(size_t pIndex);
    void trackMouse(const mathbase::Vector2f& pPosition);

    bool mClicked;
    bool mFirstHit;
    float mBarOffset;
    float mBarSpacing;
    int32 mMouseOverIndex;
    bool mMouseInsideIndex;
    std::vector<std::unique_ptr<ContextData>> mMenu;
};
}
}

#endif
