#ifndef TES_MENU_H
#define TES_MENU_H

#include "tes_flow.h"
#include "tes_frame.h"

namespace kestrune
{
namespace tessilon
{
class MenuBar;

// The frame into which everything added to a menu goes.
class MenuFrame : public Frame
{
public:
    MenuFrame();

    Control* clone() override;
};

// A menu bar 20 pixels high over a frame that takes the rest; the bar's menus come from the
// menu's own item elements.
class Menu : public Flow
{
public:
    Menu();

    Control* clone() override;
    void load(xml::IteratorConst& pTag) override;
    // All three go to the frame, so the bar and the frame stay.
    void addControl(Control* pControl, int32 pIndex) override;
    void deleteControl(uint32 pIndex) override;
    void deleteControls() override;

    MenuBar* getMenuBar() { return mMenuBar; }
    MenuFrame* getMenuFrame() { return mMenuFrame; }

private:
    MenuBar* mMenuBar;
    MenuFrame* mMenuFrame;
};
}
}

#endif
