#include "demo_scene_fixture.h"

#include "dis_glinclude.h"
#include "kst_test_gl.h"

#include <vector>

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
    mDisplay->resetStates();
    mDisplay->setFBO(mCommon.mVaddr[0]);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pEffect.update(pTimer);
    pEffect.draw(pTimer, pDelta, pTimer / kLength);
    glFinish();
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

std::array<float, 4> SceneFixture::pixel(int pX, int pY) const
{
    std::array<float, 4> rgba{};
    glReadPixels(pX, mHeight - 1 - pY, 1, 1, GL_RGBA, GL_FLOAT, rgba.data());
    return rgba;
}

double SceneFixture::channelSum(int pChannel) const
{
    std::vector<float> rgba(size_t(mWidth) * size_t(mHeight) * 4);
    glReadPixels(0, 0, mWidth, mHeight, GL_RGBA, GL_FLOAT, rgba.data());
    double sum = 0.0;
    for (size_t i = size_t(pChannel); i < rgba.size(); i += 4)
        sum += rgba[i];
    return sum;
}
}
}
