/*
 * Checks the star sky in two ways. The StarsSky tests build the star list from a fixed seed
 * without a window and examine its positions, greys and repeatability. The StarsDrawing tests draw
 * the sky into the shared target and read back pixels, depth and GL state. The seed must be fixed
 * before setup, which draws the stars from it, and the track mNotFastEnough scales their
 * brightness by (1 + v) / 2.
 */
#include "demo_scene_fixture.h"
#include "demo_target_readback.h"
#include "demo_track_keys.h"
#include "dis_glinclude.h"
#include "stars.h"

#include <cmath>
#include <memory>
#include <vector>

using kestrune::test::channelsBeyondBlendRounding;
using kestrune::test::loadConstant;
using kestrune::test::loadTrack;
using kestrune::test::readPixels;
using kestrune::test::SceneFixture;

namespace
{
std::unique_ptr<Stars> skyWithSeed(kestrune::uint32 pSeed)
{
    auto stars = std::make_unique<Stars>();
    stars->mSeed.fix(pSeed);
    stars->setup();
    return stars;
}
}

TEST(StarsSky, TenThousandGreyStarsOnTheUpperHemisphereAtTheSkyRadius)
{
    const auto stars = skyWithSeed(17);
    ASSERT_EQ(stars->mStar.size(), size_t(Stars::kStarCount));
    for (const Stars::Star& star : stars->mStar)
    {
        EXPECT_GE(star.mPos.y, 0.0f);
        // The tolerance is relative to the radius, since the rounding error of a float length
        // grows with its size.
        EXPECT_NEAR(star.mPos.length(), Stars::kRadius, Stars::kRadius * 1e-5f);
        EXPECT_GE(star.mColor.r, 0.0f);
        EXPECT_LE(star.mColor.r, 0.4f);
        EXPECT_EQ(star.mColor.g, star.mColor.r);
        EXPECT_EQ(star.mColor.b, star.mColor.r);
        EXPECT_EQ(star.mSize.length2(), 0.0f);
    }
}

TEST(StarsSky, AFixedSeedRepeatsTheSkyAndAnotherChangesIt)
{
    const auto first = skyWithSeed(5);
    const auto again = skyWithSeed(5);
    const auto other = skyWithSeed(6);
    int samePositions = 0;
    for (int i = 0; i < Stars::kStarCount; ++i)
    {
        EXPECT_EQ(first->mStar[i].mPos.x, again->mStar[i].mPos.x);
        EXPECT_EQ(first->mStar[i].mColor.r, again->mStar[i].mColor.r);
        // Two independent skies may share an x value by chance, so a few matches are accepted,
        // while the same seed must repeat exactly.
        samePositions += first->mStar[i].mPos.x == other->mStar[i].mPos.x ? 1 : 0;
    }
    EXPECT_LT(samePositions, 10);
}

// The accepted deviation, kStarCount / 30, is a tenth of the expected count.
TEST(StarsSky, BrightStarsOutnumberDimOnes)
{
    const auto stars = skyWithSeed(3);
    int dim = 0;
    for (const Stars::Star& star : stars->mStar)
        dim += star.mColor.r < 0.2f ? 1 : 0;
    // 0.4 sin(u) < 0.2 for u < pi/6: a third of the draws.
    EXPECT_NEAR(dim, Stars::kStarCount / 3, Stars::kStarCount / 30);
}

TEST(StarsSky, ASecondSetupRebuildsTheSkyInsteadOfGrowingIt)
{
    const auto stars = skyWithSeed(9);
    // skyWithSeed has already run setup once, so this is the second call on the same object.
    stars->setup();
    EXPECT_EQ(stars->mStar.size(), size_t(Stars::kStarCount));
}

class StarsDrawing : public SceneFixture
{
protected:
    void SetUp() override
    {
        openWindow(64, 48);
        // prepare runs setup, so a seed fixed after it would come too late for this sky.
        mStars.mSeed.fix(21);
        prepare(mStars);
    }

    // The sum of red over the frame drawn with the brightness track at pBrightness.
    double frameWithBrightness(float pBrightness)
    {
        // A separate sky with the same seed as mStars, so frames from successive calls differ only
        // through the brightness track.
        Stars stars;
        stars.mSeed.fix(21);
        prepare(stars);
        loadConstant(stars.mNotFastEnough, pBrightness);
        drawFrame(stars, 1.0f, 0.02f);
        return channelSum(0);
    }

    Stars mStars;
};

TEST_F(StarsDrawing, TheDefaultCameraSeesStarsAboveTheHorizonOnly)
{
    loadConstant(mStars.mNotFastEnough, 1.0f);
    drawFrame(mStars, 1.0f, 0.02f);

    // Row 24 of the 48 counts for neither side, because points on the horizon may spill into it.
    int litAbove = 0;
    int litBelow = 0;
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x)
        {
            const bool lit = pixel(x, y)[0] > 0.0f;
            // The point size lets a star on the horizon reach one row below it.
            if (y < mHeight / 2)
                litAbove += lit ? 1 : 0;
            else if (y > mHeight / 2)
                litBelow += lit ? 1 : 0;
        }
    EXPECT_GT(litAbove, 100);
    EXPECT_EQ(litBelow, 0);
    const auto grey = pixel(0, 0);
    EXPECT_EQ(grey[0], grey[1]);
    EXPECT_EQ(grey[0], grey[2]);
}

