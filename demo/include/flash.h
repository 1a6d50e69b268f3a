#ifndef FLASH_H
#define FLASH_H

#include "common.h"
#include "corv_plugin_spline.h"
#include "dis_obsolete.h"

// A fade to black over whatever target is bound: a black quad whose alpha is twice the track
// "flash" (0.5 and above is fully black, 0 and below leaves the frame). Leaves blending on
// with factors ONE, ONE.
class Flash : public CommonEffect
{
public:
    Flash();

    using kestrune::corvastelle::Effect::draw;
    void setup() override;
    void draw(float pTimer, float pDelta, float pPercent) override;

    kestrune::corvastelle::Spline mSpline;
    // Identity camera and transform for the whole run.
    kestrune::display::DisplayObsolete ds;
};

#endif
