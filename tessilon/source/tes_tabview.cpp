/*
 * Shows a row of tab headers above a set of pages and switches to the page whose header is
 * pressed. TabView stacks a TabCaption strip over a TabFrame container and forwards added and
 * deleted controls to that container, so the pages are the container's children. The strip keeps
 * only a pointer to the container and looks pages up by index when it needs them. Mouse moves
 * choose the highlighted index, and a press makes it the pushed one through showPage(), which
 * swaps visibility and focus. Hit testing and drawing both take header positions from tabSpans(),
 * so they agree.
 */
#include "tes_tabview.h"

#include "dis_font.h"
#include "tes_render.h"
#include "xml_tag.h"

namespace kestrune
{
namespace tessilon
{
using mathbase::Vector2f;
using mathbase::Vector4f;

TabFrame::TabFrame()
{
    mType = mId = "tabframe";
    mStyle.mBack.mColor1 = Vector4f(1.0f, 0.0f, 0.0f, 1.0f);
    mStyle.mBack.mColor2 = Vector4f(0.1f, 0.0f, 0.0f, 1.0f);
    mStyle.mText.mColor1 = Vector4f(0.5f, 0.5f, 0.5f, 1.0f);
    mStyle.mText.mHighlight1 = Vector4f(1.0f, 1.0f, 1.0f, 1.0f);
    mStyle.mCaption.mColor1 = Vector4f(0.0f, 0.0f, 0.0f, 0.9f);
    mStyle.mCaption.mColor2 = Vector4f(0.2f, 0.2f, 0.2f, 0.9f);
    mStyle.mCaption.mHighlight1 = Vector4f(0.4f, 0.4f, 0.4f, 1.0f);
    mStyle.mCaption.mHighlight2 = Vector4f(0.5f, 0.5f, 0.5f, 1.0f);
}

Control* TabFrame::clone()
{
    return new TabFrame();
}

void TabFrame::load(xml::IteratorConst& pTag)
{
    Control::load(pTag);
    setMaximized(true);
    // A frame loaded as a page starts hidden. TabView::load() reveals the first page and
    // showPage() the later choices, so pages sharing the container do not appear together.
    setVisible(false);
    mCaption = pTag->getValue("caption");
}

void TabFrame::setVisible(bool pVisible)
{
    mVisible = pVisible;
}

TabCaption::TabCaption() : mTabFrame(nullptr), mPushedIndex(0), mHighlightIndex(0)
{
    mType = mId = mCaption = "tabcaption";
    mStyle.mBack.mBorder1 = Vector4f(0.0f, 0.0f, 0.0f, 1.0f);
    mStyle.mBack.mPushed1 = mStyle.mBack.mPushed2 = Vector4f(0.5f, 0.5f, 0.5f, 1.0f);
    mStyle.mBack.mHighlight1 = mStyle.mBack.mHighlight2 = Vector4f(0.2f, 0.2f, 0.2f, 1.0f);
    mStyle.mText.mColor1 = mStyle.mText.mHighlight1 = Vector4f(1.0f, 1.0f, 1.0f, 1.0f);
}

Control* TabCaption::clone()
{
    return new TabCaption();
}

void TabCaption::load(xml::IteratorConst& pTag)
{
    loadStyle(pTag);
}

void TabCaption::setTabFrame(Frame* pTabFrame)
{
    mTabFrame = pTabFrame;
}

float TabCaption::measure(const std::string& pText)
{
    return getRender().getTextLength(pText);
}

Control* TabCaption::page(uint32 pIndex)
{
    // Null stands for a missing container as well as for an index past the last page; tabSpans()
    // relies on this to end its loop.
    return mTabFrame ? mTabFrame->getOrder(pIndex) : nullptr;
}

// Lays the headers side by side from x = 0, relative to the strip's left edge. Each is as wide as
// its caption plus 10 of padding: captions measuring 30 and 50 give the spans 0 to 40 and 40 to
// 100.
std::vector<TabCaption::Span> TabCaption::tabSpans()
{
    std::vector<Span> spans;
    float x = 0.0f;
    for (uint32 i = 0; Control* tab = page(i); ++i)
    {
        const float width = measure(tab->getCaption()) + 10.0f;
        spans.push_back(Span{x, x + width});
        x += width;
    }
    return spans;
}

void TabCaption::showPage(uint32 pIndex)
{
    Control* shown = page(mPushedIndex);
    Control* next = page(pIndex);
    // A strip without a container, or an index whose page was deleted, has nothing to switch.
    if (next == nullptr)
    {
        return;
    }
    if (shown)
    {
        // Hiding comes before showing, so a request for the page already on display leaves it
        // visible.
        shown->setVisible(false);
    }
    mPushedIndex = pIndex;
    next->setVisible(true);
    mTabFrame->setFocus(next);
}

int TabCaption::handleEvent(Event& pEvent)
{
    const int result = Control::handleEvent(pEvent);
    if (pEvent.type == "reset")
    {
        mHighlightIndex = mPushedIndex;
    }
    else if (pEvent.type == "mousemove")
    {
        // Falling back to the pushed index means that a pointer over no header highlights nothing,
        // and a press there is ignored.
        mHighlightIndex = mPushedIndex;
        const std::vector<Span> spans = tabSpans();
        for (size_t i = 0; i < spans.size(); ++i)
        {
            // Both comparisons are strict, so a pointer exactly on the edge shared by two headers
            // hits neither.
            if (spans[i].from < pEvent.mousePos.x && pEvent.mousePos.x < spans[i].to)
            {
                mHighlightIndex = uint32(i);
            }
        }
    }
    else if (pEvent.type == "mousedown" && mHighlightIndex != mPushedIndex)
    {
        // The press is not hit-tested itself; it opens the header that the last mouse move
        // highlighted.
        showPage(mHighlightIndex);
    }
    return result;
}

void TabCaption::draw(Area pLocal, Area, Area)
{
    Render& render = getRender();
    render.setColor(mStyle.mBack.mColor1, mStyle.mBack.mColor2);
    render.drawBox(pLocal, 0);
    const std::vector<Span> spans = tabSpans();
    const float middle = (pLocal.mMin.y + pLocal.mMax.y) * 0.5f;
    for (uint32 i = 0; i < spans.size(); ++i)
    {
        // Spans are relative to the strip, so its left edge is added for drawing, while
        // handleEvent() compares them with the mouse position as they are.
        const Area box(pLocal.mMin.x + spans[i].from, pLocal.mMin.y, pLocal.mMin.x + spans[i].to, pLocal.mMax.y);
        const bool pushed = i == mPushedIndex;
        const bool highlighted = !pushed && i == mHighlightIndex;
        if (pushed)
        {
            render.setColor(mStyle.mBack.mPushed1, mStyle.mBack.mPushed2);
        }
        else if (highlighted)
        {
            render.setColor(mStyle.mBack.mHighlight1, mStyle.mBack.mHighlight2);
        }
        else
        {
            render.setColor(mStyle.mBack.mInactive1, mStyle.mBack.mInactive2);
        }
        render.drawBox(box, 0);
        render.setColor(mStyle.mBack.mBorder1, flatColor);
        render.drawBorder(box);
        const Vector4f& text = pushed ? mStyle.mText.mPushed1
                               : highlighted ? mStyle.mText.mHighlight1
                                             : mStyle.mText.mInactive1;
        render.setColor(text, flatColor);
        render.setAlign(display::Font::ALIGN_CENTER);
        render.drawText(page(i)->getCaption(), Vector2f((box.mMin.x + box.mMax.x) * 0.5f, middle));
    }
}

TabView::TabView() : mTabCaption(new TabCaption()), mTabFrame(new TabFrame())
{
    mType = mId = mCaption = "tabview";
    // The base class version is named on purpose: TabView::addControl() would put the strip and
    // the container into the container itself.
    Flow::addControl(mTabCaption, -1);
    setSize(mTabCaption, 20.0f);
    Flow::addControl(mTabFrame, -1);
    setPercent(mTabFrame, 100.0f);
    mTabCaption->setTabFrame(mTabFrame);
}

Control* TabView::clone()
{
    return new TabView();
}

void TabView::load(xml::IteratorConst& pTag)
{
    Control::load(pTag);
    mTabCaption->loadStyle(pTag);
    mTabFrame->loadStyle(pTag);
    mTabFrame->setVisible(true);
    // The pages must already be in the container for the first one to be found, so this follows
    // Control::load(). An empty container reveals nothing.
    if (Control* first = mTabFrame->getOrder(0))
    {
        first->setVisible(true);
    }
    mTabCaption->setTabFrame(mTabFrame);
}

void TabView::addControl(Control* pControl, int32 pIndex)
{
    mTabFrame->addControl(pControl, pIndex);
}

void TabView::deleteControl(uint32 pIndex)
{
    mTabFrame->deleteControl(pIndex);
}

void TabView::deleteControls()
{
    mTabFrame->deleteControls();
}
}
}
