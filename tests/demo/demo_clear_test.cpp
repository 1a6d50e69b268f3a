/*
 * Checks an effect that clears the shared full-size target to the colour of its track and resets
 * the depth. Each test first leaves other colours, depths or bindings behind, so that a value the
 * effect failed to set shows up in the read-back. Drawing goes through drawAt, which updates the
 * effect before it draws, and the pixels are then read from the target the effect left bound.
 */
#include "clear.h"
#include "demo_effect_fixture.h"
#include "demo_track_keys.h"

#include "dis_glinclude.h"

#include <gtest/gtest.h>

using kestrune::test::kTargetTolerance;
using kestrune::test::kWindowTolerance;
using kestrune::test::readPixel;

namespace
{
class ClearTest : public kestrune::test::EffectFixture
{
protected:
    void SetUp() override
    {
        EffectFixture::SetUp();
        prepare(mClear);
    }

    Clear mClear;
};

// A track given as key elements, the time to draw at and the colour expected then.
struct ColorCase
{
    const char* keys;
    float time;
    std::array<float, 3> expected;
};
}

TEST_F(ClearTest, RegistersItsColourTrackAsColor)
{
    EXPECT_EQ(mClear.mColor.mName, "color");
}

TEST_F(ClearTest, ClearsTheSharedTargetToTheTrackColourWithOpaqueAlpha)
{
    // A track without keys gives black, and a single key holds its colour at other times too: the
    // one at 0.5, which is 5 seconds, still counts at 9.
    const ColorCase cases[] = {
        {"", 3.0f, {0.0f, 0.0f, 0.0f}},
        {"<key time=\"0.5\" r=\"0.25\" g=\"0.5\" b=\"0.75\"/>", 9.0f, {0.25f, 0.5f, 0.75f}},
        // The track spans the default 10 seconds: halfway between two keys at t = 5.
        {"<key time=\"0\" r=\"0\" g=\"1\" b=\"0\"/><key time=\"1\" r=\"1\" g=\"1\" b=\"0\"/>", 5.0f,
         {0.5f, 1.0f, 0.0f}},
    };
    for (const ColorCase& c : cases)
    {
        // A new effect for each case keeps the keys of the previous one out of its track.
        Clear clear;
        prepare(clear);
        kestrune::test::loadPluginElement(clear.mColor, std::string("<plugin name=\"color\">") + c.keys +
                                                    "</plugin>");
        fillScene(0.9f, 0.1f, 0.3f);
        // The window is bound here, so the check below passes only if the draw binds the shared
        // target itself.
        mDisplay->setFBO(nullptr);
        drawAt(clear, c.time);

        ASSERT_EQ(mDisplay->getRegistry().getFBO(), mCommon.mVaddr[0]) << c.keys;
        const std::array<float, 4> pixel = readPixel(kWidth - 1, kHeight - 1);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(pixel[i], c.expected[i], kTargetTolerance) << c.keys << " channel " << i;
    }
}

TEST_F(ClearTest, ClearsDepthAndLeavesTheWindowAndTheTargetViewport)
{
    fillWindow(0.2f, 0.4f, 0.6f);
    fillScene(0.0f, 0.0f, 0.0f);
    // 0.25 also stays behind as OpenGL's clear value, so the effect has to set it back to 1
    // besides clearing.
    glClearDepth(0.25);
    glClear(GL_DEPTH_BUFFER_BIT);
    mDisplay->setFBO(nullptr);

    drawAt(mClear, 1.0f);

    float depth = 0.0f;
    glReadPixels(5, 5, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    EXPECT_FLOAT_EQ(depth, 1.0f);
    std::array<int, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    EXPECT_EQ(viewport, (std::array<int, 4>{0, 0, kWidth, kHeight}));

    mDisplay->setFBO(nullptr);
    const std::array<float, 4> window = readPixel(5, 5);
    EXPECT_NEAR(window[0], 0.2f, kWindowTolerance);
    EXPECT_NEAR(window[2], 0.6f, kWindowTolerance);
}

// The star field leaves depth writes off, and a clear with them off keeps the old depth.
TEST_F(ClearTest, ClearsDepthAlsoAfterAnEffectThatTurnedDepthWritesOff)
{
    fillScene(0.0f, 0.0f, 0.0f);
    glClearDepth(0.25);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Switched off only after the depth was filled with 0.25, as glClear obeys the depth mask too.
    glDepthMask(GL_FALSE);

    drawAt(mClear, 1.0f);

    float depth = 0.0f;
    glReadPixels(5, 5, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    EXPECT_FLOAT_EQ(depth, 1.0f);
}
