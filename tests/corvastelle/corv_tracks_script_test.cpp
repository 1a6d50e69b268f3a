/*
 * Runs an effect holding a colour, a spline and a trigger track through load, use and save against
 * a script file in a temporary working directory. The script is already in the form the writer
 * produces, so an unchanged round trip can be compared byte for byte. The other tests damage or
 * leave out parts of it, then check what the tracks hold and what the next save leaves for a
 * reader.
 */
#include "corv_effect.h"
#include "corv_plugin_color.h"
#include "corv_plugin_spline.h"
#include "corv_plugin_trigger.h"

#include <gtest/gtest.h>

#include "corv_current_directory.h"
#include "corv_quiet_effect.h"
#include "corv_workdir.h"
#include "kst_test_log.h"

#include <memory>

using kestrune::test::LogCapture;
using kestrune::test::WorkDir;

namespace
{
// An effect with one track of each kind, as the production's effects hold them.
class TrackedEffect : public kestrune::test::QuietEffect
{
public:
    // Type and name together select script/tracked.tracked.xml, and the names given to addPlugin
    // match the name attributes of the plugin elements.
    TrackedEffect()
    {
        mType = "tracked";
        mName = "tracked";
        addPlugin("tint", tint);
        addPlugin("fade", fade);
        addPlugin("beat", beat);
    }

    kestrune::corvastelle::Color tint;
    kestrune::corvastelle::Spline fade;
    kestrune::corvastelle::Trigger beat;
};

const char* const script = "<effect>\n"
                           "\t<option inactive=\"0\" locked=\"0\"/>\n"
                           "\t<time start=\"4\" end=\"24\"/>\n"
                           "\t<plugin type=\"color\" name=\"tint\">\n"
                           "\t\t<key time=\"0\" r=\"1\" g=\"0.5\" b=\"0\"/>\n"
                           "\t\t<key time=\"1\" r=\"0\" g=\"0.5\" b=\"1\"/>\n"
                           "\t</plugin>\n"
                           "\t<plugin type=\"spline\" name=\"fade\">\n"
                           "\t\t<attributes type=\"linear\" before=\"constant\" after=\"constant\"/>\n"
                           "\t\t<key time=\"0\" value=\"0\"/>\n"
                           "\t\t<key time=\"0.5\" value=\"1\"/>\n"
                           "\t</plugin>\n"
                           "\t<plugin type=\"trigger\" name=\"beat\">\n"
                           "\t\t<action start=\"0.5\" delay=\"0.5\" repeat=\"8\"/>\n"
                           "\t</plugin>\n"
                           "</effect>\n";

class TrackScripts : public testing::Test
{
protected:
    // The folder has to exist before it becomes the current directory, hence the declaration order
    // of the two members; the effect's relative script path depends on it.
    TrackScripts() : current(dir.path()) {}

    WorkDir dir;
    kestrune::test::CurrentDirectory current;
};
}

TEST_F(TrackScripts, AnEffectsTracksReadTheirScriptAndWriteItBackUnchanged)
{
    dir.write("script/tracked.tracked.xml", script);
    {
        TrackedEffect effect;
        effect.load(nullptr);
        effect.setupControl();
        // The box is 200 pixels wide: a 20-second effect.
        EXPECT_FLOAT_EQ(effect.fade.get(5.0f), 0.5f);
        // Key times run from 0 to 1 over the 20 seconds: 5 s is 0.25, halfway between fade's keys
        // at 0 and 0.5, and 10 s is 0.5, halfway between red 1 and red 0.
        EXPECT_FLOAT_EQ(effect.tint.get(10.0f).r, 0.5f);
        // The series starts at 0.5 s and repeats every 0.5 s, so by 0.6 s one hit has passed.
        effect.update(0.6f);
        EXPECT_EQ(effect.beat.get(0.6f), 1u);
        effect.save();
        // The box lets go of its tracks' controls when it goes: they are the effect's members.
    }
    EXPECT_EQ(dir.read("script/tracked.tracked.xml"), script);
}

