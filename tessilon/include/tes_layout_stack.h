#ifndef TES_LAYOUT_STACK_H
#define TES_LAYOUT_STACK_H

#include "tes_control.h"
#include "tes_direction.h"

namespace kestrune
{
namespace tessilon
{
// Stacks its children end to end, each keeping its own extent. Resizing the stack does not
// restack it; adding, deleting, a direction change or recalculate does.
class LayoutStack : public Control
{
public:
    LayoutStack();

    Control* clone() override;
    void load(xml::IteratorConst& pElement) override;
    void addControl(Control* pControl, int32 pIndex) override;
    void deleteControl(uint32 pIndex) override;
    void draw(Area pLocal, Area pParent, Area pClip) override;
    virtual void setVertical();
    virtual void setHorisontal();
    // With pReverse the most recently added child comes first.
    virtual void recalculate(bool pReverse);

protected:
    int mDirection;
};
}
}

#endif
