/*
 * Times the XML parser in both directions on a generated effect script. The script is first built
 * as a tree and written to text; one benchmark parses that text repeatedly, the other parses it
 * once and then writes the tree repeatedly. Both report throughput from the real text length, as
 * the requested size is only a target.
 */
#include "xml_parser.h"

#include <benchmark/benchmark.h>

#include <string>

using kestrune::xml::Iterator;
using kestrune::xml::XmlParser;
using kestrune::xml::XmlTag;

namespace
{
// An effect script of roughly targetBytes: option, time, then plugins of 100 keys each.
void buildScript(XmlParser& parser, size_t targetBytes)
{
    Iterator root = parser.createIterator("");
    root.setRoot(XmlTag("effect"));
    XmlTag option("option");
    option.setValue("inactive", 0);
    option.setValue("locked", 0);
    root.addChild(option);
    XmlTag time("time");
    time.setValue("start", 12.5);
    time.setValue("end", 97.25);
    root.addChild(time);
    const size_t bytesPerKey = 50;
    const int keysPerPlugin = 100;
    // Estimates 5000 bytes per plugin: a target of 1048576 gives 209 + 1 = 210 plugins. The added
    // one makes up for the rounding down and guarantees a plugin even for tiny targets.
    int plugins = static_cast<int>(targetBytes / (bytesPerKey * keysPerPlugin)) + 1;
    for (int p = 0; p < plugins; ++p)
    {
        XmlTag plugin("plugin");
        plugin.setValue("type", std::string(p % 2 ? "spline" : "color"));
        plugin.setValue("name", "track" + std::to_string(p));
        // The keys must go through the iterator returned here; adding them through root would make
        // them siblings of the plugin.
        Iterator keys = root.addChild(plugin);
        for (int k = 0; k < keysPerPlugin; ++k)
        {
            XmlTag key("key");
            // Key times run from 0 to 0.99, never reaching 1, while r climbs to 0.099 and b falls
            // to 0.901.
            key.setValue("time", k / double(keysPerPlugin));
            key.setValue("r", 0.001 * k);
            key.setValue("g", 0.5);
            key.setValue("b", 1.0 - 0.001 * k);
            keys.addChild(key);
        }
    }
}

std::string scriptText(size_t targetBytes)
{
    XmlParser parser;
    buildScript(parser, targetBytes);
    std::string text;
    parser.write(text, "\t");
    return text;
}

void BM_Parse(benchmark::State& state)
{
    const std::string text = scriptText(static_cast<size_t>(state.range(0)));
    for (auto _ : state)
    {
        // A new parser for each pass means its construction and destruction are timed too, and no
        // tree carries over.
        XmlParser parser;
        parser.parse(text);
        benchmark::DoNotOptimize(parser);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_Write(benchmark::State& state)
{
    XmlParser parser;
    // Generating and parsing the script happens before the loop, so neither counts towards the
    // write time.
    parser.parse(scriptText(static_cast<size_t>(state.range(0))));
    std::string text;
    for (auto _ : state)
    {
        parser.write(text, "\t");
        benchmark::DoNotOptimize(text);
    }
    // Takes the length left by the last write as the size of every iteration.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}
}

BENCHMARK(BM_Parse)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
