#ifndef DEMO_SCENE_FIXTURE_H
#define DEMO_SCENE_FIXTURE_H

#include "am.h"
#include "common.h"
#include "dis_display_glfw.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace kestrune
{
namespace test
{
// A window of the given size over the production's archive folder, with the shared targets of
// Common set up; effects draw into the shared full-size target as they do in the production.
class SceneFixture : public testing::Test
{
protected:
    // Effects tested here span 10 seconds, so a track key at u is reached at t = 10 u.
    static constexpr float kLength = 10.0f;

    void TearDown() override;

    void openWindow(int pWidth, int pHeight);
    // Links the effect to the display and Common, gives it the span 0..kLength and sets it up.
    void prepare(CommonEffect& pEffect);
    // Binds the shared target, clears it to black with depth 1, then updates and draws the effect.
    void drawFrame(corvastelle::Effect& pEffect, float pTimer, float pDelta);
    // R, G, B, A of the bound target's pixel (x, y), y counted from the top.
    std::array<float, 4> pixel(int pX, int pY) const;
    // The sum of one channel over the bound target.
    double channelSum(int pChannel) const;

    int mWidth = 0;
    int mHeight = 0;
    am::ArchiveManager mArchive;
    std::unique_ptr<display::DisplayGLFW> mDisplay;
    Common mCommon;
};
}
}

#endif
