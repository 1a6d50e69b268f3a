/*
 * Tests Plasma from its arithmetic up to its pixels. The PlasmaField and PlasmaBeat cases call the
 * field and beat code directly, while PlasmaDrawing opens a window sized for the invitation and
 * reads rendered frames back. PlasmaBatching draws a frame, then has layField hand the boxes to a
 * BoxByBox sink, whose immediate-mode picture is the reference for the batched one. That order
 * matters, since drawBoxByBox reuses the field state the last drawFrame left. BoxBatchViews makes
 * the same comparison for a single box from chosen eye positions.
 */
#include "demo_scene_fixture.h"
#include "demo_target_readback.h"
#include "demo_track_keys.h"
#include "dis_glinclude.h"
#include "dis_obsolete.h"
#include "plasma.h"

#include <cmath>
#include <memory>
#include <vector>

using kestrune::display::DisplayObsolete;
using kestrune::mathbase::Vector3f;
using kestrune::test::beginScene;
using kestrune::test::channelsBeyondBlendRounding;
using kestrune::test::loadConstant;
using kestrune::test::loadTrack;
using kestrune::test::readPixels;
using kestrune::test::SceneFixture;

namespace
{
// Counts the cells whose wave exceeds 0.1, the threshold findCells shares, so the result lies
// between 0 and the 25 x 25 x 25 = 15625 cells of the cube.
int excitedCells(float pPhase)
{
    const Plasma::Excitation waves(pPhase);
    int excited = 0;
    for (int x = 0; x < Plasma::kSide; ++x)
        for (int y = 0; y < Plasma::kSide; ++y)
            for (int z = 0; z < Plasma::kSide; ++z)
                excited += waves.at(x, y, z) > 0.1f ? 1 : 0;
    return excited;
}

// A cell the waves leave alone at phase 0, and one they excite.
void findCells(int& pQuiet, int& pExcited)
{
    // Keeps the first match of each kind in storage order; an index stays -1 when no cell
    // qualifies, which the caller asserts against. The corner cell has a wave of about -0.545 at
    // phase 0, so the quiet cell is index 0.
    const Plasma::Excitation waves(0.0f);
    pQuiet = -1;
    pExcited = -1;
    for (int x = 0; x < Plasma::kSide; ++x)
        for (int y = 0; y < Plasma::kSide; ++y)
            for (int z = 0; z < Plasma::kSide; ++z)
            {
                const float wave = waves.at(x, y, z);
                if (wave <= 0.1f && pQuiet < 0)
                    pQuiet = Plasma::cellIndex(x, y, z);
                if (wave > 0.1f && pExcited < 0)
                    pExcited = Plasma::cellIndex(x, y, z);
            }
}
}

TEST(PlasmaField, CellsAreStoredWithZInnermost)
{
    EXPECT_EQ(Plasma::cellIndex(0, 0, 1), 1);
    EXPECT_EQ(Plasma::cellIndex(0, 1, 0), 25);
    EXPECT_EQ(Plasma::cellIndex(1, 0, 0), 625);
    // 24 x 625 + 24 x 25 + 24 = 15624, so the highest coordinates land on the last cell.
    EXPECT_EQ(Plasma::cellIndex(24, 24, 24), Plasma::kCells - 1);
}

TEST(PlasmaField, TheWavesExciteAPartOfTheCubeThatMovesWithThePhase)
{
    const int atStart = excitedCells(0.0f);
    EXPECT_GT(atStart, 0);
    EXPECT_LT(atStart, Plasma::kCells);
    EXPECT_NEAR(Plasma::Excitation(0.0f).at(0, 0, 0), 0.5 * (std::sin(1.0) * std::cos(3.0) - std::sin(2.0) * std::cos(5.0)),
                1e-6);
    EXPECT_NE(Plasma::Excitation(0.0f).at(3, 4, 5), Plasma::Excitation(1.0f).at(3, 4, 5));
}

