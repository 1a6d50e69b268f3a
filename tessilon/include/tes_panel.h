#ifndef TES_PANEL_H
#define TES_PANEL_H

#include <vector>

#include "mb_vector2.h"
#include "tes_control.h"

namespace kestrune
{
namespace tessilon
{
// The inner area of a panel; every child added to the panel lands here.
class PanelFrame : public Control
{
public:
    PanelFrame();

    Control* clone() override;
    void draw(Area pLocal, Area pParent, Area pClip) override;
};

// A group box: the caption set into the top edge of a frame line around an inner frame.
class Panel : public Control
{
public:
    Panel();

    Control* clone() override;
    void load(xml::IteratorConst& pElement) override;
    using Control::setArea;
    void setArea() override;
    void addControl(Control* pControl, int32 pIndex) override;
    void deleteControl(uint32 pIndex) override;
    // Empties the inner frame; the frame itself stays.
    void deleteControls() override;
    void draw(Area pLocal, Area pParent, Area pClip) override;

    PanelFrame* getFrame() const { return mFrame; }
    // The frame line's points for a caption pTextLength wide, starting and ending at the gap.
    static std::vector<mathbase::Vector2f> frameLine(const Area& pLocal, float pTextTop, float pTextLength);

private:
    PanelFrame* mFrame;
};
}
}

#endif
