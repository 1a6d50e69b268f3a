#ifndef MB_RANDOM_H
#define MB_RANDOM_H

#include "mb_randomgen.h"
#include "mb_vector3.h"

#include <cmath>

namespace kestrune
{
namespace mathbase
{
// Samplers over a generator; the system seeds every one with clock().
template <typename GENERATOR> class RandomBase
{
public:
    GENERATOR mGen;

    explicit RandomBase(uint32 seed) : mGen(seed) {}

    void setSeed(uint32 seed) { mGen.setSeed(seed); }

    float uniform(float a, float b) { return mGen.nextFloat() * (b - a) + a; }

    // A unit vector uniformly distributed over the sphere.
    Vector3f randomOnSphere()
    {
        const float phi = 6.2831853f * uniform(0.0f, 1.0f);
        const float z = 2.0f * uniform(0.0f, 1.0f) - 1.0f;
        const float r = std::sqrt(1.0f - z * z);
        return Vector3f(r * std::cos(phi), r * std::sin(phi), z);
    }
    // A point uniformly distributed inside the ball of the given radius.
    Vector3f randomInSphere(float radius)
    {
        Vector3f p;
        do
        {
            p = Vector3f(uniform(-1.0f, 1.0f), uniform(-1.0f, 1.0f), uniform(-1.0f, 1.0f));
        } while (p.length2() > 1.0f);
        return p * radius;
    }
    // A unit vector on the side of the sphere that normal points to.
    Vector3f randomHemisphere(const Vector3f& normal)
    {
        const Vector3f v = randomOnSphere();
        return v.dot(normal) < 0.0f ? -v : v;
    }
};

typedef RandomBase<RandomGen_LCG<69069u, 5u>> RandomLQ;
typedef RandomLQ Random;
}
}

#endif
