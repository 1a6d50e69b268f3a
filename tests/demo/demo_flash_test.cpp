/*
 * Checks an effect that darkens the shared target by twice the value of its track. greyAfterFlash
 * paints a known grey, draws the effect over it and reads back the middle pixel, so one number
 * shows the strength of the flash. The other tests look at what the draw leaves behind for the
 * next effect: blending, projection and current colour.
 */
#include "demo_effect_fixture.h"
#include "demo_track_keys.h"
#include "flash.h"

#include "dis_glinclude.h"

#include <gtest/gtest.h>

#include <algorithm>

using kestrune::test::kTargetTolerance;
using kestrune::test::readPixel;

namespace
{
class FlashTest : public kestrune::test::EffectFixture
{
protected:
    void SetUp() override
    {
        EffectFixture::SetUp();
        prepare(mFlash);
    }

    // The grey of the shared target after the flash drew over a 0.8 grey frame.
    float greyAfterFlash(Flash& pFlash, float pTimer)
    {
        // Below 1, so that brightening would show as well as darkening.
        fillScene(0.8f, 0.8f, 0.8f);
        drawAt(pFlash, pTimer);
        return readPixel(kWidth / 2, kHeight / 2)[0];
    }

    Flash mFlash;
};
}

TEST_F(FlashTest, RegistersItsCurveTrackAsFlash)
{
    EXPECT_EQ(mFlash.mSpline.mName, "flash");
}

TEST_F(FlashTest, DarkensByTwiceTheTrackValueLimitedToBlackAndNeverBrightens)
{
    // The grey left is 0.8 * (1 - 2 * value), with the doubled value limited to 0..1. For 0.125
    // that is 0.8 * 0.75 = 0.6; from 0.5 on it is black, and -0.5 leaves the 0.8 alone.
    const struct
    {
        float value;
        float expectedGrey;
    } cases[] = {{0.0f, 0.8f}, {0.125f, 0.6f}, {0.25f, 0.4f}, {0.5f, 0.0f}, {1.0f, 0.0f},
                 {3.0f, 0.0f}, {-0.5f, 0.8f}};
    for (const auto& c : cases)
    {
        Flash flash;
        prepare(flash);
        // A single key holds its value over the whole span, so the draw time does not matter.
        kestrune::test::setKeys(flash.mSpline, {{0.5f, c.value}});
        // The float target keeps any blend result, so an alpha outside 0..1 would show.
        EXPECT_NEAR(greyAfterFlash(flash, 4.0f), c.expectedGrey, kTargetTolerance) << c.value;
    }
}

TEST_F(FlashTest, FadesToBlackAlongItsTrack)
{
    // Over the default 10-second span the track climbs from 0 to 0.5.
    kestrune::test::setKeys(mFlash.mSpline, {{0.0f, 0.0f}, {1.0f, 0.5f}});
    // The track gives 0.125, 0.25 and 0.375 at the three times in the loop, so the grey falls
    // through 0.6, 0.4 and 0.2 before it reaches black at 10 seconds.
    float previous = greyAfterFlash(mFlash, 0.0f);
    EXPECT_NEAR(previous, 0.8f, kTargetTolerance);
    for (float t : {2.5f, 5.0f, 7.5f})
    {
        const float grey = greyAfterFlash(mFlash, t);
        EXPECT_LT(grey, previous) << t;
        EXPECT_GT(grey, 0.0f) << t;
        previous = grey;
    }
    EXPECT_NEAR(greyAfterFlash(mFlash, 10.0f), 0.0f, kTargetTolerance);
}

TEST_F(FlashTest, CoversTheWholeTargetAndLeavesAdditiveBlendingOn)
{
    // Twice 0.5 is full strength, so a corner the quad missed would keep its white.
    kestrune::test::setKeys(mFlash.mSpline, {{0.5f, 0.5f}});
    // A projection the effect must replace.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1, 0, 1, -1, 1);
    fillScene(1.0f, 1.0f, 1.0f);
    drawAt(mFlash, 1.0f);

    for (auto corner : {std::array<int, 2>{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1},
                        {kWidth - 1, kHeight - 1}})
        EXPECT_NEAR(readPixel(corner[0], corner[1])[1], 0.0f, kTargetTolerance)
            << corner[0] << "," << corner[1];
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLint source = 0;
    GLint destination = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &source);
    glGetIntegerv(GL_BLEND_DST_RGB, &destination);
    EXPECT_EQ(source, GL_ONE);
    EXPECT_EQ(destination, GL_ONE);
    float projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    // Identity reads the same by rows and by columns, so OpenGL's column order does not matter
    // here.
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_TRUE(std::equal(projection, projection + 16, identity));
}

// At rest the quad is not drawn, but the state the next effect inherits is the same.
TEST_F(FlashTest, AtRestLeavesTheFrameAndBlackWithItsAlphaAsCurrentColour)
{
    // The first two values leave the frame as it is, while 0.25 does draw the quad; the same
    // checks hold for both cases.
    for (const float value : {0.0f, -0.5f, 0.25f})
    {
        Flash flash;
        prepare(flash);
        kestrune::test::setKeys(flash.mSpline, {{0.5f, value}});
        // White beforehand, so the black read back must come from the effect.
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        greyAfterFlash(flash, 4.0f);
        float color[4] = {};
        glGetFloatv(GL_CURRENT_COLOR, color);
        EXPECT_EQ(color[0] + color[1] + color[2], 0.0f) << value;
        // The current colour keeps the doubled value without the limit: a track at -0.5 leaves an
        // alpha of -1, although the frame is not changed.
        EXPECT_FLOAT_EQ(color[3], 2.0f * value) << value;
    }
}
