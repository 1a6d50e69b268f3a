#ifndef CORV_QUIET_EFFECT_H
#define CORV_QUIET_EFFECT_H

#include "corv_effect.h"

namespace kestrune
{
namespace test
{
// An effect that sets up and draws nothing, for tests of what every effect shares.
class QuietEffect : public corvastelle::Effect
{
public:
    using corvastelle::Effect::draw;
    void setup() override {}
    void draw(float, float, float) override {}
};
}
}

#endif