TEST_F(TrackScripts, KeysWithTyposSurviveTheNextSaveAndANonFiniteOneIsNamed)
{
    std::string broken = script;
    broken.replace(broken.find("value=\"1\""), 9, "value=\"x\"");
    // The search text includes the blue value to reach the second key, since both keys have the
    // same green; only the 7 characters of g are replaced.
    broken.replace(broken.find("g=\"0.5\" b=\"1\""), 7, "g=\"nan\"");
    dir.write("script/tracked.tracked.xml", broken);
    {
        TrackedEffect effect;
        effect.load(nullptr);
        ASSERT_EQ(effect.fade.getCurve().getNumKeys(), 2);
        EXPECT_EQ(effect.fade.getCurve()[1].time, 0.5f);
        EXPECT_EQ(effect.fade.getCurve()[1].value, 0.0f);
        ASSERT_EQ(effect.tint.getRed().getNumKeys(), 2);
        EXPECT_EQ(effect.tint.getGreen()[1].value, 0.0f);
        EXPECT_EQ(effect.tint.getBlue()[1].value, 1.0f);
        // Only nan is reported; the unreadable x becomes 0 without a warning.
        ASSERT_EQ(LogCapture::ofType("warning").size(), 1u);
        EXPECT_TRUE(LogCapture::containsMessage("script/tracked.tracked.xml: color track 'tint', key 2 (time \"1\"): "
                                                "g \"nan\" is no finite number, read as 0\n"));
        effect.save();
    }
    std::string expected = script;
    expected.replace(expected.find("value=\"1\""), 9, "value=\"0\"");
    expected.replace(expected.find("g=\"0.5\" b=\"1\""), 7, "g=\"0\"");
    EXPECT_EQ(dir.read("script/tracked.tracked.xml"), expected);
}

TEST_F(TrackScripts, TriggerActionsWithTyposSurviveTheNextSaveAndAnUnusableValueIsNamed)
{
    const std::string action = "<action start=\"0.5\" delay=\"0.5\" repeat=\"8\"/>";
    std::string broken = script;
    // Trailing text is dropped from 0.5s and 8 hits without a warning, leaving 0.5 and 8; the
    // infinite delay is replaced by 1 and reported.
    broken.replace(broken.find(action), action.size(),
                   "<action start=\"0.5s\" delay=\"0.5\" repeat=\"8 hits\"/>\n"
                   "\t\t<action start=\"2\" delay=\"inf\" repeat=\"3\"/>");
    dir.write("script/tracked.tracked.xml", broken);
    {
        TrackedEffect effect;
        effect.load(nullptr);
        ASSERT_EQ(effect.beat.getActions().size(), 2u);
        EXPECT_EQ(effect.beat.getActions()[0].mRepeat, 8u);
        EXPECT_EQ(effect.beat.getActions()[1].mDelay, 1.0f);
        ASSERT_EQ(LogCapture::ofType("warning").size(), 1u);
        EXPECT_TRUE(LogCapture::containsMessage("script/tracked.tracked.xml: trigger track 'beat', action 2 (start "
                                                "\"2\"): delay \"inf\" is no finite number, read as 1\n"));
        effect.save();
    }
    std::string expected = script;
    expected.replace(expected.find(action), action.size(),
                     action + "\n\t\t<action start=\"2\" delay=\"1\" repeat=\"3\"/>");
    EXPECT_EQ(dir.read("script/tracked.tracked.xml"), expected);
}

TEST_F(TrackScripts, TracksWithoutTheirElementKeepTheirDefaultsAndWriteThemOut)
{
    dir.write("script/tracked.tracked.xml", "<effect><time start=\"0\" end=\"10\"/></effect>");
    TrackedEffect effect;
    // Set before loading: with no element for the track in the script, load leaves this key alone,
    // and a single key at time 0 still gives 0.75 at 3 s.
    effect.fade.getCurve().addKey(kestrune::mathbase::SplineBaseKey<float>(0.0f, 0.75f));
    effect.load(nullptr);
    EXPECT_EQ(effect.fade.get(3.0f), 0.75f);
    // The trigger's own default is the series an element without actions gives.
    ASSERT_EQ(effect.beat.getActions().size(), 1u);
    effect.update(0.5f);
    EXPECT_EQ(effect.beat.get(0.5f), 1u);
    effect.save();
    // A fresh effect is not given this key by hand, so finding 0.75 in it shows that the first one
    // wrote its default to the file.
    TrackedEffect again;
    again.load(nullptr);
    EXPECT_EQ(again.fade.get(3.0f), 0.75f);
    ASSERT_EQ(again.beat.getActions().size(), 1u);
    EXPECT_EQ(again.beat.getActions()[0].mRepeat, 1u);
    EXPECT_EQ(again.beat.getActions()[0].mDelay, 1.0f);
}
