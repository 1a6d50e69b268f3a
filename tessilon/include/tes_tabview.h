#ifndef TES_TABVIEW_H
#define TES_TABVIEW_H

#include <vector>

#include "tes_flow.h"
#include "tes_frame.h"

namespace kestrune
{
namespace tessilon
{
// A page of a tab view, and the container of the pages. A page is shown and hidden without
// touching the focus.
class TabFrame : public Frame
{
public:
    TabFrame();

    Control* clone() override;
    void load(xml::IteratorConst& pTag) override;
    void setVisible(bool pVisible) override;
};

// The strip of tabs, one per page of the container in insertion order, each as wide as its
// page's caption plus 10 pixels. Clicking a tab shows its page and hides the shown one.
class TabCaption : public Control
{
public:
    struct Span
    {
        float from;
        float to;
    };

    TabCaption();

    Control* clone() override;
    void load(xml::IteratorConst& pTag) override;
    int handleEvent(Event& pEvent) override;
    void draw(Area pLocal, Area pParent, Area pClip) override;
    virtual void setTabFrame(Frame* pTabFrame);

    // The tabs' horizontal extents from the strip's left edge.
    std::vector<Span> tabSpans();
    uint32 getPushedIndex() const { return mPushedIndex; }
    uint32 getHighlightIndex() const { return mHighlightIndex; }

protected:
    virtual float measure(const std::string& pText);

private:
    Control* page(uint32 pIndex);
    void showPage(uint32 pIndex);

    Frame* mTabFrame;
    uint32 mPushedIndex;
    uint32 mHighlightIndex;
};

// One of several pages at a time under a strip of tabs: a vertical flow of a 20-pixel strip and
// the page container.
class TabView : public Flow
{
public:
    TabView();

    Control* clone() override;
    void load(xml::IteratorConst& pTag) override;
    // Pages go to the container at the position given.
    void addControl(Control* pControl, int32 pIndex) override;
    void deleteControl(uint32 pIndex) override;
    // Removes every page; the strip and the container stay.
    void deleteControls() override;

    TabCaption* getTabCaption() const { return mTabCaption; }
    TabFrame* getTabFrame() const { return mTabFrame; }

private:
    TabCaption* mTabCaption;
    TabFrame* mTabFrame;
};
}
}

#endif
