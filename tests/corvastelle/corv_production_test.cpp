/*
 * Checks the data the production ships with: its settings, its line-up of effects and the curves
 * inside its scripts, read from the source tree's data folder without starting the program or
 * writing anything. The first two tests go through an archive manager opened on that folder. The
 * last two share one walk over the script files, which loads each spline or color track and hands
 * its curves to a callback that judges them.
 */
#include <gtest/gtest.h>

#include "am.h"
#include "corv_effectscript.h"
#include "corv_plugin_color.h"
#include "corv_plugin_spline.h"
#include "corv_settingsfile.h"
#include "xml_parser.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using kestrune::corvastelle::ScriptState;
using kestrune::corvastelle::ScriptStatus;

namespace
{
// The closing slash is needed: folder and archive names are appended to it directly.
const std::string kWorkingDirectory = std::string(KST_SOURCE_DIR) + "/data/";

// How far the curve strays outside the range of its key values, sampled densely over its keys
// and the effect's span.
float overshoot(const kestrune::mathbase::Spline& pCurve)
{
    if (!pCurve.hasKeys())
        return 0.0f;
    // The sampled stretch covers at least 0 to 1 and widens for keys outside it: keys at 0.2 and
    // 1.5 give 0 to 1.5.
    const float first = std::min(0.0f, pCurve.getMinTime());
    const float last = std::max(1.0f, pCurve.getMaxTime());
    const int samples = 20000;
    float worst = 0.0f;
    for (int i = 0; i <= samples; ++i)
    {
        const float value = pCurve.evaluate(first + (last - first) * float(i) / float(samples));
        // Starting from 0, a curve that stays inside its keys' range scores 0. With keys from 0 to
        // 2, a value of 2.3 counts 0.3 and one of -0.1 counts 0.1, so 0.3 is returned.
        worst = std::max({worst, value - pCurve.getMaxValue(), pCurve.getMinValue() - value});
    }
    return worst;
}

void expectWithinAQuarterOfItsKeys(const kestrune::mathbase::Spline& pCurve, const std::string& pWhere)
{
    const float range = pCurve.getMaxValue() - pCurve.getMinValue();
    // Keys from -0.5 to 1.5 allow 0.5 beyond either end. The small constant leaves room for
    // rounding when all keys share one value and the range is 0.
    EXPECT_LE(overshoot(pCurve), 0.25f * range + 1e-5f) << pWhere << ": keys from " << pCurve.getMinValue()
                                                       << " to " << pCurve.getMaxValue();
}

std::string fileText(const std::filesystem::path& pFile)
{
    // A file that cannot be opened yields an empty string, not an error.
    std::ifstream file(pFile, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
}

TEST(ProductionFiles, SettingsNameAWindowAndAMusicFileInTheArchive)
{
    kestrune::am::ArchiveManager archive;
    archive.addArchive(kWorkingDirectory);
    const auto settings = kestrune::corvastelle::SettingsFile::load(archive);
    ASSERT_TRUE(settings.has_value());
    EXPECT_TRUE(settings->foundDisplay);
    EXPECT_GT(settings->width, 0);
    EXPECT_GT(settings->height, 0);
    EXPECT_TRUE(settings->dumps.empty());
    EXPECT_FALSE(settings->noSound);
    // Fatal on failure, because the next line indexes the first archive.
    ASSERT_EQ(settings->archives.size(), 1u);
    archive.addArchive(kWorkingDirectory + settings->archives[0]);
    EXPECT_FALSE(archive.readFile(settings->musicFilename, 1).isNull());
}

TEST(ProductionFiles, EveryEffectOfTheLineUpHasAScript)
{
    kestrune::am::ArchiveManager archive;
    archive.addArchive(kWorkingDirectory);
    const std::pair<const char*, const char*> lineUp[] = {
        {"common", "Common"},   {"clear", "clear"},           {"stars", "stars"},
        {"lightspeed", "lightspeed"}, {"ascii", "ascii"},     {"volumetric", "volumetric"},
        {"flash", "flash"},     {"plasma", "plasma"},         {"postprocess", "postprocess"},
    };

    for (const auto& effect : lineUp)
    {
        // A new state for each script, so a span read from one cannot satisfy the check on the
        // next.
        ScriptState state;
        const std::string name = kestrune::corvastelle::scriptFilename(effect.first, effect.second);
        EXPECT_EQ(kestrune::corvastelle::readEffectScript(archive, name, state, {}), ScriptStatus::Loaded) << name;
        EXPECT_LT(state.start, state.end) << name;
    }
}

namespace
{
// Every curve of the production's scripts as its track reads it, named by file, track and channel.
void forEachCurve(const std::function<void(const kestrune::mathbase::Spline&, const std::string&)>& pVisit)
{
    // Every entry directly in the folder is parsed, whatever its extension, and in no fixed order.
    for (const auto& entry : std::filesystem::directory_iterator(kWorkingDirectory + "script"))
    {
        kestrune::xml::XmlParser document;
        document.parse(fileText(entry.path()));
        kestrune::xml::IteratorConst plugin = document.createIterator("plugin");
        while (++plugin)
        {
            const std::string where = entry.path().filename().string() + " \"" + plugin->getValue("name") + "\"";
            if (plugin->getValue("type") == "spline")
            {
                kestrune::corvastelle::Spline track;
                track.load(plugin);
                // The curve belongs to the local track, so a visitor that wants to keep it must
                // copy it.
                pVisit(track.getCurve(), where);
            }
            else if (plugin->getValue("type") == "color")
            {
                kestrune::corvastelle::Color track;
                track.load(plugin);
                pVisit(track.getRed(), where + " red");
                pVisit(track.getGreen(), where + " green");
                pVisit(track.getBlue(), where + " blue");
            }
        }
    }
}
}

TEST(ProductionFiles, NoCurveOfAScriptLeavesItsKeysRangeByMoreThanAQuarterOfIt)
{
    // Counted so that a walk that finds no curves fails instead of passing unchecked.
    size_t curves = 0;
    forEachCurve([&curves](const kestrune::mathbase::Spline& pCurve, const std::string& pWhere) {
        expectWithinAQuarterOfItsKeys(pCurve, pWhere);
        ++curves;
    });
    EXPECT_GT(curves, 0u);
}

// The editor recomputes the tangents at every edit: a curve read with others would change shape
// at its first edit.
TEST(ProductionFiles, EveryCurveOfAScriptIsReadWithTheTangentsAnEditGivesIt)
{
    size_t curves = 0;
    forEachCurve([&curves](const kestrune::mathbase::Spline& pCurve, const std::string& pWhere) {
        kestrune::mathbase::Spline edited = pCurve;
        // Works on a copy with the same keys and repeat modes, since the visited curve is const.
        // The modes matter: they decide the outer tangents of the first and last key.
        edited.updateTangents(0, 1, 1);
        for (int i = 0; i < pCurve.getNumKeys(); ++i)
        {
            // Compared exactly, as both sides should come from the same calculation on the same
            // keys.
            EXPECT_EQ(pCurve[i].tangentIN, edited[i].tangentIN) << pWhere << " key " << i;
            EXPECT_EQ(pCurve[i].tangentOUT, edited[i].tangentOUT) << pWhere << " key " << i;
        }
        ++curves;
    });
    EXPECT_GT(curves, 0u);
}
