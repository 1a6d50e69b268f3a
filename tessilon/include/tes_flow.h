#ifndef TES_FLOW_H
#define TES_FLOW_H

#include <map>

#include "tes_control.h"
#include "tes_direction.h"

namespace kestrune
{
namespace tessilon
{
// Divides its rectangle among its children along one axis: fixed sizes in pixels first, then
// percentage shares of what is left.
class Flow : public Control
{
public:
    Flow();

    Control* clone() override;
    void load(xml::IteratorConst& pElement) override;
    using Control::setArea;
    void setArea() override;
    void addControl(Control* pControl, int32 pIndex) override;
    virtual void setDirection(Direction pDirection);

    void setSize(Control* pControl, float pPixels);
    void setPercent(Control* pControl, float pPercent);
    float getSize(Control* pControl);

protected:
    // Above 0 a fixed size in pixels, below 0 minus a percentage share, 0 a zero size.
    std::map<Control*, float> mControlSize;
    int mDirection;
};
}
}

#endif
