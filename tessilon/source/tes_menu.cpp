/*
 * Joins a menu bar and a content frame into one control. Item elements become entries of the bar,
 * while controls added to or deleted from the menu are passed on to the frame.
 */
#include "tes_menu.h"

#include "tes_menubar.h"
#include "xml_tag.h"

namespace kestrune
{
namespace tessilon
{
MenuFrame::MenuFrame()
{
    mType = mId = "menuframe";
    mStyle.mBack.mColor1 = mathbase::Vector4f(1.0f, 1.0f, 0.0f, 1.0f);
}

Control* MenuFrame::clone()
{
    return new MenuFrame();
}

Menu::Menu() : mMenuBar(new MenuBar()), mMenuFrame(new MenuFrame())
{
    mType = mId = mCaption = "menu";
    // The call is qualified because Menu::addControl() would put the bar inside the frame.
    Flow::addControl(mMenuBar, -1);
    Flow::addControl(mMenuFrame, -1);
    setSize(mMenuBar, 20.0f);
    setPercent(mMenuFrame, 600.0f);
}

Control* Menu::clone()
{
    return new Menu();
}

void Menu::load(xml::IteratorConst& pTag)
{
    Control::load(pTag);
    const std::string styleClass = pTag->getValue("class");
    // The frame's style is looked up by class, or by the element's name when no class is given.
    // Without a match the frame keeps the style it has.
    xml::IteratorConst style = getStyle(styleClass.empty() ? pTag->getName() : styleClass);
    if (++style)
    {
        mMenuFrame->loadStyle(style);
    }
    xml::IteratorConst items = pTag.createIterator("item");
    while (++items)
    {
        mMenuBar->addItem(items);
    }
}

void Menu::addControl(Control* pControl, int32 pIndex)
{
    mMenuFrame->addControl(pControl, pIndex);
}

void Menu::deleteControl(uint32 pIndex)
{
    mMenuFrame->deleteControl(pIndex);
}

void Menu::deleteControls()
{
    mMenuFrame->deleteControls();
}
}
}
