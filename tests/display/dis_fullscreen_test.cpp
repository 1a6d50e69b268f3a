/*
 * Drives the Alt+Enter toggle by feeding key events straight into the display, then looks at the
 * window mode, the log and the textures. The key events merely request the change and the next
 * update() carries it out, so a test runs one turn of the loop before it checks the result. The
 * fixture keeps one listener attached, whose answer can stop the toggle.
 */
#include "dis_glinclude.h"
#include "dis_texture_gl.h"
#include "dis_window_fixture.h"
#include "kst_test_log.h"

#include <gtest/gtest.h>

using namespace kestrune;
using namespace kestrune::display;
using kestrune::test::LogCapture;
using kestrune::test::RecordingListener;

namespace
{
class FullscreenTest : public test::WindowFixture
{
protected:
    void SetUp() override
    {
        open(WindowMode::FPS_VARIABLE);
        mDisplay->addListener(&mListener);
    }

    void TearDown() override
    {
        mDisplay->removeListener(&mListener);
        WindowFixture::TearDown();
    }

    // Alt stays down afterwards: a caller that wants it up sends the release itself.
    void altEnter(int alt, int enter)
    {
        mDisplay->onKey(alt, PRESS);
        mDisplay->onKey(enter, PRESS);
        mDisplay->onKey(enter, RELEASE);
    }

    RecordingListener mListener{"l", mTrace};
};
}

TEST_F(FullscreenTest, AltEnterReopensTheWindowWithEveryResourceAlive)
{
    Texture::TextureDeclaration decl;
    decl.width = decl.height = 8;
    // One texture is set on a unit and the other never is, so the toggle is checked for both.
    Texture* bound = mDisplay->createTexture(decl);
    Texture* unused = mDisplay->createTexture(decl);
    mDisplay->setTexture(bound, 0);
    mDisplay->setTexture(nullptr, 0);

    altEnter(KEY_LALT, KEY_ENTER);
    EXPECT_TRUE(LogCapture::containsMessage("DisplayGLFW - ALT+ENTER"));
    // The window goes in the next turn of the loop, outside the window system's callback.
    EXPECT_FALSE(mDisplay->getWindowMode().fullscreen);
    takeTrace();
    ASSERT_TRUE(mDisplay->update());
    EXPECT_TRUE(mDisplay->getWindowMode().fullscreen);
    EXPECT_TRUE(LogCapture::containsMessage("DisplayGLFW::disposeResources"));
    EXPECT_TRUE(LogCapture::containsMessage("DisplayGLFW::restoreResources"));
    for (Texture* texture : {bound, unused})
    {
        EXPECT_FALSE(texture->isDisposed());
        // glIsTexture is true only for a name that has been bound in the current context, so this
        // shows that even the unused texture was built again.
        EXPECT_EQ(glIsTexture(static_cast<Texture_GL*>(texture)->getTextureName()), GL_TRUE);
    }
    // The turn that reopens the window still draws its frame, once.
    EXPECT_EQ(mListener.draws, 1);

    // Left Alt goes up first, so the way back rests on right Alt alone.
    mDisplay->onKey(KEY_LALT, RELEASE);
    altEnter(KEY_RALT, KEY_ENTER);
    ASSERT_TRUE(mDisplay->update());
    EXPECT_FALSE(mDisplay->getWindowMode().fullscreen);
    EXPECT_FALSE(bound->isDisposed());
    bound->destroy();
    unused->destroy();
}

// The new window never saw the Alt key go down, nor will it see it go up.
TEST_F(FullscreenTest, ModifiersAreReadAgainAfterTheToggle)
{
    altEnter(KEY_LALT, KEY_ENTER);
    ASSERT_TRUE(mDisplay->update());
    // Left Alt was never released here, so an empty modifier set means the toggle itself cleared
    // it.
    mDisplay->onKey(KEY_a, PRESS);
    EXPECT_EQ(mListener.lastKey.control, KEYMOD_NONE);
    EXPECT_FALSE(mDisplay->isPressed(KEY_LALT));
}

TEST_F(FullscreenTest, EnterWithoutAltOrOnTheKeypadDoesNotToggle)
{
    mDisplay->onKey(KEY_ENTER, PRESS);
    mDisplay->onKey(KEY_ENTER, RELEASE);
    altEnter(KEY_LALT, KEY_KP_ENTER);
    mDisplay->onKey(KEY_LALT, RELEASE);
    ASSERT_TRUE(mDisplay->update());
    EXPECT_FALSE(mDisplay->getWindowMode().fullscreen);
    EXPECT_FALSE(LogCapture::containsMessage("DisplayGLFW - ALT+ENTER"));
}

TEST_F(FullscreenTest, ABlockedReleaseDoesNotToggle)
{
    // The listener gives this answer to every event of the sequence, and the request is dropped.
    mListener.result = Listener::BLOCK;
    altEnter(KEY_LALT, KEY_ENTER);
    ASSERT_TRUE(mDisplay->update());
    EXPECT_FALSE(mDisplay->getWindowMode().fullscreen);
}
