#ifndef TES_SCROLLBARS_H
#define TES_SCROLLBARS_H

#include "mb_vector2.h"
#include "tes_control.h"

namespace kestrune
{
namespace tessilon
{
// The content area of a scroll container; its scroll offset moves its children.
class ScrollbarsFrame : public Control
{
public:
    ScrollbarsFrame();

    Control* clone() override;
};

// A scroll container: a content frame with a vertical bar at the right, a horizontal bar at
// the bottom and a corner square that resizes the window the container sits in. The bars keep
// to the right and bottom edges of the part of the container its ancestors leave visible, and
// the content frame ends at them. Bars are dragged, paged by clicks beside the handle and
// driven by the wheel (Ctrl for the horizontal bar).
class Scrollbars : public Control
{
public:
    Scrollbars();

    Control* clone() override;
    void load(xml::IteratorConst& pTag) override;
    using Control::setArea;
    void setArea() override;
    void addControl(Control* pControl, int32 pIndex) override;
    void deleteControl(uint32 pIndex) override;
    // Empties the content frame; the frame itself stays.
    void deleteControls() override;
    bool acceptEvents(Event& pEvent) override;
    int handleEvent(Event& pEvent) override;
    void draw(Area pLocal, Area pParent, Area pClip) override;
    // Clamps the positions, places the handles and sets the content offset; a changed offset
    // lays the content out again.
    virtual void buildScrollbars();

    ScrollbarsFrame* getFrame() const { return mFrame; }
    mathbase::Vector2f getScrollPosition() const { return mScrollPosition; }
    void setScrollPosition(const mathbase::Vector2f& pPosition) { mScrollPosition = pPosition; }
    // How far each handle can move along its track.
    float travelX() const;
    float travelY() const;
    const Area& getVerticalArea() const { return mVerticalArea; }
    const Area& getHorisontalArea() const { return mHorisontalArea; }
    const Area& getFillerArea() const { return mFillerArea; }
    const Area& getVerticalBarArea() const { return mVerticalBarArea; }
    const Area& getHorisontalBarArea() const { return mHorisontalBarArea; }
    bool isDragged() const { return mVerticalDown || mHorisontalDown || mResize; }

private:
    // The container's rectangle clipped by every ancestor's, in the container's coordinates.
    Area shownArea();
    // Handle pixels per content pixel; with no content the whole travel.
    mathbase::Vector2f scale();
    void press(const mathbase::Vector2f& pLocal, const Event& pEvent);
    bool wheel(const Event& pEvent);
    void move(const mathbase::Vector2f& pLocal, const Event& pEvent);
    void resizeWindow(const Event& pEvent);
    void drawBar(const Area& pTrack, const Area& pHandle, bool pDragged, bool pHighlight, int pDirection,
                 const mathbase::Vector2f& pOrigin);

    bool mVertical;
    bool mHorisontal;
    mathbase::Vector2f mScrollPosition;
    float mBarWidth;
    float mBarLength;
    bool mVerticalDown;
    bool mHorisontalDown;
    bool mResize;
    mathbase::Vector2f mResizePercent;
    Area mVerticalArea;
    Area mHorisontalArea;
    Area mFillerArea;
    Area mVerticalBarArea;
    Area mHorisontalBarArea;
    ScrollbarsFrame* mFrame;
    mathbase::Vector2f mMousePos;
    mathbase::Vector2f mOldAreaMax;
    bool mVerticalBarHighlight;
    bool mHorisontalBarHighlight;
};
}
}

#endif
