/*
 * Checks that render targets, programs and vertex buffers outlive the loss of their GL context.
 * One test toggles fullscreen and expects the same green quad before and after. The other tells
 * the resources that the context is lost while it is in fact still alive, so GL can be asked what
 * became of the old names.
 */
#include "dis_fbo_gl.h"
#include "dis_gpu_fixture.h"
#include "dis_key.h"
#include "dis_shader_gl.h"
#include "dis_vboibo_gl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using kestrune::display::DisplayGL;
using kestrune::display::DisplayGLFW;
using kestrune::display::FBO;
using kestrune::display::Shader;
using kestrune::display::Texture;
using kestrune::display::VBO;
using kestrune::display::VBO_GL;

namespace
{
class GpuFullscreenTest : public kestrune::test::GpuFixture
{
protected:
    // Alt is released only after the turn that performs the toggle, so its release reaches the new
    // window's display state. If update() fails, the assertion returns from here with Alt still
    // down and the calling test carries on.
    void altEnter()
    {
        mDisplay->onKey(kestrune::display::KEY_LALT, DisplayGLFW::INPUT_PRESS);
        mDisplay->onKey(kestrune::display::KEY_ENTER, DisplayGLFW::INPUT_PRESS);
        mDisplay->onKey(kestrune::display::KEY_ENTER, DisplayGLFW::INPUT_RELEASE);
        ASSERT_TRUE(mDisplay->update());
        mDisplay->onKey(kestrune::display::KEY_LALT, DisplayGLFW::INPUT_RELEASE);
    }

    // Draws the buffer's quad with the program into the target and reads the target back.
    std::array<unsigned char, 4> drawInto(FBO* fbo, Shader* shader, VBO* vbo)
    {
        mDisplay->setFBO(fbo);
        // Clearing to transparent black keeps a green pixel from an earlier draw from passing for
        // a new one.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        useTint(shader, 0.0f, 1.0f, 0.0f, 1.0f);
        mDisplay->setVBO(vbo);
        mDisplay->draw(DisplayGL::DRAW_TRIANGLES, -1, 0, -1, 0);
        // The pixel has to be read before resetStates, while the target is still set.
        const std::array<unsigned char, 4> pixel = readPixel(4, 4);
        mDisplay->resetStates();
        return pixel;
    }
};
}

TEST_F(GpuFullscreenTest, ProgramsTargetsAndBuffersWorkAfterTheToggle)
{
    Texture::TextureDeclaration decl;
    decl.width = decl.height = 16;
    decl.useMipmaps = false;
    FBO* fbo = mDisplay->createFBO(16, 16, true);
    Texture* texture = mDisplay->createTexture(decl);
    fbo->attach(FBO::COLOR0, texture);
    // The test does not touch the texture again, yet both draws need it, so the attachment must
    // keep it alive.
    texture->destroy();
    Shader* shader = createProgram("p.vert", kPositionVertex, "p.frag", kTintFragment, &mPositionLayout);
    // Two triangles cover the viewport: 6 vertices of 2 floats make the 12 values.
    const float quad[12] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    VBO* vbo = mDisplay->createVBO(6, &mPositionLayout, DisplayGL::MODE_STATIC);
    vbo->replace(0, 6, quad);

    const std::array<unsigned char, 4> green{0, 255, 0, 255};
    // This draw is asserted before the toggle, so a later mismatch can be put down to the toggle.
    ASSERT_EQ(drawInto(fbo, shader, vbo), green);
    const size_t resources = registry().size();
    altEnter();
    ASSERT_TRUE(mDisplay->getWindowMode().fullscreen);
    for (kestrune::display::Resource* resource : std::vector<kestrune::display::Resource*>{fbo, shader, vbo})
        EXPECT_FALSE(resource->isDisposed());
    // An equal count shows that the resources were restored in place, with none dropped or
    // registered twice.
    EXPECT_EQ(registry().size(), resources);

    const VBO_GL* gl = static_cast<VBO_GL*>(vbo);
    std::vector<float> uploaded(12);
    // The contents are read through GL itself, so the comparison covers what the new context holds
    // and not a copy kept in memory.
    glBindBuffer(GL_ARRAY_BUFFER, gl->getBufferName());
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(quad), uploaded.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    EXPECT_EQ(std::memcmp(uploaded.data(), quad, sizeof(quad)), 0) << "the buffer came back with its contents";
    EXPECT_EQ(drawInto(fbo, shader, vbo), green);
}

// The window that owned the objects is gone: their names are forgotten without GL calls.
TEST_F(GpuFullscreenTest, LostContextDisposeForgetsNamesWithoutDeletingThem)
{
    Texture::TextureDeclaration decl;
    decl.width = decl.height = 8;
    decl.useMipmaps = false;
    FBO* fbo = mDisplay->createFBO(8, 8, true);
    Texture* texture = mDisplay->createTexture(decl);
    fbo->attach(FBO::COLOR0, texture);
    Shader* shader = createProgram("p.vert", kPositionVertex, "p.frag", kTintFragment, &mPositionLayout);
    VBO* vbo = mDisplay->createVBO(3, &mPositionLayout, DisplayGL::MODE_STATIC);
    // Each object is set once so that it exists in GL before its name is read: glIsBuffer and
    // glIsFramebufferEXT are false for a name that was never bound.
    mDisplay->setFBO(fbo);
    mDisplay->setShader(shader);
    mDisplay->setVBO(vbo);
    mDisplay->resetStates();

    auto* fboGL = static_cast<kestrune::display::FBO_GL*>(fbo);
    auto* shaderGL = static_cast<kestrune::display::Shader_GL*>(shader);
    auto* vboGL = static_cast<VBO_GL*>(vbo);
    const GLuint frameBuffer = fboGL->getFrameBuffer();
    const GLuint program = shaderGL->getHandle();
    const GLuint buffer = vboGL->getBufferName();
    // The argument true stands for a lost context: the names are to be zeroed without any delete
    // call.
    for (kestrune::display::Resource* resource : std::vector<kestrune::display::Resource*>{fbo, shader, vbo})
        resource->disposeResource(true);
    EXPECT_EQ(fboGL->getFrameBuffer(), 0u);
    EXPECT_EQ(fboGL->getDepthBuffer(), 0u);
    EXPECT_EQ(shaderGL->getHandle(), 0u);
    EXPECT_FALSE(shaderGL->isLinked());
    EXPECT_EQ(vboGL->getBufferName(), 0u);
    // The context is still current, so these would be false had disposal deleted the objects.
    EXPECT_EQ(glIsFramebufferEXT(frameBuffer), GL_TRUE);
    EXPECT_EQ(glIsProgram(program), GL_TRUE);
    EXPECT_EQ(glIsBuffer(buffer), GL_TRUE);
    // After the disposal no resource knows these names, so the test deletes the objects itself.
    glDeleteFramebuffersEXT(1, &frameBuffer);
    glDeleteProgram(program);
    glDeleteBuffers(1, &buffer);

    // The handle is zero at this point, so setting the shader has to compile and link again.
    mDisplay->setShader(shader);
    EXPECT_TRUE(shaderGL->isLinked()) << "a later binding builds it afresh";
    texture->destroy();
}
