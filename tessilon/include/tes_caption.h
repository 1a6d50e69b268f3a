#ifndef TES_CAPTION_H
#define TES_CAPTION_H

#include "mb_vector2.h"
#include "tes_control.h"

namespace kestrune
{
namespace tessilon
{
// A title bar: dragging it moves its parent, a double click maximizes or restores the parent.
// The text it shows is the control's caption.
class Caption : public Control
{
public:
    Caption();

    Control* clone() override;
    bool acceptEvents(Event& pEvent) override;
    int handleEvent(Event& pEvent) override;
    void draw(Area pLocal, Area pParent, Area pClip) override;

    bool isDragged() const { return mClicked; }

private:
    void toggleParentMaximized();
    void dragParent(const mathbase::Vector2f& pPointer);

    bool mClicked;
    // Where the bar was grabbed, in its own frame.
    mathbase::Vector2f mClickedPos;
};
}
}

#endif