TEST(PlasmaField, EnergiesDecayForwardOnlyAndExcitedCellsTakeTheHammer)
{
    int quiet = 0;
    int excited = 0;
    findCells(quiet, excited);
    ASSERT_GE(quiet, 0);
    ASSERT_GE(excited, 0);
    // Undoes cellIndex: index 1283 = 2 x 625 + 1 x 25 + 8 gives x 2, y 1, z 8.
    const int x = excited / 625;
    const int y = excited / 25 % 25;
    const int z = excited % 25;
    const float wave = Plasma::Excitation(0.0f).at(x, y, z);

    struct Case
    {
        float stop;
        float delta;
        float hammer;
        float quietAfter;
        float excitedAfter;
    };
    // Each cell starts at 1. In the first row the quiet cell loses 0.3 x 1 x 0.5 = 0.15, and in
    // the last it would lose 1.2 but stops at 0. An excited cell is overwritten with hammer times
    // wave, not added to: with the hammer at -1 it ends at 0 although the decay alone would leave
    // 0.85.
    const Case cases[] = {
        {1.0f, 0.5f, 2.0f, 0.85f, 2.0f * wave},  // decays by 0.3 x stop x delta
        {0.0f, 0.5f, 2.0f, 1.0f, 2.0f * wave},   // stop 0: no decay
        {1.0f, -0.5f, 2.0f, 1.0f, 2.0f * wave},  // time went back: no decay
        {1.0f, 0.0f, 2.0f, 1.0f, 2.0f * wave},   // paused: still re-excited
        {1.0f, 0.5f, -1.0f, 0.85f, 0.0f},        // a negative hammer clamps to 0
        {4.0f, 1.0f, 1.0f, 0.0f, wave},          // decays no lower than 0
    };
    for (const Case& c : cases)
    {
        // A new Plasma for each row keeps energies from carrying over. The phase passed below must
        // be the 0 that findCells used, or the two indices would no longer fit.
        auto plasma = std::make_unique<Plasma>();
        plasma->mPlasma.fill(1.0f);
        plasma->advanceField(0.0f, c.stop, c.delta, c.hammer);
        EXPECT_FLOAT_EQ(plasma->mPlasma[size_t(quiet)], c.quietAfter) << c.stop << " " << c.delta << " " << c.hammer;
        EXPECT_FLOAT_EQ(plasma->mPlasma[size_t(excited)], c.excitedAfter) << c.stop << " " << c.delta << " " << c.hammer;
    }
}

TEST(PlasmaBeat, TheEnvelopeIsReadAtTheSecondsSinceTheLastBeat)
{
    Plasma plasma;
    plasma.mStart = 20.0f;
    plasma.mEnd = 30.0f;
    // Editor's default width, 100 pixels: the curve's axis unit is 10 seconds of effect time,
    // stretched back to one second by the effect's length of 10.
    loadTrack(plasma.mBeatSpline,
                            "<attributes type='linear' before='constant' after='constant'/>"
                            "<key time='0' value='1'/><key time='0.5' value='0'/>");
    loadTrack(plasma.mBeatTrigger, "<action start='1' delay='1' repeat='3'/>");

    EXPECT_EQ(plasma.mBeatTime, Plasma::kNoBeat);
    EXPECT_FLOAT_EQ(plasma.beatLevel(0.5f), 0.0f);

    // update runs the trigger up to the given time and followBeat then notes the beat, so they are
    // called in that order. The action starts at 1, yet the time recorded is the 1.2 passed to
    // followBeat.
    plasma.update(1.2f);
    plasma.followBeat(1.2f);
    EXPECT_FLOAT_EQ(plasma.mBeatTime, 1.2f);
    // At the beat itself the age is 0 and the curve stands at 1, which comes out as a level of
    // 0.1. At 1.45 the age is 0.25, halfway to the key at 0.5, so the level is half of that, 0.05.
    EXPECT_FLOAT_EQ(plasma.beatLevel(1.2f), 0.1f);
    EXPECT_NEAR(plasma.beatLevel(1.45f), 0.05f, 1e-5f);

    plasma.update(1.5f);
    plasma.followBeat(1.5f);
    EXPECT_FLOAT_EQ(plasma.mBeatTime, 1.2f);
}

