#include "corv_settingsfile.h"

#include <gtest/gtest.h>

#include "am.h"
#include "corv_workdir.h"
#include "kst_system.h"

using kestrune::corvastelle::Settings;
using kestrune::corvastelle::SettingsFile;
using kestrune::test::WorkDir;

namespace
{
class SettingsFileTest : public testing::Test
{
protected:
    SettingsFileTest() { archive.addArchive(dir.path()); }

    WorkDir dir;
    kestrune::am::ArchiveManager archive;
};
}

TEST_F(SettingsFileTest, NeitherFileIsAnError)
{
    try
    {
        SettingsFile::load(archive);
        FAIL() << "no exception";
    }
    catch (const kestrune::Exception& e)
    {
        EXPECT_STREQ(e.what(), "[Corvastelle] Could not load 'setup.[local.]xml'");
    }
}

TEST_F(SettingsFileTest, TheLocalFileIsPreferred)
{
    dir.write("setup.xml", "<demo><time start=\"1\"/></demo>");
    EXPECT_EQ(SettingsFile::load(archive).value().startTime, 1.0f);
    dir.write("setup.local.xml", "<demo><time start=\"2\"/></demo>");
    EXPECT_EQ(SettingsFile::load(archive).value().startTime, 2.0f);
    dir.write("setup.local.xml", "<effect></effect>");
    EXPECT_FALSE(SettingsFile::load(archive).has_value()) << "a local file of another kind is still the one read";
}

TEST_F(SettingsFileTest, AMalformedFileThrowsTheParsersError)
{
    dir.write("setup.xml", "<demo><time start=\"1\"></demo>");
    EXPECT_THROW(SettingsFile::load(archive), kestrune::Exception);
}

TEST_F(SettingsFileTest, OnlyALocalDemoFileIsRewritten)
{
    Settings s;
    s.startTime = 12.3456f;
    const std::string shared = "<demo><time start=\"1\"/></demo>";
    dir.write("setup.xml", shared);
    EXPECT_TRUE(SettingsFile::save(archive, s));
    EXPECT_EQ(dir.read("setup.xml"), shared) << "setup.xml is never rewritten";
    EXPECT_FALSE(dir.exists("setup.local.xml"));

    dir.write("setup.local.xml", "<demo><time start=\"1\"/></demo>");
    EXPECT_TRUE(SettingsFile::save(archive, s));
    EXPECT_EQ(dir.read("setup.local.xml"), "<demo>\n\t<time start=\"12.35\" loop=\"off\"/>\n</demo>\n");

    const std::string other = "<effect><time start=\"1\"/></effect>";
    dir.write("setup.local.xml", other);
    EXPECT_FALSE(SettingsFile::save(archive, s));
    EXPECT_EQ(dir.read("setup.local.xml"), other);
}
