/*
 * Draws into off-screen targets and compares GL's framebuffer binding and viewport, the target the
 * registry records as bound, and the pixels that arrive. Creating a target and attaching a texture
 * raise no complaint; the first setFBO builds the target, restores its texture and reports what
 * does not fit. Unbinding, destroying, disposing and resetting the states all have to end with the
 * window bound and its full viewport set. Textures are counted by reference, so a target keeps its
 * texture alive until the target is destroyed.
 */
#include "dis_fbo_gl.h"
#include "dis_gpu_fixture.h"
#include "dis_texture_gl.h"

#include "kst_test_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kestrune::display::FBO;
using kestrune::display::FBO_GL;
using kestrune::display::Texture;
using kestrune::display::Texture_GL;
using Declaration = kestrune::display::Texture::TextureDeclaration;

namespace
{
class FboTest : public kestrune::test::GpuFixture
{
protected:
    static Declaration targetDeclaration(int width, int height,
                                         Texture::ChannelFormat format = Texture::FORMAT_UINT8)
    {
        Declaration decl;
        decl.width = width;
        decl.height = height;
        decl.channelType = Texture::CHAN_RGBA;
        decl.channelFormat = format;
        decl.useMipmaps = false;
        return decl;
    }

    // A target with one colour texture, which the target alone holds.
    FBO* createTarget(int width, int height, bool addZ,
                      Texture::ChannelFormat format = Texture::FORMAT_UINT8)
    {
        FBO* fbo = mDisplay->createFBO(width, height, addZ);
        Texture* texture = mDisplay->createTexture(targetDeclaration(width, height, format));
        fbo->attach(FBO::COLOR0, texture);
        // attach holds a reference of its own, so this gives up the creator's and leaves the count
        // at 1. Destroying the target then removes the texture too, which the tests see as an
        // empty registry.
        texture->destroy();
        return fbo;
    }