TEST(PlasmaBeat, SeekingBackBeforeTheLastBeatForgetsIt)
{
    Plasma plasma;
    plasma.mStart = 0.0f;
    plasma.mEnd = 10.0f;
    loadTrack(plasma.mBeatSpline, "<key time='0' value='1'/><key time='0.5' value='0'/>");
    loadTrack(plasma.mBeatTrigger, "<action start='5' delay='1' repeat='1'/>");
    plasma.update(5.1f);
    plasma.followBeat(5.1f);
    ASSERT_FLOAT_EQ(plasma.mBeatTime, 5.1f);

    // Without forgetting, the envelope would be read before its start and hold the pulse.
    plasma.update(2.0f);
    plasma.followBeat(2.0f);
    EXPECT_EQ(plasma.mBeatTime, Plasma::kNoBeat);
    EXPECT_FLOAT_EQ(plasma.beatLevel(2.0f), 0.0f);

    // The trigger has a single repeat, already used at 5.1. Passing its start again after the seek
    // has to fire it once more, with the new time recorded.
    plasma.update(5.2f);
    plasma.followBeat(5.2f);
    EXPECT_FLOAT_EQ(plasma.mBeatTime, 5.2f);
}

class PlasmaDrawing : public SceneFixture
{
protected:
    void SetUp() override
    {
        // The invitation (512 x 256) with a margin of 16 pixels all round.
        openWindow(544, 288);
        prepare(mPlasma);
        loadConstant(mPlasma.mStop, 1.0f);
    }

    Plasma mPlasma;
};

TEST_F(PlasmaDrawing, TheInvitationIsLaidCentredAtOneTexelPerPixel)
{
    loadConstant(mPlasma.mSplineInvite, 1.0f);
    drawFrame(mPlasma, 1.0f, 0.02f);

    const kestrune::am::Image invitation = mArchive.loadImage("plasma/invites.png");
    ASSERT_EQ(invitation->getWidth(), mWidth - 32);
    ASSERT_EQ(invitation->getHeight(), mHeight - 32);
    int misplaced = 0;
    for (int y = 0; y < invitation->getHeight(); ++y)
        for (int x = 0; x < invitation->getWidth(); ++x)
        {
            // The image holds four bytes a pixel, scaled here from 0..255 to 0..1. The tolerance
            // of 0.02 lets 5 steps of 1/255 through (0.0196) and rejects 6 (0.0235).
            const float grey = float(invitation->getData()[(y * invitation->getWidth() + x) * 4 + 2]) / 255.0f;
            misplaced += std::fabs(pixel(x + 16, y + 16)[0] - grey) > 0.02f ? 1 : 0;
        }
    EXPECT_EQ(misplaced, 0);
}

TEST_F(PlasmaDrawing, TheLogoBrightnessFollowsItsTrack)
{
    // The eye on the first logo's side, facing it.
    loadConstant(mPlasma.mCamera, -1.0f);
    loadConstant(mPlasma.mLogo1, 1.0f);
    drawFrame(mPlasma, 1.0f, 0.02f);
    const double bright = channelSum(0);
    EXPECT_GT(bright, 0.0);

    Plasma dim;
    prepare(dim);
    loadConstant(dim.mCamera, -1.0f);
    loadConstant(dim.mLogo1, 0.5f);
    drawFrame(dim, 1.0f, 0.02f);
    EXPECT_NEAR(channelSum(0), 0.5 * bright, 0.01 * bright);
}