// The track value v scales the greys by (1 + v) / 2: -1 gives 0, 0 gives 0.5 and 2 gives 1.5. The
// brightest grey then becomes 0.4 x 1.5 = 0.6.
TEST_F(StarsDrawing, BrightnessFollowsTheTrackFromBlackAtMinusOne)
{
    const double full = frameWithBrightness(1.0f);
    // Without this check a sky that draws nothing would pass, as all the comparisons below would
    // be 0 against 0.
    ASSERT_GT(full, 0.0);
    EXPECT_EQ(frameWithBrightness(-1.0f), 0.0);
    EXPECT_NEAR(frameWithBrightness(0.0f), 0.5 * full, 0.01 * full);
    // Still under the pipeline's limit of 1 for a 0.4 grey.
    EXPECT_NEAR(frameWithBrightness(2.0f), 1.5 * full, 0.015 * full);
}

TEST_F(StarsDrawing, TheSkyTurnsWithTheSharedCamera)
{
    loadConstant(mStars.mNotFastEnough, 1.0f);
    // Looking straight down: the upper hemisphere is behind the camera.
    mCommon.from = kestrune::mathbase::Vector3f(0.0f, 10.0f, 0.0f);
    // The small z offset keeps the view from being exactly vertical, where a look-at camera with a
    // vertical up vector has no defined side axis.
    mCommon.to = kestrune::mathbase::Vector3f(0.0f, 0.0f, 0.001f);
    drawFrame(mStars, 1.0f, 0.02f);
    EXPECT_EQ(channelSum(0), 0.0);

    // The camera stays at height 10 and only its target moves, from below it to above it.
    mCommon.to = kestrune::mathbase::Vector3f(0.0f, 20.0f, 0.001f);
    drawFrame(mStars, 1.0f, 0.02f);
    EXPECT_GT(channelSum(0), 0.0);
}

TEST_F(StarsDrawing, LeavesTheDepthBufferAndTheStateItsNeighboursInherit)
{
    loadConstant(mStars.mNotFastEnough, 1.0f);
    drawFrame(mStars, 1.0f, 0.02f);

    // The frame starts with depth cleared to 1, so any other value means that a star wrote depth
    // and could hide what is drawn later.
    std::vector<float> depth(size_t(mWidth) * size_t(mHeight));
    glReadPixels(0, 0, mWidth, mHeight, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    for (float value : depth)
        ASSERT_EQ(value, 1.0f);

    // Starts as the opposite of the expected value, so a query that fails cannot pass the check.
    GLboolean depthWrites = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_FALSE(depthWrites);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    GLint source = 0;
    GLint destination = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    EXPECT_EQ(source, GL_ONE);
    EXPECT_EQ(destination, GL_ONE);
    GLfloat pointSize = 0.0f;
    glGetFloatv(GL_POINT_SIZE, &pointSize);
    EXPECT_EQ(pointSize, 2.0f);
    float color[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, color);
    // The current colour is that of the last star, unscaled because the track value 1 gives a
    // brightness of 1.
    EXPECT_EQ(color[0], mStars.mStar.back().mColor.r);
    EXPECT_EQ(color[3], 1.0f);
}

TEST_F(StarsDrawing, TheBatchedSkyMatchesTheSkyDrawnStarByStar)
{
    // The ramp gives each frame its own brightness. At t = 1, a tenth of the span, the track is
    // -0.5 + 1.5 x 0.1 = -0.35 and the brightness 0.325; t = 4 gives 0.55 and t = 9 gives 0.925.
    loadTrack(mStars.mNotFastEnough, "<attributes type='linear'/><key time='0' value='-0.5'/><key time='1' value='1'/>");
    for (const float t : {1.0f, 4.0f, 9.0f})
    {
        drawFrame(mStars, t, 0.02f);
        // Must be read before the clear below, since the reference sky is drawn into the same
        // target.
        const std::vector<float> batched = readPixels(mWidth, mHeight);
        EXPECT_GT(channelSum(0), 0.0) << t;

        // Under the state the effect leaves, the points one by one as the sky was drawn before.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Repeats the effect's own brightness mapping, so a change to that mapping has to be made
        // here as well.
        const float brightness = (1.0f + mStars.mNotFastEnough.get(t)) * 0.5f;
        glBegin(GL_POINTS);
        for (const Stars::Star& star : mStars.mStar)
        {
            const kestrune::mathbase::Vector3f color = star.mColor * brightness;
            glColor3f(color.x, color.y, color.z);
            glVertex3f(star.mPos.x, star.mPos.y, star.mPos.z);
        }
        glEnd();
        glFinish();
        const std::vector<float> starByStar = readPixels(mWidth, mHeight);

        // The same points in the same order: no rounding to allow for.
        const std::vector<float> noLayers(batched.size(), 0.0f);
        // Zero layers make the allowed difference zero, so a single deviating channel fails the
        // test.
        EXPECT_EQ(channelsBeyondBlendRounding(batched, starByStar, noLayers), 0) << t;
    }
}
