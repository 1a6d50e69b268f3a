#include "mb_random.h"
#include "mb_splinebase.h"

#include <benchmark/benchmark.h>

#include <vector>

using kestrune::mathbase::Random;
using kestrune::mathbase::Spline;
using kestrune::mathbase::SplineBaseKey;

namespace
{
// A smooth curve with one key per time unit and values that wander. Every addKey recomputes the
// whole curve, so building is quadratic: the sizes stay at 10,000 keys.
Spline makeCurve(int keyCount)
{
    Spline curve(Spline::SMOOTH, true);
    Random random(1);
    for (int i = 0; i < keyCount; ++i)
        curve.addKey(SplineBaseKey<float>(static_cast<float>(i), random.uniform(-1.0f, 1.0f)));
    return curve;
}

// Frames a sixtieth of a time unit apart, as playback at 60 fps over keys one second apart; the
// time wraps to the start after the last key.
void playbackOrder(benchmark::State& state)
{
    const Spline curve = makeCurve(static_cast<int>(state.range(0)));
    const float end = curve.getMaxTime();
    float t = 0.0f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(curve.evaluate(t));
        t += 1.0f / 60.0f;
        if (t > end)
            t = 0.0f;
    }
}

// Times drawn uniformly over the keyed stretch, so the cached interval rarely helps.
void randomOrder(benchmark::State& state)
{
    const int keyCount = static_cast<int>(state.range(0));
    const Spline curve = makeCurve(keyCount);
    std::vector<float> times(4096);
    Random random(2);
    for (float& time : times)
        time = random.uniform(0.0f, curve.getMaxTime());
    size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(curve.evaluate(times[next]));
        next = (next + 1) & (times.size() - 1);
    }
    state.SetComplexityN(keyCount);
}
}

BENCHMARK(playbackOrder)->Arg(10)->Arg(1000)->Arg(10000);
BENCHMARK(randomOrder)->RangeMultiplier(10)->Range(10, 10000)->Complexity(benchmark::oLogN);
