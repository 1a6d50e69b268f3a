#ifndef MB_RANDOMGEN_H
#define MB_RANDOMGEN_H

#include "kst_system.h"

namespace kestrune
{
namespace mathbase
{
// Linear congruential generator modulo 2^32: x = x * MULTIPLIER + INCREMENT.
template <uint32 MULTIPLIER, uint32 INCREMENT> class RandomGen_LCG
{
public:
    uint32 mX;

    explicit RandomGen_LCG(uint32 seed) : mX(0) { setSeed(seed); }

    // The first two steps after the seed are dropped.
    void setSeed(uint32 seed)
    {
        mX = seed;
        nextLong();
        nextLong();
    }
    uint32 nextLong()
    {
        mX = mX * MULTIPLIER + INCREMENT;
        return mX;
    }
    static uint32 getMaxLong() { return 0xffffffffu; }
    // In [0, 1]; the largest states round to 1.0.
    float nextFloat() { return static_cast<float>(nextDouble()); }
    double nextDouble() { return static_cast<double>(nextLong()) * 2.3283064365386963e-10; }
};
}
}

#endif
