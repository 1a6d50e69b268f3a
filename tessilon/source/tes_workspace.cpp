/*
 * Acts as the root of a control tree: holds the renderer and style sheet, passes events down and
 * draws at most one popup context above the tree. A popup gets events first, and the tree sees
 * them only if the popup has closed or belongs to a menu bar. setContext() and resetContext() also
 * keep the popup's holder up to date. setDisplay() has to come before load(), which hands the
 * display to the renderer.
 */
#include "tes_workspace.h"

#include "dis_display.h"
#include "tes_context.h"
#include "xml_parser.h"

namespace kestrune
{
namespace tessilon
{
namespace
{
const char* const defaultFont = "fonthelvete2.png";
const Area everything(0.0f, 0.0f, 10000.0f, 10000.0f);
}

Workspace::Workspace() : mDisplay(nullptr), mContext(nullptr), mContextFirst(true)
{
    mType = mId = "workspace";
}

Workspace::~Workspace()
{
    resetContext();
}

Control* Workspace::clone()
{
    return new Workspace();
}

void Workspace::load(xml::IteratorConst& pElement)
{
    Control::load(pElement);
    const std::string font = pElement->getValue("font");
    mRender.setup(mDisplay, font.empty() ? defaultFont : font);
}

xml::IteratorConst Workspace::getStyle(const std::string& pName)
{
    // A loaded style sheet replaces the inherited lookup completely, even for names it lacks.
    if (mStyleTag)
    {
        const xml::XmlParser& style = *mStyleTag;
        return style.createIterator(pName);
    }
    return Control::getStyle(pName);
}

display::DisplayGL* Workspace::getDisplay()
{
    return mDisplay;
}

int Workspace::handleEvent(Event& pEvent)
{
    if (!mVisible)
    {
        return 0;
    }
    if (mContext)
    {
        mContext->handleEvent(pEvent);
        if (pEvent.type == "mouseup" && pEvent.button == display::MOUSE_LEFT)
        {
            // The first left release after opening is let through, so the click that opened the
            // popup does not close it again.
            if (mContextFirst)
            {
                mContextFirst = false;
            }
            else
            {
                resetContext();
            }
        }
        // A menu bar's popup lets the tree see the events too, so the bar can switch menus.
        const bool ownedByMenuBar = mContext && mContext->getParent() && mContext->getParent()->getType() == "menubar";
        if (mContext && !ownedByMenuBar)
        {
            return 0;
        }
    }
    return Control::handleEvent(pEvent);
}

Render& Workspace::getRender()
{
    return mRender;
}

// Expects a non-null popup, which it uses without a check; resetContext() is the way to have none.
void Workspace::setContext(Context* pContext)
{
    if (mContext && mContext != pContext)
    {
        mContext->setHolder(nullptr);
    }
    mContext = pContext;
    pContext->setHolder(this);
    pContext->resize(mathbase::Vector2f(0.0f, 0.0f));
    mContextFirst = true;
}

void Workspace::resetContext()
{
    if (mContext)
    {
        mContext->setHolder(nullptr);
    }
    mContext = nullptr;
}

// Drops the pointer without calling the popup, and ignores any popup other than the current one.
void Workspace::forgetContext(Context* pContext)
{
    if (mContext == pContext)
    {
        mContext = nullptr;
    }
}

void Workspace::loadStyle(xml::XmlParser* pStyle)
{
    // Takes ownership of the sheet and releases the previous one.
    mStyleTag.reset(pStyle);
}

void Workspace::draw()
{
    if (!mVisible || !mRender.hasDisplay())
    {
        return;
    }
    Control::draw(everything, everything, everything);
    if (mContext)
    {
        const display::WindowMode& mode = mDisplay->getWindowMode();
        // The clip area is widened again so that a limit set while drawing the tree does not cut
        // off the popup.
        mRender.setClipArea(everything);
        mContext->draw(mContext->getArea(), everything, Area(0.0f, 0.0f, float(mode.width), float(mode.height)));
    }
}

void Workspace::setDisplay(display::DisplayGL* pDisplay)
{
    mDisplay = pDisplay;
}
}
}
