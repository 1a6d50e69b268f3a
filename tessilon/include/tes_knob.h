#ifndef TES_KNOB_H
#define TES_KNOB_H

#include "mb_vector2.h"
#include "tes_control.h"
#include "tes_typedef.h"

namespace kestrune
{
namespace tessilon
{
// A rotary control for a value from 0 to 1, shown as a pointer over ten ticks and turned by
// dragging or with the wheel.
class Knob : public Control
{
public:
    Knob();

    Control* clone() override;
    void load(xml::IteratorConst& pTag) override;
    bool acceptEvents(Event& pEvent) override;
    int handleEvent(Event& pEvent) override;
    void draw(Area pLocal, Area pParent, Area pClip) override;

    float getValue(bool pAbsolute);
    void setValue(float pValue, bool pAbsolute);
    bool isDragged() const { return mClicked; }

    // The pointer's angle for value pValue: 0 points down-left, 0.5 up, 1 down-right.
    static float angle(float pValue);
    // The point at pRadius from pCentre in the direction of pAngle (y down).
    static mathbase::Vector2f polar(const mathbase::Vector2f& pCentre, float pAngle, float pRadius);

private:
    float now();
    void drawTicks(const mathbase::Vector2f& pCentre, float pRadius);
    void drawPointer(const mathbase::Vector2f& pCentre, float pRadius);

    Interval mValue;
    bool mClicked;
};
}
}

#endif
