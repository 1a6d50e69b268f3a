// The light-speed tunnel drawn into the shared float target of a 64 x 64 window.
#include "demo_flight_fixture.h"
#include "demo_track_keys.h"
#include "dis_obsolete.h"
#include "lightspeed.h"

#include <cmath>
#include <vector>

namespace kestrune
{
namespace test
{
namespace
{
class TunnelTest : public FlightFixture
{
protected:
    void SetUp() override
    {
        FlightFixture::SetUp();
        link(mTunnel);
    }

    // Streaks dark (their brightness track at -1), so only slabs and title add to the frame.
    void darkenStreaks() { loadConstant(mTunnel.mNotFastEnough, -1.0f); }

    void drawFrame(float pTimer, float pDelta)
    {
        beginScene();
        mTunnel.update(pTimer);
        mTunnel.draw(pTimer, pDelta, pTimer / kLength);
        glFinish();
        ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }

    // The streaks as they were drawn before batching, each quad under its own model-view, from
    // the positions pStreaks; with a layer colour every quad adds that colour instead.
    std::vector<float> drawStreaksOneByOne(float pTimer, const std::vector<Lightspeed::Star>& pStreaks,
                                           float pLayerColor = 0.0f)
    {
        beginScene();
        mTunnel.setSceneProjection(10000.0f);
        display::DisplayObsolete ds;
        ds.setCamera(mathbase::Vector3f(0.0f, 0.0f, 0.0f), mathbase::Vector3f(0.0f, 0.0f, 10.0f), 0.0f);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        glDisable(GL_CULL_FACE);
        const float brightness = (1.0f + mTunnel.mNotFastEnough.get(pTimer)) * 0.5f;
        const float spread = 2.0f * mTunnel.mExplode.get(pTimer) + 3.0f;
        for (const Lightspeed::Star& streak : pStreaks)
        {
            ds.setTransform(Lightspeed::streakPlacement(streak.mPos, mTunnel.mSplineRotX.get(pTimer),
                                                        mTunnel.mSplineRotY.get(pTimer), spread));
            const mathbase::Vector3f color = streak.mColor * (brightness * streakNearness(streak.mPos.z));
            if (pLayerColor > 0.0f)
                glColor3f(pLayerColor, pLayerColor, pLayerColor);
            else
                glColor3f(color.x, color.y, color.z);
            glBegin(GL_QUADS);
            for (const mathbase::Vector3f& corner : kStreakRibbon)
                glVertex3f(corner.x, corner.y, corner.z);
            glEnd();
        }
        glFinish();
        return readPixels(kWindowSize, kWindowSize);
    }

    std::vector<float> depths() const
    {
        std::vector<float> z;
        for (const Lightspeed::Star& star : mTunnel.mStar)
            z.push_back(star.mPos.z);
        return z;
    }

