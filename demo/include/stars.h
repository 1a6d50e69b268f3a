#ifndef STARS_H
#define STARS_H

#include "colorvertices.h"
#include "common.h"
#include "corv_plugin_spline.h"
#include "dis_obsolete.h"
#include "effect_seed.h"
#include "mb_vector3.h"
#include "star.h"

#include <vector>

// A fixed sky of grey points on a huge upper hemisphere, seen through the shared camera and
// added onto the shared target; its brightness follows the track "not fast enough".
class Stars : public CommonEffect
{
public:
    // mSize is unused.
    using Star = ::Star;

    static constexpr int kStarCount = 10000;
    static constexpr float kRadius = 50000.0f;

    Stars();

    using kestrune::corvastelle::Effect::draw;
    // Builds the sky anew.
    void setup() override;
    void draw(float pTimer, float pDelta, float pPercent) override;

    EffectSeed mSeed;
    // Empty until setup.
    std::vector<Star> mStar;
    kestrune::display::DisplayObsolete ds;
    kestrune::corvastelle::Spline mNotFastEnough;

private:
    // The frame's stars, drawn in one call.
    std::vector<ColorVertex> mPoints;
};

#endif
