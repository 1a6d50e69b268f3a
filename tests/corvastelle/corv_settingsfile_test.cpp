/*
 * Pins down which of setup.xml and setup.local.xml is loaded, which is rewritten, and what happens
 * when neither can be used. The fixture mounts a temporary folder as an archive while it is still
 * empty, so files a test writes later are found at the time of the call. The tests then go through
 * the static load and save and compare exact values, messages and file bytes.
 */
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

    // Declared before the archive, so the folder exists when the constructor mounts it and is
    // deleted only after the archive is gone.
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

TEST_F(SettingsFileTest, AMalformedFileThrowsTheParsersErrorNamingTheFile)
{
    const char* const malformed = "<demo><time start=\"1\"></demo>";
    // The unexpected end tag begins at column 23, after 6 characters for the demo tag and 16 for
    // the time tag; column 30 is just past its own 7 characters.
    const std::string parserError = "(error at line 1, col 30); Xml: End tag '</demo>' does not match the open "
                                    "element '<time>' (when reading tag at 1:23)";
    for (const char* name : {"setup.xml", "setup.local.xml"})
    {
        dir.write(name, malformed);
        try
        {
            SettingsFile::load(archive);
            ADD_FAILURE() << name << " was read";
        }
        catch (const kestrune::Exception& error)
        {
            EXPECT_EQ(error.what(), "Could not read the settings file '" + std::string(name) + "': " + parserError);
        }
    }
    EXPECT_THROW(SettingsFile::save(archive, Settings()), kestrune::Exception) << "nor is it rewritten";
    EXPECT_EQ(dir.read("setup.local.xml"), malformed);
}

TEST_F(SettingsFileTest, OnlyALocalDemoFileIsRewritten)
{
    Settings s;
    s.startTime = 12.3456f;
    const std::string shared = "<demo><time start=\"1\"/></demo>";
    dir.write("setup.xml", shared);
    // Saving with no local file writes nothing, yet still counts as success.
    EXPECT_TRUE(SettingsFile::save(archive, s));
    EXPECT_EQ(dir.read("setup.xml"), shared) << "setup.xml is never rewritten";
    EXPECT_FALSE(dir.exists("setup.local.xml"));

    dir.write("setup.local.xml", "<demo><time start=\"1\"/></demo>");
    EXPECT_TRUE(SettingsFile::save(archive, s));
    // The settings are written afresh: 12.3456 is rounded to 12.35, and loop appears though the
    // old file lacked it.
    EXPECT_EQ(dir.read("setup.local.xml"), "<demo>\n\t<time start=\"12.35\" loop=\"off\"/>\n</demo>\n");

    const std::string other = "<effect><time start=\"1\"/></effect>";
    dir.write("setup.local.xml", other);
    EXPECT_FALSE(SettingsFile::save(archive, s));
    EXPECT_EQ(dir.read("setup.local.xml"), other);
}
