#ifndef CLEAR_H
#define CLEAR_H

#include "common.h"
#include "corv_plugin_color.h"

// Opens each frame's drawing: binds the shared full-size target and clears its colour (to the
// track "color", alpha 1) and depth. The target stays bound for the effects after it.
class Clear : public CommonEffect
{
public:
    Clear();

    using kestrune::corvastelle::Effect::draw;
    void setup() override;
    void draw(float pTimer, float pDelta, float pPercent) override;

    kestrune::corvastelle::Color mColor;
};

#endif
