/*
 * Checks how the curve track turns script elements into interpolation modes and sorted keys,
 * writes them back, and answers get() in seconds. An attributes element sets the modes and key
 * elements fill the curve; loading replaces what was there. Key times are fractions of the track's
 * width, where 10 pixels stand for one second, so the same keys spread over a longer time when the
 * box grows. Comparing a saved track with its reloaded twin guards the round trip.
 */
#include "corv_plugin_spline.h"

#include <gtest/gtest.h>

#include "corv_track_script.h"
#include "kst_test_log.h"

using kestrune::test::LogCapture;
using kestrune::test::loadContents;
using kestrune::test::saveTrack;
// The track class and the curve it holds are both called Spline in different namespaces; the alias
// keeps them apart.
typedef kestrune::mathbase::Spline Curve;

namespace
{
// The attributes text and the modes the curve must have once it is loaded.
struct ModesCase
{
    const char* attributes;
    Curve::InterpolationMode interpolation;
    Curve::ExtrapolationMode before;
    Curve::ExtrapolationMode after;
};
}

TEST(CurveTrack, TheAttributesElementSetsTheModes)
{
    const ModesCase cases[] = {
        {"", Curve::SMOOTH, Curve::EXT_CONSTANT, Curve::EXT_CONSTANT},
        {"<attributes/>", Curve::SQUARE, Curve::EXT_CONSTANT, Curve::EXT_CONSTANT},
        {"<attributes type=\"linear\" before=\"repeat\" after=\"add\"/>", Curve::LINEAR, Curve::EXT_REPEAT,
         Curve::EXT_REPEAT_ADD},
        {"<attributes type=\"Smooth\" before=\"add\" after=\"loop\"/>", Curve::SQUARE, Curve::EXT_REPEAT_ADD,
         Curve::EXT_CONSTANT},
        // A later element overrides an earlier one.
        {"<attributes type=\"linear\"/><attributes type=\"smooth\" after=\"repeat\"/>", Curve::SMOOTH,
         Curve::EXT_CONSTANT, Curve::EXT_REPEAT},
    };
    // An empty element is not the same as none: without an element the curve is smooth, while a
    // missing type reads as square. Names are matched by case, so "Smooth" also gives square, and
    // an unknown extrapolation such as "loop" gives constant. An overriding element replaces all
    // three modes, also those it leaves out.
    for (const ModesCase& c : cases)
    {
        kestrune::corvastelle::Spline track;
        loadContents(track, c.attributes);
        EXPECT_EQ(track.getCurve().getInterpolation(), c.interpolation) << c.attributes;
        EXPECT_EQ(track.getCurve().getExtrapolationBefore(), c.before) << c.attributes;
        EXPECT_EQ(track.getCurve().getExtrapolationAfter(), c.after) << c.attributes;
    }
}

TEST(CurveTrack, KeysAreReadSortedAndASavedTrackReadsBackTheSame)
{
    kestrune::corvastelle::Spline track;
    // The key without a time reads as 0 and moves to the front, ahead of the two at 0.25 and the
    // one at 0.75, although it comes last in the text.
    loadContents(track, "<attributes type=\"linear\" before=\"constant\" after=\"repeat\"/>"
                        "<key time=\"0.75\" value=\"-0.5\"/><key time=\"0.25\" value=\"1\"/>"
                        "<key time=\"0.25\" value=\"0.125\"/><key value=\"3\"/>");
    const Curve& curve = track.getCurve();
    ASSERT_EQ(curve.getNumKeys(), 4);
    EXPECT_EQ(curve[0].time, 0.0f);
    EXPECT_EQ(curve[0].value, 3.0f);
    // Keys of one time keep the order they were read in.
    EXPECT_EQ(curve[1].value, 1.0f);
    EXPECT_EQ(curve[2].value, 0.125f);
    EXPECT_EQ(curve[3].value, -0.5f);

    const std::string saved = saveTrack(track);
    EXPECT_EQ(saved, "<effect>\n"
                     "\t<plugin name=\"track\">\n"
                     "\t\t<attributes type=\"linear\" before=\"constant\" after=\"repeat\"/>\n"
                     "\t\t<key time=\"0\" value=\"3\"/>\n"
                     "\t\t<key time=\"0.25\" value=\"1\"/>\n"
                     "\t\t<key time=\"0.25\" value=\"0.125\"/>\n"
                     "\t\t<key time=\"0.75\" value=\"-0.5\"/>\n"
                     "\t</plugin>\n"
                     "</effect>\n");
    kestrune::corvastelle::Spline again;
    kestrune::test::loadTrack(again, saved);
    EXPECT_EQ(saveTrack(again), saved);
    // The times reach past both ends, so constant extrapolation before the keys and repetition
    // after them are compared too.
    for (float t : {-1.0f, 0.5f, 2.0f, 7.3f, 12.0f})
        EXPECT_EQ(again.get(t), track.get(t)) << t;
}

TEST(CurveTrack, TheBoxWidthStandsForTheEffectsLength)
{
    kestrune::corvastelle::Spline track;
    loadContents(track, "<attributes type=\"linear\"/><key time=\"0\" value=\"0\"/><key time=\"1\" value=\"1\"/>");
    // Before any layout the editor is 100 pixels wide: a 10-second effect.
    EXPECT_FLOAT_EQ(track.get(5.0f), 0.5f);
    // 200 pixels make 20 s, so 5 s falls on time 0.25 of the straight line where it was 0.5
    // before.
    track.setupControl(200.0f);
    EXPECT_FLOAT_EQ(track.get(5.0f), 0.25f);
    EXPECT_FLOAT_EQ(track.get(20.0f), 1.0f);
}

