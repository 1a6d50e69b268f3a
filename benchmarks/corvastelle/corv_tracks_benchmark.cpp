/*
 * Measures what one frame costs for a colour, a spline and a trigger track. Each benchmark builds
 * a small script as text, parses it and loads the track before the timed loop, so only update and
 * get are measured. The benchmark argument is the number of keys in the script.
 */
#include "corv_plugin_color.h"
#include "corv_plugin_spline.h"
#include "corv_plugin_trigger.h"
#include "xml_parser.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// One effect-script element with pKeys keys spread over the span.
std::string keysElement(int pKeys, const char* pValues)
{
    // Needs at least two keys, since the spacing divides by pKeys - 1. Times run from 0 to 1
    // inclusive: 3 keys land on 0, 0.5 and 1. The action element is written whatever the track
    // type.
    std::string text = "<effect><plugin name=\"track\">";
    for (int i = 0; i < pKeys; ++i)
        text += "<key time=\"" + std::to_string(i / double(pKeys - 1)) + "\" " + pValues + "/>";
    return text + "<action start=\"0.5\" delay=\"0.25\" repeat=\"400\"/></plugin></effect>";
}

void load(kestrune::corvastelle::PluginBase& pTrack, const std::string& pScript)
{
    kestrune::xml::XmlParser document;
    document.parse(pScript);
    kestrune::xml::IteratorConst plugin = document.createIterator("plugin");
    ++plugin;
    pTrack.load(plugin);
}

// A frame's read of a track: effect time advancing at 60 frames a second over a 10-second effect.
template <typename Track> void readEachFrame(benchmark::State& pState, const char* pValues)
{
    Track track;
    load(track, keysElement(static_cast<int>(pState.range(0)), pValues));
    float t = 0.0f;
    for (auto _ : pState)
    {
        track.update(t);
        // Keeps the compiler from discarding the otherwise unused result.
        benchmark::DoNotOptimize(track.get(t));
        // The time may pass 10 by less than one step before it returns to 0.
        t = t < 10.0f ? t + 1.0f / 60.0f : 0.0f;
    }
}

void colourTrack(benchmark::State& pState)
{
    readEachFrame<kestrune::corvastelle::Color>(pState, "r=\"0.5\" g=\"0.25\" b=\"1\"");
}
void curveTrack(benchmark::State& pState)
{
    readEachFrame<kestrune::corvastelle::Spline>(pState, "value=\"0.5\"");
}
void triggerTrack(benchmark::State& pState)
{
    // These keys carry a time and no value attributes.
    readEachFrame<kestrune::corvastelle::Trigger>(pState, "");
}
}

BENCHMARK(colourTrack)->Arg(2)->Arg(16)->Arg(256);
BENCHMARK(curveTrack)->Arg(2)->Arg(16)->Arg(256);
BENCHMARK(triggerTrack)->Arg(2);
