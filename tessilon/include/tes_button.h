#ifndef TES_BUTTON_H
#define TES_BUTTON_H

#include "tes_control.h"

namespace kestrune
{
namespace tessilon
{
// A captioned push button, or a toggle button that stays down until it is clicked again.
class Button : public Control
{
public:
    Button();

    Control* clone() override;
    void load(xml::IteratorConst& pTag) override;
    bool acceptEvents(Event& pEvent) override;
    int handleEvent(Event& pEvent) override;
    void draw(Area pLocal, Area pParent, Area pClip) override;
    virtual void setToggleMode(bool pOn);
    virtual bool getToggled();

    bool isPressed() const { return mToggleState || (mClicked && mMouseOver); }
    // The face inside the visible part pClip, or an empty box when no face fits.
    Area faceArea(const Area& pClip) const;

private:
    bool mClicked;
    bool mToggleState;
    bool mToggle;
};
}
}

#endif
