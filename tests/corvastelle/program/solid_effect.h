#ifndef SOLID_EFFECT_H
#define SOLID_EFFECT_H

#include "corv_effect.h"

// Fills the window with a red that encodes the effect-local time (255 at 1 s and later), so a
// dumped frame tells the time it was drawn at.
class SolidEffect : public kestrune::corvastelle::Effect
{
public:
    using kestrune::corvastelle::Effect::draw;
    void setup() override;
    void draw(float pTimer, float pDelta, float pPercent) override;
};

#endif