TEST_F(PlasmaDrawing, TheFieldGlowsInItsColourAndTheBeatTintsItBlue)
{
    loadTrack(mPlasma.mColor, "<key time='0' r='1' g='1' b='1'/>");
    loadConstant(mPlasma.mHammertime, 1.0f);
    drawFrame(mPlasma, 1.0f, 0.02f);
    const double red = channelSum(0);
    EXPECT_GT(red, 0.0);
    EXPECT_NEAR(channelSum(2), red, 0.01 * red);

    Plasma beaten;
    prepare(beaten);
    loadTrack(beaten.mColor, "<key time='0' r='1' g='1' b='1'/>");
    loadConstant(beaten.mHammertime, 1.0f);
    loadConstant(beaten.mStop, 1.0f);
    // A constant curve gives the same level at whatever age it is read, so no trigger has to be
    // loaded. Blue equalled red in the first frame, so its excess here comes from the beat.
    loadConstant(beaten.mBeatSpline, 5.0f);
    drawFrame(beaten, 1.0f, 0.02f);
    EXPECT_GT(channelSum(2), channelSum(0) * 1.5);
}

TEST_F(PlasmaDrawing, ThePhaseFollowsTheTimeStepBothWays)
{
    loadConstant(mPlasma.mStop, 2.0f);
    drawFrame(mPlasma, 1.0f, 0.5f);
    // The phase advances by stop times time step: 2 x 0.5 = 1, then 2 x -0.25 takes it back to
    // 0.5. Unlike the energies, which do not decay when time goes back, the phase must follow it.
    EXPECT_FLOAT_EQ(mPlasma.mCurrent, 1.0f);
    drawFrame(mPlasma, 0.5f, -0.25f);
    EXPECT_FLOAT_EQ(mPlasma.mCurrent, 0.5f);
}

TEST_F(PlasmaDrawing, LeavesNoProgramTextureBlendingOrCulling)
{
    loadConstant(mPlasma.mSplineInvite, 1.0f);
    drawFrame(mPlasma, 1.0f, 0.02f);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    GLint program = -1;
    GLint texture = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    EXPECT_EQ(program, 0);
    EXPECT_EQ(texture, 0);
}

namespace
{
// The field as it was drawn before batching: every box in immediate mode as it comes. With a
// layer colour, every box and wire frame adds that colour instead, so that the picture counts
// the primitives over each pixel.
class BoxByBox : public BoxSink
{
public:
    explicit BoxByBox(float pLayerColor = 0.0f) : mLayerColor(pLayerColor) {}

    void box(const Vector3f& pPos, const Vector3f& pHalfSizes, const Vector3f& pColor) override
    {
        color(pColor);
        DisplayObsolete::drawBox(pPos, pHalfSizes);
        ++mBoxes;
    }
    void wire(const Vector3f& pPos, const Vector3f& pHalfSizes, const Vector3f& pColor) override
    {
        color(pColor);
        DisplayObsolete::drawBoxWire(pPos, pHalfSizes);
        ++mWires;
    }

    int mBoxes = 0;
    int mWires = 0;

private:
    void color(const Vector3f& pColor) const
    {
        if (mLayerColor > 0.0f)
            glColor4f(mLayerColor, mLayerColor, mLayerColor, 1.0f);
        else
            glColor4f(pColor.r, pColor.g, pColor.b, 1.0f);
    }

    float mLayerColor;
};

// Only the boxes whose colour has no positive channel, box by box.
class DarkBoxesOnly : public BoxByBox
{
public:
    void box(const Vector3f& pPos, const Vector3f& pHalfSizes, const Vector3f& pColor) override
    {
        // A box whose channels are all zero counts as dark too, like one with negative channels.
        // The base class is called only for these, so mBoxes counts the dark boxes alone.
        if (!(pColor.r > 0.0f || pColor.g > 0.0f || pColor.b > 0.0f))
            BoxByBox::box(pPos, pHalfSizes, pColor);
    }
    void wire(const Vector3f&, const Vector3f&, const Vector3f&) override {}
};
}