TEST(CurveTrack, AnEmptyTrackIsZeroEverywhere)
{
    kestrune::corvastelle::Spline track;
    loadContents(track, "");
    // The outer times show that extrapolation, too, copes with a curve that has no keys.
    for (float t : {-3.0f, 0.0f, 4.0f, 1e6f})
        EXPECT_EQ(track.get(t), 0.0f);
    EXPECT_EQ(track.getCurve().getInterpolation(), Curve::SMOOTH);
}

TEST(CurveTrack, AFreshlyLoadedRepeatingCurveKeepsTheHoldingEndTangents)
{
    kestrune::corvastelle::Spline track;
    // The repeat modes are read after the keys here, yet loading still leaves the two outermost
    // tangents at 0.
    loadContents(track, "<key time=\"0\" value=\"0\"/><key time=\"0.25\" value=\"1\"/>"
                        "<key time=\"0.5\" value=\"3\"/><key time=\"1\" value=\"0\"/>"
                        "<attributes type=\"smooth\" before=\"repeat\" after=\"repeat\"/>");
    const Curve& curve = track.getCurve();
    EXPECT_EQ(curve[0].tangentIN, 0.0f);
    EXPECT_EQ(curve[3].tangentOUT, 0.0f);
    // Recalculating by hand gives other tangents, so the zeros above are a rule of loading and not
    // a result of these key values. Recalculating during a load would change the shape of
    // repeating curves at their ends.
    track.getCurve().updateTangents(0, 1, 1);
    EXPECT_FLOAT_EQ(curve[0].tangentIN, -0.5f);
    EXPECT_FLOAT_EQ(curve[3].tangentOUT, -0.25f);
}

TEST(CurveTrack, LoadingReplacesTheKeysInsteadOfAddingToThem)
{
    kestrune::corvastelle::Spline track;
    // Keys an effect set up as defaults give way to the script's.
    track.getCurve().addKey(kestrune::mathbase::SplineBaseKey<float>(0.5f, 9.0f));
    loadContents(track, "<key time=\"0.1\" value=\"1\"/>");
    ASSERT_EQ(track.getCurve().getNumKeys(), 1);
    EXPECT_EQ(track.getCurve()[0].value, 1.0f);
}

// Text without a leading number reads as 0 in silence, while infinity, NaN and values beyond a
// float such as -1e60 read as 0 with one warning each. The key itself stays in the curve in every
// case.
TEST(CurveTrack, AKeyIsKeptWhateverItsNumbersSayAndOnlyNonFiniteOnesWarn)
{
    struct Case
    {
        const char* key;
        float time;
        float value;
        size_t warnings;
    };
    // The key read between keys at 0.2 (value 2) and 0.8 (value 4).
    const Case cases[] = {
        {"<key time=\"0.5\" value=\"one\"/>", 0.5f, 0.0f, 0},
        {"<key time=\"0.5s\" value=\"3 units\"/>", 0.5f, 3.0f, 0},
        {"<key time=\"half\" value=\"1\"/>", 0.0f, 1.0f, 0},
        {"<key time=\"nan\" value=\"1\"/>", 0.0f, 1.0f, 1},
        {"<key time=\"0.5\" value=\"inf\"/>", 0.5f, 0.0f, 1},
        {"<key time=\"0.5\" value=\"-1e60\"/>", 0.5f, 0.0f, 1},
        {"<key time=\"INF\" value=\"NAN\"/>", 0.0f, 0.0f, 2},
    };
    for (const Case& c : cases)
    {
        LogCapture::clear();
        kestrune::corvastelle::Spline track;
        loadContents(track, std::string("<key time=\"0.2\" value=\"2\"/>") + c.key + "<key time=\"0.8\" value=\"4\"/>");
        const kestrune::mathbase::Spline& curve = track.getCurve();
        ASSERT_EQ(curve.getNumKeys(), 3) << c.key;
        // A time that reads as 0 sorts the key before the one at 0.2, to index 0; a time of 0.5
        // leaves it between its neighbours, at index 1.
        const int index = c.time < 0.2f ? 0 : 1;
        EXPECT_EQ(curve[index].time, c.time) << c.key;
        EXPECT_EQ(curve[index].value, c.value) << c.key;
        // The last key has index 2 either way, so this also shows that it was read undisturbed.
        EXPECT_EQ(curve[2].value, 4.0f) << c.key;
        EXPECT_EQ(LogCapture::ofType("warning").size(), c.warnings) << c.key;
    }
}

TEST(CurveTrack, TheTrackIsItsOwnControlAndNeverCloned)
{
    kestrune::corvastelle::Spline track;
    EXPECT_EQ(track.getControl(), static_cast<kestrune::tessilon::Control*>(&track));
    // clone() hands back the same object, so its result must not be treated or deleted as a
    // separate copy.
    EXPECT_EQ(track.clone(), track.getControl());
    EXPECT_EQ(track.getSpline(), &track.getCurve());
    EXPECT_EQ(static_cast<kestrune::corvastelle::PluginBase&>(track).mType, "spline");
}
