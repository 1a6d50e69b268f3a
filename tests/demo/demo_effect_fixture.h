#ifndef DEMO_EFFECT_FIXTURE_H
#define DEMO_EFFECT_FIXTURE_H

#include "am.h"
#include "common.h"
#include "demo_target_readback.h"
#include "dis_display_glfw.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kestrune
{
namespace test
{
// A small window (of odd size, so the half-size targets round down) reading the production's
// own archive, with the shared effect set up in it.
class EffectFixture : public testing::Test
{
protected:
    static constexpr int kWidth = 63;
    static constexpr int kHeight = 47;

    void SetUp() override;
    void TearDown() override;

    // Links the effect to the display and the shared effect, then runs its setup.
    void prepare(CommonEffect& pEffect);
    // update, then draw at effect-local time pTimer, as the frame loop does.
    static void drawAt(corvastelle::Effect& pEffect, float pTimer);

    // Fills the shared full-size target (leaving it bound) or the window with one colour.
    void fillScene(float pR, float pG, float pB);
    void fillWindow(float pR, float pG, float pB);
    // Paints a box of the shared target (pixels from the bottom left), which stays bound.
    void fillSceneBox(int pX, int pY, int pWidth, int pHeight, float pR, float pG, float pB);

    am::ArchiveManager mArchive;
    std::unique_ptr<display::DisplayGLFW> mDisplay;
    Common mCommon;
};

// Float comparisons of read-back colours: 8-bit window pixels and 16-bit float targets.
constexpr float kWindowTolerance = 1.5f / 255.0f;
constexpr float kTargetTolerance = 2e-3f;
}
}

#endif