class PlasmaBatching : public PlasmaDrawing
{
protected:
    // The field of the last frame drawn box by box; with a layer colour, its layer count.
    std::vector<float> drawBoxByBox(float pTimer, BoxByBox& pSink)
    {
        // Expects a drawFrame at the same pTimer just before: the field is placed and laid again
        // but not advanced here, so both pictures show the same energies.
        beginScene(*mDisplay, mCommon);
        mPlasma.placeField(pTimer);
        // Adding source to target makes the sum independent of drawing order apart from rounding,
        // which is what lets a batch be compared with boxes drawn as they come.
        glBlendFunc(GL_ONE, GL_ONE);
        glEnable(GL_BLEND);
        mPlasma.layField(mPlasma.beatLevel(pTimer), mPlasma.mColor.get(pTimer), pSink);
        glFinish();
        return readPixels(mWidth, mHeight);
    }
};

TEST_F(PlasmaBatching, TheBatchedFieldMatchesTheFieldDrawnBoxByBox)
{
    // A swung camera, a beat and a strong hammer, so that the frames hold wire frames too.
    loadTrack(mPlasma.mColor, "<key time='0' r='1' g='0.6' b='0.3'/>");
    loadConstant(mPlasma.mHammertime, 1.6f);
    loadConstant(mPlasma.mCamera, 0.3f);
    loadConstant(mPlasma.mBeatSpline, 2.0f);
    // Counts up to 2048 layers exactly in half floats.
    const float layer = 1.0f / 256.0f;
    for (const float t : {1.0f, 1.25f, 1.5f, 3.0f})
    {
        drawFrame(mPlasma, t, 0.25f);
        const std::vector<float> batched = readPixels(mWidth, mHeight);
        EXPECT_GT(channelSum(0), 0.0) << t;
        BoxByBox reference;
        const std::vector<float> boxByBox = drawBoxByBox(t, reference);
        BoxByBox counter(layer);
        std::vector<float> layers = drawBoxByBox(t, counter);
        // A pixel under 12 primitives reads 12 / 256 in the counting picture and becomes 12 here.
        // Each blend into the target may round, so the comparison is given the number of layers at
        // each pixel.
        for (float& count : layers)
            count /= layer;

        EXPECT_GT(reference.mBoxes, 1000) << t;
        EXPECT_GT(reference.mWires, 10) << t;
        EXPECT_EQ(channelsBeyondBlendRounding(batched, boxByBox, layers), 0) << t;
    }
}

TEST_F(PlasmaBatching, TheBoxesTheBatchLeavesOutAddNothingDrawnBoxByBox)
{
    // Without a beat the boxes in the dark bands of the shade have negative colours.
    loadTrack(mPlasma.mColor, "<key time='0' r='1' g='0.6' b='0.3'/>");
    loadConstant(mPlasma.mHammertime, 1.6f);
    loadConstant(mPlasma.mBeatSpline, 0.0f);
    for (const float t : {1.0f, 2.5f})
    {
        drawFrame(mPlasma, t, 0.25f);
        DarkBoxesOnly dark;
        const std::vector<float> pixels = drawBoxByBox(t, dark);
        EXPECT_GT(dark.mBoxes, 100) << t;
        int lit = 0;
        // Every fourth value is alpha, skipped because each box is drawn with alpha 1 and would
        // raise it even when its colour adds nothing.
        for (size_t i = 0; i < pixels.size(); ++i)
            lit += i % 4 != 3 && pixels[i] != 0.0f ? 1 : 0;
        EXPECT_EQ(lit, 0) << t;
    }
}

