#include "corv_plugin_spline.h"

#include <gtest/gtest.h>

#include "corv_track_script.h"
#include "kst_test_log.h"
#include "tes_spline_fixture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

using kestrune::corvastelle::Spline;
using kestrune::mathbase::Vector2f;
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

TEST(CurveTrack, AFreshlyLoadedRepeatingCurveHasTheRepeatingEndTangents)
{
    kestrune::corvastelle::Spline track;
    loadContents(track, "<key time=\"0\" value=\"0\"/><key time=\"0.25\" value=\"1\"/>"
                        "<key time=\"0.5\" value=\"3\"/><key time=\"1\" value=\"0\"/>"
                        "<attributes type=\"smooth\" before=\"repeat\" after=\"repeat\"/>");
    const Curve& curve = track.getCurve();
    // Holding ends would have 0 here.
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

namespace
{
// Scripts write numbers with "%.6g": this much, relative to values larger than 1, is rounding.
const float kRounding = 1e-5f;

float relativeDifference(float pA, float pB)
{
    return std::fabs(pA - pB) / std::max({1.0f, std::fabs(pA), std::fabs(pB)});
}

// The largest of pDifference at 4001 points from pFrom to pTo.
template <typename DIFFERENCE> float largestOver(float pFrom, float pTo, DIFFERENCE pDifference)
{
    const int steps = 4000;
    float worst = 0.0f;
    for (int i = 0; i <= steps; ++i)
        worst = std::max(worst, pDifference(pFrom + (pTo - pFrom) * float(i) / float(steps)));
    return worst;
}

// The largest difference of two curves over their span and beyond it on both sides.
float curveDifference(const Curve& pA, const Curve& pB)
{
    return largestOver(-1.5f, 2.5f, [&](float pU) { return relativeDifference(pA.evaluate(pU), pB.evaluate(pU)); });
}

// The same for two tracks, also through get over the seconds that span covers in the editor's
// box, whose x 100 to 300 stand for an effect from 10 to 30 seconds.
float trackDifference(const Spline& pA, const Spline& pB)
{
    return std::max(curveDifference(pA.getCurve(), pB.getCurve()),
                    largestOver(-20.0f, 60.0f, [&](float pT) { return relativeDifference(pA.get(pT), pB.get(pT)); }));
}

// A smooth curve with the tangents a holding curve computes for its keys, its own repeat modes
// set only afterwards: what reading a script made of it while the modes came after the keys.
Curve withHoldingTangents(Curve pCurve)
{
    const Curve::ExtrapolationMode before = pCurve.getExtrapolationBefore();
    const Curve::ExtrapolationMode after = pCurve.getExtrapolationAfter();
    pCurve.setExtrapolationBefore(Curve::EXT_CONSTANT);
    pCurve.setExtrapolationAfter(Curve::EXT_CONSTANT);
    pCurve.updateTangents(0, 1, 1);
    pCurve.setExtrapolationBefore(before);
    pCurve.setExtrapolationAfter(after);
    return pCurve;
}

// One value has more digits than a script writes.
const char* const kKeys = "<key time=\"0\" value=\"-0.5\"/><key time=\"0.25\" value=\"0.5\"/>"
                          "<key time=\"0.5\" value=\"0\"/><key time=\"0.75\" value=\"0.7654321\"/>"
                          "<key time=\"1\" value=\"0.25\"/>";
// A point of the editor's box far from every key the tests place, where the menu opens.
const Vector2f kEmptySpace(0.9f, -0.9f);

std::string attributes(const std::string& pType, const std::string& pBefore, const std::string& pAfter)
{
    return "<attributes type=\"" + pType + "\" before=\"" + pBefore + "\" after=\"" + pAfter + "\"/>";
}

// The track in the key editor's test box, edited with the mouse as the user edits it.
class EditedTrack : public kestrune::tessilon::test::SplineEditorFixture<Spline>
{
protected:
    // The track as the next start reads it from what this one writes, laid out in the same box.
    std::unique_ptr<Spline> readBack()
    {
        std::unique_ptr<Spline> again(new Spline);
        kestrune::test::loadTrack(*again, saveTrack(*editor));
        again->setArea(editor->getArea());
        return again;
    }

    const Curve& curve() const { return editor->getCurve(); }
};
}

TEST_F(EditedTrack, KeysMovedBeforeTheCurveTurnsSmoothReadBackAsTheEditorShowsThem)
{
    for (const char* type : {"linear", "square"})
    {
        SCOPED_TRACE(type);
        loadContents(*editor, attributes(type, "constant", "constant") + kKeys);
        drag(Vector2f(0.25f, 0.5f), Vector2f(0.3f, -0.75f));
        drag(Vector2f(0.75f, 0.7654321f), Vector2f(0.6f, 1.0f));
        drag(Vector2f(0.0f, -0.5f), Vector2f(0.1f, 0.25f));
        Curve modeOnly = curve();
        chooseFromMenu("spline.type.smooth", kEmptySpace);
        ASSERT_EQ(curve().getInterpolation(), Curve::SMOOTH);

        const std::unique_ptr<Spline> again = readBack();
        EXPECT_LE(trackDifference(*editor, *again), kRounding);
        // The menu choice storing the mode alone keeps the tangents of the keys' first places.
        modeOnly.setInterpolation(Curve::SMOOTH);
        EXPECT_GT(curveDifference(modeOnly, again->getCurve()), 0.1f);
    }
}

TEST_F(EditedTrack, RepeatModesChosenFromTheMenuReadBackAsTheEditorShowsThem)
{
    const struct
    {
        const char* before;
        const char* after;
        bool moveAKey;
    } cases[] = {
        {"identical", "added", true},   {"added", "identical", true}, {"identical", "identical", true},
        {"added", "added", true},       {"identical", "added", false}, {"added", "none", false},
        {"none", "identical", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.before) + ", " + c.after + (c.moveAKey ? ", a key moved" : ""));
        loadContents(*editor, attributes("smooth", "constant", "constant") + kKeys);
        chooseFromMenu(std::string("spline.repeat.before.") + c.before, kEmptySpace);
        chooseFromMenu(std::string("spline.repeat.after.") + c.after, kEmptySpace);
        if (c.moveAKey)
            drag(Vector2f(0.5f, 0.0f), Vector2f(0.6f, -0.4f));

        const std::unique_ptr<Spline> again = readBack();
        EXPECT_LE(trackDifference(*editor, *again), kRounding);
        // Either side keeping the holding curve's end tangents draws another curve.
        EXPECT_GT(curveDifference(withHoldingTangents(again->getCurve()), curve()), 0.05f);
    }
}

TEST_F(EditedTrack, AFreshlyLoadedRepeatingCurveIsTheOneItsFirstEditShows)
{
    const char* const modes[][2] = {{"repeat", "add"}, {"add", "repeat"}, {"add", "constant"}, {"constant", "repeat"}};
    for (const auto& m : modes)
    {
        SCOPED_TRACE(std::string(m[0]) + ", " + m[1]);
        loadContents(*editor, attributes("smooth", m[0], m[1]) + kKeys);
        const Curve fresh = curve();
        // A drag that puts the key back where it was.
        drag(Vector2f(0.25f, 0.5f), Vector2f(0.25f, 0.5f));
        EXPECT_EQ(curveDifference(fresh, curve()), 0.0f);
        EXPECT_GT(curveDifference(withHoldingTangents(fresh), curve()), 0.05f);
    }
}
