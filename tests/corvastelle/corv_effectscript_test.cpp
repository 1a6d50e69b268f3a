/*
 * Tests reading and writing of effect scripts, the XML files that hold an effect's options, time
 * span and tracks. Each fixture test puts a file into a temporary folder that serves as the
 * archive, then passes a ScriptState and a list of tracks to the reader or writer. The returned
 * status separates a missing file, a foreign document and a loaded script, while malformed XML
 * throws. The track's load counter shows whether it was called at all.
 */
#include "corv_effectscript.h"

#include <gtest/gtest.h>

#include "am.h"
#include "corv_value_track.h"
#include "corv_workdir.h"
#include "kst_system.h"

using kestrune::corvastelle::PluginBase;
using kestrune::corvastelle::readEffectScript;
using kestrune::corvastelle::ScriptState;
using kestrune::corvastelle::ScriptStatus;
using kestrune::corvastelle::writeEffectScript;
using kestrune::test::ValueTrack;
using kestrune::test::WorkDir;

namespace
{
class EffectScriptTest : public testing::Test
{
protected:
    // The archive resolves names against the temporary folder, so "script/..." paths work without
    // changing the working directory.
    EffectScriptTest() { archive.addArchive(dir.path()); }

    // Replaces the script with pText before each read, so one test can go through several
    // documents.
    ScriptStatus read(const std::string& pText, ScriptState& pState, const std::vector<PluginBase*>& pPlugins)
    {
        dir.write("script/clear.clear.xml", pText);
        return readEffectScript(archive, "script/clear.clear.xml", pState, pPlugins);
    }

    WorkDir dir;
    kestrune::am::ArchiveManager archive;
};
}

TEST(EffectScriptName, IsTypeDotNameInTheScriptFolder)
{
    EXPECT_EQ(kestrune::corvastelle::scriptFilename("clear", "clear"), "script/clear.clear.xml");
    EXPECT_EQ(kestrune::corvastelle::scriptFilename("common", "Common"), "script/common.Common.xml");
}

TEST_F(EffectScriptTest, AMissingScriptKeepsTheDefaults)
{
    ScriptState state;
    // The load counter must stay at 0: with no file the track is not even asked to load.
    ValueTrack track("a");
    EXPECT_EQ(readEffectScript(archive, "script/none.none.xml", state, {&track}), ScriptStatus::Missing);
    EXPECT_EQ(state.start, 0.0f);
    EXPECT_EQ(state.end, 10.0f);
    EXPECT_FALSE(state.inactive);
    EXPECT_EQ(track.loads, 0);
}

TEST_F(EffectScriptTest, ReadsOptionTimeAndTheFirstElementOfEachTrack)
{
    ScriptState state;
    ValueTrack a("a");
    ValueTrack b("b");
    // Covers duplicates and mismatches in one document. The first <time> and the first plugin
    // named "a" win, "b" matches by name despite its other type, and "c" has no track and is
    // skipped. The value "0x10" counts as true.
    const std::string text = "<effect>\n"
                             "\t<option inactive=\"1\" locked=\"0x10\"/>\n"
                             "\t<time start=\"1.234567891\" end=\"20\"/>\n"
                             "\t<time start=\"5\" end=\"6\"/>\n"
                             "\t<plugin type=\"other\" name=\"b\" value=\"B\"/>\n"
                             "\t<plugin type=\"value\" name=\"a\" value=\"first\"/>\n"
                             "\t<plugin type=\"value\" name=\"a\" value=\"second\"/>\n"
                             "\t<plugin type=\"value\" name=\"c\" value=\"C\"/>\n"
                             "</effect>\n";
    EXPECT_EQ(read(text, state, {&a, &b}), ScriptStatus::Loaded);
    EXPECT_TRUE(state.inactive);
    EXPECT_TRUE(state.locked);
    EXPECT_EQ(state.start, 1.234567891f);
    EXPECT_EQ(state.end, 20.0f);
    EXPECT_EQ(a.value, "first");
    EXPECT_EQ(a.loads, 1);
    EXPECT_EQ(b.value, "B") << "the type is not compared";
}

TEST_F(EffectScriptTest, ZeroOrAbsentValues)
{
    struct Case
    {
        const char* text;
        bool inactive;
        bool locked;
        float start;
        float end;
    };
    // A missing element and a missing attribute differ. Without <time> the default end of 10
    // stays, but a <time> without an end attribute sets the end to 0.
    const Case cases[] = {
        {"<effect><option inactive=\"0\" locked=\"0\"/></effect>", false, false, 0.0f, 10.0f},
        {"<effect><option/><time/></effect>", false, false, 0.0f, 0.0f},
        {"<effect><time end=\"7.5\"/></effect>", false, false, 0.0f, 7.5f},
        {"<effect><option locked=\"1\"/></effect>", false, true, 0.0f, 10.0f},
    };
    for (const Case& c : cases)
    {
        ScriptState state;
        ValueTrack track("a");
        EXPECT_EQ(read(c.text, state, {&track}), ScriptStatus::Loaded) << c.text;
        EXPECT_EQ(state.inactive, c.inactive) << c.text;
        EXPECT_EQ(state.locked, c.locked) << c.text;
        EXPECT_EQ(state.start, c.start) << c.text;
        EXPECT_EQ(state.end, c.end) << c.text;
        EXPECT_EQ(track.value, "default") << c.text;
    }
}

