/*
 * Opens a small window for a test, sets up the shared targets in it and offers ways to run an
 * effect and to paint known colours beforehand. SetUp has to come first, as the other methods use
 * its display and mCommon. The fill methods leave their target bound and their clear colour set.
 */
#include "demo_effect_fixture.h"

#include "dis_glinclude.h"
#include "kst_test_gl.h"

namespace kestrune
{
namespace test
{
void EffectFixture::SetUp()
{
    keepXServerUp();
    keepGlLibrariesLoaded();
    ASSERT_GE(mArchive.addArchive(std::string(KST_SOURCE_DIR) + "/data/archive/"), 0);
    mDisplay.reset(new display::DisplayGLFW());
    display::WindowMode mode("demo effects", kWidth, kHeight, false);
    mode.fps = 60.0f;
    mode.fpsMode = display::WindowMode::FPS_VARIABLE;
    mode.canResize = false;
    mDisplay->open(mode);
    keepGlLibrariesLoaded();
    mDisplay->setArchive(&mArchive);
    mDisplay->resetStates();
    mCommon.mDisplay = mDisplay.get();
    mCommon.setup();
}

void EffectFixture::TearDown()
{
    // The display goes before mCommon and the archive, which are members and last until the
    // fixture is destroyed.
    mDisplay.reset();
}

void EffectFixture::prepare(CommonEffect& pEffect)
{
    // Both links come before setup, which may already use them.
    pEffect.mDisplay = mDisplay.get();
    pEffect.setCommon(&mCommon);
    pEffect.setup();
}

void EffectFixture::drawAt(corvastelle::Effect& pEffect, float pTimer)
{
    pEffect.update(pTimer);
    pEffect.draw(pTimer, 0.0f, 0.0f);
}

void EffectFixture::fillScene(float pR, float pG, float pB)
{
    mDisplay->setFBO(mCommon.mVaddr[0]);
    glClearColor(pR, pG, pB, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void EffectFixture::fillWindow(float pR, float pG, float pB)
{
    mDisplay->setFBO(nullptr);
    glClearColor(pR, pG, pB, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void EffectFixture::fillSceneBox(int pX, int pY, int pWidth, int pHeight, float pR, float pG,
                                 float pB)
{
    mDisplay->setFBO(mCommon.mVaddr[0]);
    // glClear ignores the viewport but obeys the scissor box; left on, the box would also cut
    // later clears.
    glEnable(GL_SCISSOR_TEST);
    glScissor(pX, pY, pWidth, pHeight);
    glClearColor(pR, pG, pB, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}
}
}
