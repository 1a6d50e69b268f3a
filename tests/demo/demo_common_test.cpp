/*
 * Checks the state that the demo's effects share: the starting camera and the render targets. The
 * camera and halfSize need no display, so they are tested without a window. The target tests use
 * the Common that EffectFixture has already set up in a 63 x 47 window, where the odd sizes make
 * the rounding visible: the half targets come out as 31 x 23.
 */
#include "demo_effect_fixture.h"

#include "dis_fbo.h"
#include "dis_texture.h"

#include <gtest/gtest.h>

using kestrune::display::Texture;
using kestrune::test::EffectFixture;
using kestrune::test::readPixel;

TEST(CommonCameraTest, StartsFromBehindLookingAtTheOriginUnrolled)
{
    // Neither a display nor setup is needed: the camera values come from construction.
    Common common;
    EXPECT_EQ(common.from.x, 0.0f);
    EXPECT_EQ(common.from.y, 0.0f);
    EXPECT_EQ(common.from.z, -10.0f);
    EXPECT_EQ(common.to.x, 0.0f);
    EXPECT_EQ(common.to.y, 0.0f);
    EXPECT_EQ(common.to.z, 0.0f);
    EXPECT_EQ(common.roll, 0.0f);
}

TEST(CommonTargetsSizeTest, HalfSizeRoundsDownButKeepsAtLeastOnePixel)
{
    // Width 1 is the edge case: 1 / 2 gives 0 in integers, and a target without pixels could not
    // be drawn into.
    const int cases[][2] = {{1280, 640}, {1023, 511}, {767, 383}, {3, 1}, {2, 1}, {1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(Common::halfSize(c[0]), c[1]) << c[0];
}

using CommonTargetsTest = EffectFixture;

TEST_F(CommonTargetsTest, FullSizeTargetHasTheWindowSizeAndHalfTargetsRoundDown)
{
    ASSERT_NE(mCommon.mVaddr[0], nullptr);
    EXPECT_EQ(mCommon.mVaddr[0]->getWidth(), kWidth);
    EXPECT_EQ(mCommon.mVaddr[0]->getHeight(), kHeight);
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_NE(mCommon.mVaddrHalf[i], nullptr);
        EXPECT_EQ(mCommon.mVaddrHalf[i]->getWidth(), kWidth / 2) << i;
        EXPECT_EQ(mCommon.mVaddrHalf[i]->getHeight(), kHeight / 2) << i;
    }
    // If the two were one, a pass from the first into the second would read the texture it writes,
    // which OpenGL leaves undefined.
    EXPECT_NE(mCommon.mVaddrHalf[0], mCommon.mVaddrHalf[1]);
    EXPECT_NE(mCommon.mVaddrHalf_Texture[0], mCommon.mVaddrHalf_Texture[1]);
}

TEST_F(CommonTargetsTest, TargetsAreUnrepeatedRgbHalfFloatsWithoutMipmaps)
{
    const Texture* textures[] = {mCommon.mVaddr_Texture[0], mCommon.mVaddrHalf_Texture[0],
                                 mCommon.mVaddrHalf_Texture[1]};
    for (const Texture* texture : textures)
    {
        ASSERT_NE(texture, nullptr);
        const Texture::TextureDeclaration& declaration = texture->getDeclaration();
        EXPECT_EQ(declaration.channelType, Texture::CHAN_RGB);
        EXPECT_EQ(declaration.channelFormat, Texture::FORMAT_F16);
        EXPECT_EQ(declaration.target, Texture::TARGET_2D);
        EXPECT_EQ(declaration.repeatMode, 0);
        EXPECT_FALSE(declaration.useMipmaps);
    }
}

TEST_F(CommonTargetsTest, SceneTargetKeepsValuesAboveOneForTheGlow)
{
    // A target with 8-bit channels would cut 2.5 down to 1.
    fillScene(2.5f, 0.5f, 0.0f);
    const std::array<float, 4> pixel = readPixel(3, 3);
    EXPECT_NEAR(pixel[0], 2.5f, kestrune::test::kTargetTolerance);
    EXPECT_NEAR(pixel[1], 0.5f, kestrune::test::kTargetTolerance);
}

TEST_F(CommonTargetsTest, LetterboxedActiveAreaDoesNotShrinkTheTargets)
{
    mDisplay->setActiveResolution(32, 16);
    // A second Common is set up because the fixture's own took its sizes before the active area
    // became smaller than the window. It needs its display before setup, as in the fixture.
    Common common;
    common.mDisplay = mDisplay.get();
    common.setup();
    EXPECT_EQ(common.mVaddr[0]->getWidth(), kWidth);
    EXPECT_EQ(common.mVaddr[0]->getHeight(), kHeight);
    EXPECT_EQ(common.mVaddrHalf[1]->getWidth(), kWidth / 2);
    EXPECT_EQ(common.mVaddrHalf[1]->getHeight(), kHeight / 2);
}
