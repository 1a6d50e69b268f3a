/*
 * Opens a window with its shared targets and runs single effects in it. openWindow must come
 * first, then prepare for each effect, then drawFrame; pixel and channelSum read the target bound
 * at that moment.
 */
#include "demo_scene_fixture.h"

#include "demo_target_readback.h"
#include "dis_glinclude.h"
#include "kst_test_gl.h"

namespace kestrune
{
namespace test
{
void SceneFixture::openWindow(int pWidth, int pHeight)
{
    mWidth = pWidth;
    mHeight = pHeight;
    keepXServerUp();
    ASSERT_GE(mArchive.addArchive(std::string(KST_SOURCE_DIR) + "/data/archive/"), 0);
    mDisplay.reset(new display::DisplayGLFW());
    display::WindowMode mode("demo effects", pWidth, pHeight, false);
    mode.fpsMode = display::WindowMode::FPS_VARIABLE;
    mode.canResize = false;
    mDisplay->open(mode);
    keepGlLibrariesLoaded();
    mDisplay->setArchive(&mArchive);
    mCommon.mDisplay = mDisplay.get();
    mCommon.setup();
}

void SceneFixture::TearDown()
{
    // Destroys the display while mCommon and the effects held by a derived fixture still exist, as
    // their destructors run after TearDown.
    mDisplay.reset();
}

void SceneFixture::prepare(CommonEffect& pEffect)
{
    pEffect.mDisplay = mDisplay.get();
    pEffect.setCommon(&mCommon);
    pEffect.mStart = 0.0f;
    pEffect.mEnd = kLength;
    pEffect.setup();
}

void SceneFixture::drawFrame(corvastelle::Effect& pEffect, float pTimer, float pDelta)
{
    beginScene(*mDisplay, mCommon);
    pEffect.update(pTimer);
    pEffect.draw(pTimer, pDelta, pTimer / kLength);
    glFinish();
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

std::array<float, 4> SceneFixture::pixel(int pX, int pY) const
{
    std::array<float, 4> rgba{};
    // GL counts rows from the bottom: in a window 48 high, pY = 0 reads row 47.
    glReadPixels(pX, mHeight - 1 - pY, 1, 1, GL_RGBA, GL_FLOAT, rgba.data());
    return rgba;
}

double SceneFixture::channelSum(int pChannel) const
{
    return test::channelSum(mWidth, mHeight, pChannel);
}
}
}