    Lightspeed mTunnel;
};

TEST_F(TunnelTest, SetupFillsATubeOfStreaksAndARowOfSlabs)
{
    mTunnel.setup();
    ASSERT_EQ(mTunnel.mStar.size(), size_t(Lightspeed::kStreakCount));
    for (const Lightspeed::Star& star : mTunnel.mStar)
    {
        const float radius = std::hypot(star.mPos.x, star.mPos.y);
        EXPECT_GE(radius, 3.0f - 1e-4f);
        EXPECT_LE(radius, 16.0f + 1e-4f);
        EXPECT_GE(star.mPos.z, 0.0f);
        EXPECT_LE(star.mPos.z, 20.0f);
    }
    ASSERT_EQ(mTunnel.mCube.size(), size_t(Lightspeed::kSlabCount));
    EXPECT_FLOAT_EQ(mTunnel.mCube[0].mPos.z, 48.5f);
    EXPECT_FLOAT_EQ(mTunnel.mCube[34].mPos.z, 48.5f + 4.75f * 34);
}

TEST_F(TunnelTest, StreakBrightnessFollowsItsTrack)
{
    mTunnel.setup();
    drawFrame(0.0f, 0.0f);
    EXPECT_GT(sceneSum(0), 1.0) << "an empty track gives half brightness";
    darkenStreaks();
    drawFrame(0.0f, 0.0f);
    EXPECT_EQ(sceneSum(0), 0.0);
    EXPECT_EQ(sceneSum(1), 0.0);
}

TEST_F(TunnelTest, TriggerTrackLeavesThePictureAsItIs)
{
    mTunnel.setup();
    drawFrame(1.0f, 0.0f);
    const double red = sceneSum(0);
    const double blue = sceneSum(2);
    loadTrack(mTunnel.mTriggerExplode, "<action start='0' delay='0.1' repeat='50'/>");
    drawFrame(1.0f, 0.0f);
    ASSERT_GT(mTunnel.mTriggerExplode.get(1.0f), 0u) << "hits fell in this frame";
    EXPECT_EQ(sceneSum(0), red);
    EXPECT_EQ(sceneSum(2), blue);
}

TEST_F(TunnelTest, StreaksMoveOnlyOnForwardStepsBelowOneSecond)
{
    mTunnel.setup();
    const std::vector<float> start = depths();
    for (float delta : {0.0f, 1.0f, 1.5f, -0.1f})
    {
        drawFrame(1.0f, delta);
        EXPECT_EQ(depths(), start) << "step " << delta;
    }
    mTunnel.mStar[0].mPos.z = 17.0f;
    mTunnel.mStar[1].mPos.z = 16.0f;
    mTunnel.mStar[2].mPos.z = 20.0f;
    drawFrame(1.0f, 0.5f);
    EXPECT_EQ(mTunnel.mStar[0].mPos.z, 0.0f) << "only depths below 0 wrap";
    EXPECT_GE(mTunnel.mStar[1].mPos.z, -1.0f + 18.0f);
    EXPECT_LE(mTunnel.mStar[1].mPos.z, -1.0f + 22.0f);
    EXPECT_FLOAT_EQ(mTunnel.mStar[2].mPos.z, 3.0f);
}

// At 34 units a second one re-entry of 18 to 22 units lasts about half a second; dumps at 1 fps
// or slow frames once left most streaks behind the camera for good.
TEST_F(TunnelTest, StreaksComeBackInFrontAfterStepsTooLongForOneWrap)
{
    for (float delta : {0.6f, 0.75f, 0.9f})
    {
        mTunnel.setup();
        int behind = 0;
        int beyondTheFarEnd = 0;
        for (int frame = 0; frame < 10; ++frame)
        {
            drawFrame(1.0f + delta * frame, delta);
            for (float z : depths())
            {
                behind += z < 0.0f ? 1 : 0;
                beyondTheFarEnd += z >= 22.0f ? 1 : 0;
            }
        }
        EXPECT_EQ(behind, 0) << "streak-frames behind the camera, step " << delta;
        EXPECT_EQ(beyondTheFarEnd, 0) << "step " << delta;
    }
}

// Where one re-entry is enough, the generator is drawn from as before, so frame rates that
// need no more give the same streaks.
TEST_F(TunnelTest, StreaksThatWrapOnceDrawFromTheGeneratorAsBefore)
{
    mTunnel.setup();
    mathbase::Random replay = mTunnel.mRandom;
    std::vector<float> expected = depths();
    int wraps = 0;
    for (int frame = 0; frame < 120; ++frame)
    {
        const float delta = frame % 2 == 0 ? 1.0f / 60.0f : 0.5f;
        drawFrame(0.5f * frame, delta);
        for (float& z : expected)
        {
            z -= 34.0f * delta;
            if (z < 0.0f)
            {
                z += replay.uniform(18.0f, 22.0f);
                ++wraps;
            }
        }
        ASSERT_EQ(depths(), expected) << "frame " << frame;
    }
    EXPECT_GT(wraps, 1000);
}

// A streak on the camera plane once made its colour infinite, and NaN with the track at -1.
TEST_F(TunnelTest, AStreakOnTheCameraPlaneKeepsTheFrameFinite)
{
    EXPECT_TRUE(std::isfinite(streakNearness(0.0f)));
    EXPECT_TRUE(std::isfinite(streakNearness(-0.0f)));
    EXPECT_GT(streakNearness(0.0f), streakNearness(0.1f));
    EXPECT_FLOAT_EQ(streakNearness(3.0f), 1.0f);
    EXPECT_EQ(0.0f * streakNearness(0.0f), 0.0f);

    mTunnel.setup();
    darkenStreaks();
    for (Lightspeed::Star& star : mTunnel.mStar)
        star.mPos.z = 0.0f;
    drawFrame(0.0f, 0.0f);
    EXPECT_TRUE(sceneFinite());
    EXPECT_EQ(sceneSum(0), 0.0);
}

TEST(TunnelSlab, GlowsUpToTwentyUnitsAway)
{
    EXPECT_FLOAT_EQ(slabBrightness(20.0f), 25.0f / 400.0f);
    EXPECT_EQ(slabBrightness(20.001f), 0.0f);
    EXPECT_FLOAT_EQ(slabBrightness(5.0f), 1.0f);
}

// The shipped tunnel, from 80 s on, flies its camera exactly through the centre of slab 4 at
// 95.5 s, where 25 / d² has no value.
TEST(TunnelSlab, GlowStaysFiniteAndContinuousThroughTheSlabCentre)
{
    const float atCentre = slabBrightness(0.0f);
    EXPECT_TRUE(std::isfinite(atCentre));
    for (float distance : {1.0e-30f, 1.0e-6f, 1.0e-3f, 0.01f})
        EXPECT_EQ(slabBrightness(distance), atCentre) << distance;
    // Bright enough that every channel of the slab colours, 0.1 of the glow at least, saturates.
    EXPECT_GE(atCentre, 9.99f);

    // No jump and no rise with distance anywhere within reach.
    float nearer = atCentre;
    for (int step = 1; step <= 20000; ++step)
    {
        const float glow = slabBrightness(0.001f * static_cast<float>(step));
        ASSERT_LE(glow, nearer) << "at " << 0.001f * step;
        ASSERT_LT(nearer - glow, 0.02f) << "at " << 0.001f * step;
        nearer = glow;
    }
}

// The camera starts at (0, 0, -10), so slab positions set here are at a known distance at t = 0.
TEST_F(TunnelTest, SlabsBeyondReachAddNothing)
{
    mTunnel.setup();
    darkenStreaks();
    for (Lightspeed::Star& slab : mTunnel.mCube)
        slab.mPos = mathbase::Vector3f(0.0f, 0.0f, 10.001f);
    drawFrame(0.0f, 0.0f);
    EXPECT_EQ(sceneSum(0), 0.0);
}

TEST_F(TunnelTest, NearSlabGlowsWithItsThicknessAlongTheView)
{
    writePng("lightspeed/greets.png", makeSolidImage(8, 35, {0, 0, 0, 255}));
    mTunnel.setup();
    darkenStreaks();
    for (Lightspeed::Star& slab : mTunnel.mCube)
        slab.mPos = mathbase::Vector3f(0.0f, 0.0f, 1.0e4f);
    // Within 2 units a slab does not tumble: it faces the camera, 0.2 thick along the view.
    mTunnel.mCube[0].mPos = mathbase::Vector3f(0.0f, 0.0f, -8.0f);
    drawFrame(0.0f, 0.0f);
    const std::array<float, 4> centre = test::readPixel(32, 32);
    // The colour (0.6, 0.2, 0.1) x 25 / 4, limited to 1 by the pipeline, times the thickness
    // and the intensity: the far faces' distance minus the near faces'.
    const float glow = 0.2f * Lightspeed::kIntensity;
    EXPECT_NEAR(centre[0], glow, 0.02f);
    EXPECT_NEAR(centre[1], glow, 0.02f);
    EXPECT_NEAR(centre[2], 0.625f * glow, 0.02f);
    EXPECT_EQ(test::readPixel(32, 2)[0], 0.0f) << "the slab is a thin bar";
    EXPECT_EQ(test::readPixel(2, 32)[0], 0.0f) << "two units wide";
}

TEST_F(TunnelTest, TitleIsCentredAtOneTexelPerPixelAndScaledByItsTrack)
{
    // 32 x 16, red top half and blue bottom half.
    writePng("lightspeed/greetings.png", makeImage(32, 16, [](int, int y) {
                 return y < 8 ? std::array<unsigned char, 4>{0, 0, 255, 255}
                              : std::array<unsigned char, 4>{255, 0, 0, 255};
             }));
    mTunnel.setup();
    darkenStreaks();
    loadConstant(mTunnel.mSplineGreetings, 0.5f);
    drawFrame(0.0f, 0.0f);
    EXPECT_NEAR(test::readPixel(32, 36)[0], 0.5f, 0.01f) << "top half above the centre";
    EXPECT_NEAR(test::readPixel(32, 28)[2], 0.5f, 0.01f) << "bottom half below it";
    EXPECT_NEAR(test::readPixel(17, 25)[2], 0.5f, 0.01f);
    EXPECT_EQ(test::readPixel(14, 32)[0] + test::readPixel(14, 32)[2], 0.0f);
    EXPECT_EQ(test::readPixel(32, 41)[0], 0.0f);
    EXPECT_EQ(test::readPixel(32, 22)[2], 0.0f);
}

TEST_F(TunnelTest, LeavesAdditiveBlendingAndNoProgramOrTexture)
{
    mTunnel.setup();
    drawFrame(12.0f, 0.02f);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(integerOf(GL_BLEND_SRC_RGB), GL_ONE);
    EXPECT_EQ(integerOf(GL_BLEND_DST_RGB), GL_ONE);
    EXPECT_EQ(integerOf(GL_BLEND_EQUATION_RGB), GL_FUNC_ADD);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(integerOf(GL_DEPTH_WRITEMASK), GL_TRUE);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(integerOf(GL_FRONT_FACE), GL_CCW);
    EXPECT_EQ(integerOf(GL_CURRENT_PROGRAM), 0);
    EXPECT_EQ(integerOf(GL_TEXTURE_BINDING_2D), 0);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    GLfloat pointSize = 0;
    glGetFloatv(GL_POINT_SIZE, &pointSize);
    EXPECT_EQ(pointSize, 2.0f);
}

TEST_F(TunnelTest, TheBatchedStreaksMatchTheStreaksDrawnOneByOne)
{
    mTunnel.setup();
    loadConstant(mTunnel.mNotFastEnough, 0.2f);
    loadConstant(mTunnel.mSplineRotX, 0.3f);
    loadConstant(mTunnel.mSplineRotY, -0.2f);
    loadConstant(mTunnel.mExplode, 0.4f);
    // Until t = 5.7 the camera of the slabs is more than 20 units from the first one, and the
    // title is dark: the frames hold the streaks alone.
    const float layer = 1.0f / 256.0f;
    for (const float t : {0.5f, 1.0f, 1.5f})
    {
        const std::vector<Lightspeed::Star> streaks = mTunnel.mStar;
        drawFrame(t, 0.1f);
        const std::vector<float> batched = readPixels(kWindowSize, kWindowSize);
        EXPECT_GT(sceneSum(0), 1.0) << t;
        const std::vector<float> oneByOne = drawStreaksOneByOne(t, streaks);
        std::vector<float> layers = drawStreaksOneByOne(t, streaks, layer);
        for (float& count : layers)
            count /= layer;
        EXPECT_EQ(channelsBeyondBlendRounding(batched, oneByOne, layers), 0) << t;
    }
}
}
}
}
