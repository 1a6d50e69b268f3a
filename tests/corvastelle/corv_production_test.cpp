#include <gtest/gtest.h>

#include "am.h"
#include "corv_effectscript.h"
#include "corv_settingsfile.h"

using kestrune::corvastelle::ScriptState;
using kestrune::corvastelle::ScriptStatus;

namespace
{
const std::string kWorkingDirectory = std::string(KST_SOURCE_DIR) + "/data/";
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
        ScriptState state;
        const std::string name = kestrune::corvastelle::scriptFilename(effect.first, effect.second);
        EXPECT_EQ(kestrune::corvastelle::readEffectScript(archive, name, state, {}), ScriptStatus::Loaded) << name;
        EXPECT_LT(state.start, state.end) << name;
    }
}
