#ifndef TES_WORKSPACE_H
#define TES_WORKSPACE_H

#include <memory>
#include <string>

#include "tes_control.h"
#include "tes_render.h"

namespace kestrune
{
namespace xml
{
class XmlParser;
}

namespace tessilon
{
// The top of the tree: answers the requests that climb the parent chain (display, style
// document, renderer) and holds the one open popup, which sees every event first and is drawn
// over the tree.
class Workspace : public Control
{
public:
    Workspace();
    ~Workspace() override;

    Control* clone() override;
    // The control element, then the font it names ("fonthelvete2.png" by default).
    void load(xml::IteratorConst& pElement) override;
    xml::IteratorConst getStyle(const std::string& pName) override;
    display::DisplayGL* getDisplay() override;
    int handleEvent(Event& pEvent) override;
    Render& getRender() override;
    // Replaces any open popup without telling it.
    void setContext(Context* pContext) override;
    void resetContext() override;
    using Control::loadStyle;
    // Takes ownership of the style document, releasing the one held before.
    virtual void loadStyle(xml::XmlParser* pStyle);
    using Control::draw;
    virtual void draw();

    void setDisplay(display::DisplayGL* pDisplay);
    Context* getContext() const { return mContext; }
    void setCopyString(const std::string& pText) { mCopyString = pText; }
    const std::string& getCopyString() const { return mCopyString; }

    // Called by a popup that is destroyed while open.
    void forgetContext(Context* pContext);

private:
    display::DisplayGL* mDisplay;
    Render mRender;
    Context* mContext;
    // The popup has not yet seen the release that ends the click which opened it.
    bool mContextFirst;
    std::string mCopyString;
    std::unique_ptr<xml::XmlParser> mStyleTag;
};
}
}

#endif