class BoxBatchViews : public PlasmaBatching
{
protected:
    // One box seen from pEye towards pLookAt: batched with the eye given, box by box, and its
    // layer count.
    void drawBoth(const Vector3f& pEye, const Vector3f& pLookAt, const Vector3f& pPos, const Vector3f& pHalfSizes,
                  const Vector3f& pColor)
    {
        BoxBatch batch;
        batch.viewFrom(pEye);
        batch.box(pPos, pHalfSizes, pColor);
        // All three pictures go through drawWith with the same view, so a difference lies in how
        // the box was drawn. The lambdas may capture by reference because drawWith calls them
        // before it returns.
        mBatched = drawWith(pEye, pLookAt, [&] { batch.draw(*mDisplay); });
        BoxByBox reference;
        mBoxByBox = drawWith(pEye, pLookAt, [&] { reference.box(pPos, pHalfSizes, pColor); });
        const float layer = 1.0f / 256.0f;
        BoxByBox counter(layer);
        mLayers = drawWith(pEye, pLookAt, [&] { counter.box(pPos, pHalfSizes, pColor); });
        for (float& count : mLayers)
            count /= layer;
    }

    std::vector<float> mBatched;
    std::vector<float> mBoxByBox;
    std::vector<float> mLayers;

private:
    template <typename Draw>
    std::vector<float> drawWith(const Vector3f& pEye, const Vector3f& pLookAt, Draw pDraw)
    {
        beginScene(*mDisplay, mCommon);
        DisplayObsolete::setProject(1.3962634f, float(mWidth) / float(mHeight), 0.1f, 100.0f);
        mPlasma.ds.setCamera(pEye, pLookAt, 0.0f);
        mPlasma.ds.setTransform();
        glBlendFunc(GL_ONE, GL_ONE);
        glEnable(GL_BLEND);
        pDraw();
        glFinish();
        return readPixels(mWidth, mHeight);
    }
};

TEST_F(BoxBatchViews, EveryViewOfABoxDrawsWhatItsSixFacesDraw)
{
    struct Case
    {
        const char* view;
        Vector3f eye;
        Vector3f lookAt;
        Vector3f color;
    };
    const Vector3f centre(0.0f, 0.0f, 0.0f);
    const Vector3f dim(0.1f, 0.2f, 0.3f);
    // The half sizes are 1, 0.8 and 0.6. The eye at (4, 3, 5) lies past all three; at x 0.3 it is
    // within 1, leaving two; at y -0.4 it is within 0.8, leaving one. At z 0.65 the face at 0.6 is
    // only 0.05 away, less than the near plane's 0.1. Seen from outside, a box covers a pixel with
    // two faces: 0.8 twice makes 1.6, past 1, while 0.3 twice stays at 0.6.
    const Case cases[] = {
        {"beyond three faces", Vector3f(4.0f, 3.0f, 5.0f), centre, dim},
        {"beyond two faces", Vector3f(0.3f, 3.0f, 5.0f), centre, dim},
        {"beyond one face", Vector3f(0.3f, -0.4f, 5.0f), centre, dim},
        {"nearer a face than the near plane", Vector3f(0.3f, -0.4f, 0.65f), centre, dim},
        {"inside the box", Vector3f(0.3f, -0.4f, 0.2f), Vector3f(0.0f, 0.0f, 5.0f), dim},
        {"bright enough to clamp doubled", Vector3f(4.0f, 3.0f, 5.0f), centre, Vector3f(0.8f, 0.2f, 0.3f)},
    };
    for (const Case& c : cases)
    {
        drawBoth(c.eye, c.lookAt, centre, Vector3f(1.0f, 0.8f, 0.6f), c.color);
        int covered = 0;
        // Looks at red alone, one value per pixel, as red is positive in all six cases. Two blank
        // pictures would also agree, hence the floor on coverage.
        for (size_t i = 0; i < mBoxByBox.size(); i += 4)
            covered += mBoxByBox[i] > 0.0f ? 1 : 0;
        EXPECT_GT(covered, 100) << c.view;
        EXPECT_EQ(channelsBeyondBlendRounding(mBatched, mBoxByBox, mLayers), 0) << c.view;
    }
}
