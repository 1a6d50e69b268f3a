/*
 * Runs the whole application against small setup files and checks what it throws, logs and leaves
 * on disk. Each test starts in a fresh working directory, writes its setup file there, then calls
 * setup() before addFactory(), addEffect() or run(). Thrown messages are compared word for word,
 * and files are read back to see what was written.
 */
#include "corv_main.h"

#include <gtest/gtest.h>

#include "corv_current_directory.h"
#include "corv_effect.h"
#include "corv_factory.h"
#include "corv_quiet_effect.h"
#include "corv_workdir.h"
#include "kst_system.h"
#include "kst_test_log.h"

using kestrune::corvastelle::Corvastelle;
using kestrune::corvastelle::Effect;
using kestrune::test::LogCapture;
using kestrune::test::QuietEffect;
using kestrune::test::WorkDir;

namespace
{
// The application in a fresh working directory; no test here opens a window.
class Application : public testing::Test
{
protected:
    Application() : current(dir.path()) {}

    // dir must stay declared before current: the constructor reads dir.path(), and reverse
    // destruction restores the previous working directory before dir goes.
    WorkDir dir;
    kestrune::test::CurrentDirectory current;
};
}

TEST_F(Application, NoSettingsFileIsAnError)
{
    Corvastelle demo;
    try
    {
        demo.setup(-1.0f);
        // FAIL() returns from the test, so a missing exception cannot slip through to the end.
        FAIL() << "no exception";
    }
    catch (const kestrune::Exception& e)
    {
        EXPECT_STREQ(e.what(), "[Corvastelle] Could not load 'setup.[local.]xml'");
    }
}

TEST_F(Application, EffectsComeFromTheirFactories)
{
    dir.write("setup.xml", "<demo></demo>");
    Corvastelle demo;
    demo.setup(-1.0f);
    demo.addFactory("quiet", new kestrune::corvastelle::EffectFactory<QuietEffect>);
    Effect* effect = demo.addEffect("quiet", "first");
    ASSERT_NE(effect, nullptr);
    EXPECT_NE(dynamic_cast<QuietEffect*>(effect), nullptr);
    EXPECT_EQ(effect->mType, "quiet");
    EXPECT_EQ(effect->mName, "first");
    EXPECT_EQ(effect->mStart, 0.0f);
    EXPECT_EQ(effect->mEnd, 10.0f);

    // A type with no registered factory gives null and a log message, not an exception.
    EXPECT_EQ(demo.addEffect("loud", "x"), nullptr);
    EXPECT_TRUE(LogCapture::containsMessage("Effect loud not found."));
}

TEST_F(Application, WithoutADisplayTheRunOpensNothingAndWritesOnlyTheSettings)
{
    const std::string settings = "<demo>\n\t<time start=\"12.3456\"/>\n\t<archive path=\"pack\"/>\n</demo>\n";
    dir.write("setup.local.xml", settings);
    {
        // The inner scope destroys the application before the file is read, so anything written as
        // late as its destructor is seen.
        Corvastelle demo;
        demo.setup(-1.0f);
        demo.addFactory("quiet", new kestrune::corvastelle::EffectFactory<QuietEffect>);
        demo.addEffect("quiet", "quiet");
        demo.run();
        EXPECT_TRUE(LogCapture::containsMessage("Corvastelle: Adding archive: pack\n"));
    }
    EXPECT_EQ(dir.read("setup.local.xml"),
              "<demo>\n\t<time start=\"12.35\" loop=\"off\"/>\n\t<archive path=\"pack\"/>\n</demo>\n");
    EXPECT_FALSE(dir.exists("script/quiet.quiet.xml")) << "only scripts that were loaded are written";
}

TEST_F(Application, AMusicFileInNoArchiveIsAnError)
{
    dir.write("setup.xml", "<demo><music filename=\"missing.ogg\"/></demo>");
    Corvastelle demo;
    demo.setup(-1.0f);
    try
    {
        demo.run();
        FAIL() << "no exception";
    }
    catch (const kestrune::Exception& e)
    {
        EXPECT_STREQ(e.what(), "Could not open the file 'missing.ogg'!");
    }
}

TEST_F(Application, AnotherRootReadsNothingAndWritesNothing)
{
    // The root is <effect> instead of <demo>. The missing music file would make run() throw, as in
    // the test above, if the elements under this root were read.
    const std::string foreign = "<effect>\n\t<time start=\"3\"/>\n\t<music filename=\"missing.ogg\"/>\n</effect>\n";
    dir.write("setup.local.xml", foreign);
    {
        Corvastelle demo;
        demo.setup(-1.0f);
        demo.run();
    }
    EXPECT_EQ(dir.read("setup.local.xml"), foreign);
}

TEST_F(Application, ADumpWithAnUnwritableNameFailsAtSetup)
{
    dir.write("setup.xml", "<demo><dump name=\"frames/shot.xyz\"/></demo>");
    Corvastelle demo;
    EXPECT_THROW(demo.setup(-1.0f), kestrune::Exception);
}
