/*
 * Builds small float curves for the spline tests from (time, value) pairs. The mode and tangent
 * choice go to the constructor, then extrapolation is set and the keys are added. The curve is
 * returned by value, so callers share no state.
 */
#ifndef MB_SPLINE_TEST_HELPERS_H
#define MB_SPLINE_TEST_HELPERS_H

#include "mb_splinebase.h"

#include <initializer_list>
#include <utility>

namespace kestrune
{
namespace mathbase
{
namespace test
{
typedef SplineBaseKey<float> Key;

// A curve with (time, value) keys added in the given order, tangents 0.
inline Spline makeCurve(Spline::InterpolationMode mode, std::initializer_list<std::pair<float, float>> keys,
                        Spline::ExtrapolationMode before = Spline::EXT_CONSTANT,
                        Spline::ExtrapolationMode after = Spline::EXT_CONSTANT, bool autoTangents = true)
{
    Spline curve(mode, autoTangents);
    curve.setExtrapolationBefore(before);
    curve.setExtrapolationAfter(after);
    for (const auto& key : keys)
        curve.addKey(Key(key.first, key.second));
    return curve;
}
}
}
}

#endif
