#ifndef EFFECT_SEED_H
#define EFFECT_SEED_H

#include "kst_system.h"

#include <ctime>
#include <optional>

// The seed of an effect's random layout: the process clock, so the picture differs from run to
// run, unless a fixed one was given (which makes the picture repeatable).
class EffectSeed
{
public:
    void fix(kestrune::uint32 pSeed) { mFixed = pSeed; }
    kestrune::uint32 get() const { return mFixed ? *mFixed : static_cast<kestrune::uint32>(clock()); }

private:
    std::optional<kestrune::uint32> mFixed;
};

#endif
