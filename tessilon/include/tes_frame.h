#ifndef TES_FRAME_H
#define TES_FRAME_H

#include "tes_control.h"

namespace kestrune
{
namespace tessilon
{
// Paints a gradient box with a border behind its children.
class Frame : public Control
{
public:
    Frame();

    Control* clone() override;
    void draw(Area pLocal, Area pParent, Area pClip) override;
};
}
}

#endif