    // The first texel of the texture, R, G, B, A.
    std::array<unsigned char, 4> firstTexel(Texture* texture)
    {
        mDisplay->setTexture(texture, 0);
        const Declaration& decl = texture->getDeclaration();
        // Room for the whole level, since glGetTexImage cannot fetch a part of it.
        std::vector<unsigned char> texels(size_t(decl.width) * decl.height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        mDisplay->setTexture(nullptr, 0);
        return {texels[0], texels[1], texels[2], texels[3]};
    }

    static void clearTo(float r, float g, float b)
    {
        glClearColor(r, g, b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    static const std::array<int, 4> kWholeWindow;
};

// In the order GL reports a viewport: x, y, width, height.
const std::array<int, 4> FboTest::kWholeWindow{0, 0, kWindowSize, kWindowSize};
}

TEST_F(FboTest, BindingSelectsTheTargetWithItsViewportAndUnbindingTheWholeWindow)
{
    FBO* fbo = mDisplay->createFBO(32, 16, false);
    Texture* texture = mDisplay->createTexture(targetDeclaration(32, 16));
    fbo->attach(FBO::COLOR0, texture);
    EXPECT_TRUE(fbo->isDisposed());
    EXPECT_EQ(fbo->getWidth(), 32);
    EXPECT_EQ(fbo->getHeight(), 16);

    // Letterboxed: unbinding still returns to the whole window, not the active area.
    mDisplay->setActiveResolution(32, 32);
    mDisplay->setFBO(fbo);
    EXPECT_FALSE(fbo->isDisposed());
    EXPECT_FALSE(texture->isDisposed()) << "the target restores its texture";
    EXPECT_EQ(integerOf(GL_FRAMEBUFFER_BINDING_EXT), int(static_cast<FBO_GL*>(fbo)->getFrameBuffer()));
    EXPECT_EQ(viewport(), (std::array<int, 4>{0, 0, 32, 16}));
    EXPECT_EQ(registry().getFBO(), fbo);
    clearTo(0.0f, 1.0f, 0.0f);

    mDisplay->setFBO(nullptr);
    EXPECT_EQ(integerOf(GL_FRAMEBUFFER_BINDING_EXT), 0);
    EXPECT_EQ(viewport(), kWholeWindow);
    EXPECT_EQ(registry().getFBO(), nullptr);
    EXPECT_EQ(firstTexel(texture), (std::array<unsigned char, 4>{0, 255, 0, 255}))
        << "what was drawn lands in the texture";
    EXPECT_EQ(readPixel(0, 0), (std::array<unsigned char, 4>{0, 0, 0, 0})) << "not in the window";
}

TEST_F(FboTest, TextureOfAnotherSizeIsRefusedAtFirstUse)
{
    FBO* fbo = mDisplay->createFBO(32, 32, false);
    Texture* texture = mDisplay->createTexture(targetDeclaration(32, 16));
    fbo->attach(FBO::COLOR0, texture);
    // attach took the texture of height 16 without complaint; the sizes are compared when the
    // target is built. The failure has to leave the window as it was, with nothing half bound.
    EXPECT_EQ(messageOf([&] { mDisplay->setFBO(fbo); }),
              "FBO_GL::restoreResource; Texture dimension doesn't match FBO dimensions!");
    EXPECT_TRUE(fbo->isDisposed());
    EXPECT_EQ(registry().getFBO(), nullptr) << "a target that failed is not recorded as bound";
    EXPECT_EQ(integerOf(GL_FRAMEBUFFER_BINDING_EXT), 0);
    EXPECT_EQ(viewport(), kWholeWindow);
}

TEST_F(FboTest, MissingFramebufferExtensionFailsAtFirstUse)
{
    FBO* fbo = createTarget(16, 16, false);
    // Removed after the target was created and given its texture, so the error comes from the
    // first bind.
    mDisplay->removeExtension("GL_EXT_framebuffer_object");
    EXPECT_FALSE(mDisplay->supportsFBO());
    EXPECT_EQ(messageOf([&] { mDisplay->setFBO(fbo); }),
              "Display::FBO_GL; Render Targets not supported [GL_EXT_framebuffer_object]");
    EXPECT_EQ(registry().getFBO(), nullptr);
}

TEST_F(FboTest, DepthBufferOnlyWhenAsked)
{
    for (bool addZ : {true, false})
    {
        SCOPED_TRACE(addZ ? "with depth" : "without depth");
        FBO* fbo = createTarget(16, 16, addZ);
        mDisplay->setFBO(fbo);
        EXPECT_EQ(static_cast<FBO_GL*>(fbo)->getDepthBuffer() != 0, addZ);
        // GL_DEPTH_BITS describes the bound framebuffer, so the query has to follow setFBO.
        EXPECT_EQ(integerOf(GL_DEPTH_BITS) >= 24, addZ);
        // A new depth buffer holds undefined values, so it is cleared before the depth test is
        // used.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glColor4f(1, 0, 0, 1);
        // Red is the nearer quad and is drawn first. With depth, GL_LESS rejects the blue one
        // behind it; without depth, blue simply covers red.
        drawViewportQuad(-0.5f);
        glColor4f(0, 0, 1, 1);
        drawViewportQuad(0.5f);
        glDisable(GL_DEPTH_TEST);
        // Without a depth buffer the depth test passes every fragment.
        const std::array<unsigned char, 4> expected =
            addZ ? std::array<unsigned char, 4>{255, 0, 0, 255} : std::array<unsigned char, 4>{0, 0, 255, 255};
        EXPECT_EQ(readPixel(8, 8), expected);
        mDisplay->setFBO(nullptr);
        fbo->destroy();
    }
    EXPECT_EQ(registry().size(), 0u);
}

TEST_F(FboTest, FloatTargetKeepsValuesOutsideTheUnitRange)
{
    FBO* fbo = createTarget(16, 16, false, Texture::FORMAT_F32);
    kestrune::display::Shader* shader = createProgram("f.vert", kTransformVertex, "f.frag", kTintFragment);
    mDisplay->setFBO(fbo);
    // An 8-bit target would clamp 2.5 to 1 and -1 to 0. The values are exact in binary, so they
    // can be compared without a tolerance.
    useTint(shader, 2.5f, -1.0f, 0.25f, 1.0f);
    drawViewportQuad();
    EXPECT_EQ(readFloatPixel(4, 4), (std::array<float, 4>{2.5f, -1.0f, 0.25f, 1.0f}));
}

TEST_F(FboTest, AttachedTextureLivesUntilEveryHolderLetsGo)
{
    Texture* texture = mDisplay->createTexture(targetDeclaration(16, 16));
    FBO* first = mDisplay->createFBO(16, 16, false);
    FBO* second = mDisplay->createFBO(16, 16, false);
    first->attach(FBO::COLOR0, texture);
    second->attach(FBO::COLOR0, texture);
    // One for the creator and one for each target. destroy on the texture brings it to 2, and
    // destroying the first target to 1.
    EXPECT_EQ(texture->getRef(), 3);
    texture->destroy();
    mDisplay->setFBO(first);
    mDisplay->setFBO(second);
    first->destroy();
    EXPECT_TRUE(registry().contains(texture));
    EXPECT_EQ(texture->getRef(), 1);
    second->destroy();
    EXPECT_EQ(registry().size(), 0u);
}

TEST_F(FboTest, DestroyingTheBoundTargetReturnsToTheWindow)
{
    FBO* fbo = createTarget(16, 16, true);
    mDisplay->setFBO(fbo);
    // There is no setFBO(nullptr) first: destroy itself has to unbind the target and restore the
    // viewport.
    fbo->destroy();
    EXPECT_EQ(registry().getFBO(), nullptr);
    EXPECT_EQ(integerOf(GL_FRAMEBUFFER_BINDING_EXT), 0);
    EXPECT_EQ(viewport(), kWholeWindow);
    EXPECT_EQ(registry().size(), 0u) << "its texture went with it";
    mDisplay->resetStates();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(FboTest, DisposeAndRestoreRebuildTheTargetAndItsTexture)
{
    FBO* fbo = createTarget(16, 16, true);
    mDisplay->setFBO(fbo);
    registry().disposeResources();
    EXPECT_TRUE(fbo->isDisposed());
    EXPECT_EQ(registry().getFBO(), nullptr);
    EXPECT_EQ(integerOf(GL_FRAMEBUFFER_BINDING_EXT), 0);
    EXPECT_EQ(viewport(), kWholeWindow);

    registry().restoreResources();
    EXPECT_FALSE(fbo->isDisposed());
    // Disposing dropped the binding, so the target is bound again. It is painted anew as well: the
    // test checks that the target works, not that its old pixels survive.
    mDisplay->setFBO(fbo);
    clearTo(0.0f, 0.0f, 1.0f);
    EXPECT_EQ(readPixel(2, 2), (std::array<unsigned char, 4>{0, 0, 255, 255}));
    mDisplay->setFBO(nullptr);
}

// A listener may leave its target bound at the end of a frame.
TEST_F(FboTest, StateResetWithATargetLeftBoundReturnsToTheWindow)
{
    FBO* fbo = createTarget(16, 16, false);
    // Frames that end with the target bound and frames that end without it, in both orders.
    for (bool leftBound : {true, true, false, true, false, false})
    {
        // The six rounds cover all four transitions: bound then bound, bound then not, not then
        // bound, and not then not.
        if (leftBound)
            mDisplay->setFBO(fbo);
        EXPECT_NO_THROW(mDisplay->resetStates());
        EXPECT_EQ(integerOf(GL_FRAMEBUFFER_BINDING_EXT), 0);
        // The draw buffer belongs to the framebuffer in use, so GL_BACK here confirms that the
        // window is selected again.
        EXPECT_EQ(integerOf(GL_DRAW_BUFFER), GL_BACK);
        EXPECT_EQ(viewport(), kWholeWindow);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