TEST_F(EffectScriptTest, AnotherDocumentIsIgnoredAndAMalformedOneThrows)
{
    ScriptState state;
    ValueTrack track("a");
    // The demo document also has a <time> and a matching plugin, so unchanged values show that the
    // root name alone decides.
    EXPECT_EQ(read("<demo><time start=\"3\" end=\"4\"/><plugin name=\"a\" value=\"x\"/></demo>", state, {&track}),
              ScriptStatus::Foreign);
    EXPECT_EQ(state.start, 0.0f);
    EXPECT_EQ(track.loads, 0);
    try
    {
        read("<effect><time start=\"3\"></effect>", state, {&track});
        FAIL() << "a malformed script was read";
    }
    catch (const kestrune::Exception& error)
    {
        // The columns count from 1. The opening tags take 8 + 16 = 24 characters, so the end tag
        // begins at column 25; it is 9 long, which puts the error at column 34, just behind it.
        EXPECT_STREQ(error.what(), "Could not read the effect script 'script/clear.clear.xml': (error at line 1, "
                                   "col 34); Xml: End tag '</effect>' does not match the open element '<time>' (when "
                                   "reading tag at 1:25)");
    }
}

TEST_F(EffectScriptTest, WritesTheWholeScriptAndCreatesTheFolder)
{
    ScriptState state;
    state.inactive = true;
    // More digits than the file keeps: the writer stores six significant ones, 1.23457.
    state.start = 1.234567891f;
    state.end = 150.0f;
    ValueTrack a("a");
    a.value = "x";
    ValueTrack b("b");
    // Makes sure the folder is absent, so the write below has to create it.
    ASSERT_FALSE(dir.exists("script"));
    writeEffectScript(archive, "script/clear.clear.xml", state, {&a, &b});
    EXPECT_EQ(dir.read("script/clear.clear.xml"), "<effect>\n"
                                                  "\t<option inactive=\"1\" locked=\"0\"/>\n"
                                                  "\t<time start=\"1.23457\" end=\"150\"/>\n"
                                                  "\t<plugin type=\"value\" name=\"a\" value=\"x\">\n"
                                                  "\t\t<key time=\"1\"/>\n"
                                                  "\t</plugin>\n"
                                                  "\t<plugin type=\"value\" name=\"b\" value=\"default\">\n"
                                                  "\t\t<key time=\"1\"/>\n"
                                                  "\t</plugin>\n"
                                                  "</effect>\n");

    // The second write goes over a longer file. The exact comparison shows that nothing of the old
    // plugins is left behind.
    writeEffectScript(archive, "script/clear.clear.xml", ScriptState(), {});
    EXPECT_EQ(dir.read("script/clear.clear.xml"), "<effect>\n"
                                                  "\t<option inactive=\"0\" locked=\"0\"/>\n"
                                                  "\t<time start=\"0\" end=\"10\"/>\n"
                                                  "</effect>\n");
}

TEST_F(EffectScriptTest, AWrittenScriptReadsBack)
{
    ScriptState saved;
    saved.locked = true;
    // 12.5 and 31.25 are exact as floats and fit into six digits, so they can be compared for
    // equality after the round trip.
    saved.start = 12.5f;
    saved.end = 31.25f;
    ValueTrack a("a");
    a.value = "kept";
    writeEffectScript(archive, "script/x.y.xml", saved, {&a});
    ScriptState state;
    // A second track with the same name but its default value, so "kept" can only come from the
    // file.
    ValueTrack back("a");
    EXPECT_EQ(readEffectScript(archive, "script/x.y.xml", state, {&back}), ScriptStatus::Loaded);
    EXPECT_TRUE(state.locked);
    EXPECT_FALSE(state.inactive);
    EXPECT_EQ(state.start, 12.5f);
    EXPECT_EQ(state.end, 31.25f);
    EXPECT_EQ(back.value, "kept");
}

TEST_F(EffectScriptTest, AFolderInTheWayMakesTheWriteThrow)
{
    // A plain file takes the name "script", so the folder cannot be created.
    dir.write("script", "a file where the folder should be");
    EXPECT_THROW(writeEffectScript(archive, "script/x.y.xml", ScriptState(), {}), kestrune::Exception);
}
