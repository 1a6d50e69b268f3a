/*
 * Keeps an OpenGL render target made of textures plus an optional depth renderbuffer, using the
 * EXT framebuffer calls. Attaching only records a texture; the GL objects are built in
 * restoreResource, which bind calls while the target is disposed. disposeResource drops the GL
 * names but keeps the texture list, so the same target can be built again after a lost context.
 * bind and unbind also set the viewport, to the target's size and back to the window's.
 */
#include "dis_fbo_gl.h"

#include "dis_display.h"
#include "dis_glinclude.h"
#include "dis_texture_gl.h"

#include <cassert>
#include <cstdio>
#include <exception>

#define CHECK_GL(text) GL_REPORT_ERROR(__FILE__, __LINE__, text)

namespace kestrune
{
namespace display
{
namespace
{
GLenum attachmentPoint(FBO::Attachment attachment)
{
    switch (attachment)
    {
    case FBO::COLOR0: return GL_COLOR_ATTACHMENT0_EXT;
    case FBO::COLOR1: return GL_COLOR_ATTACHMENT1_EXT;
    case FBO::COLOR2: return GL_COLOR_ATTACHMENT2_EXT;
    case FBO::COLOR3: return GL_COLOR_ATTACHMENT3_EXT;
    case FBO::DEPTH: return GL_DEPTH_ATTACHMENT_EXT;
    case FBO::STENCIL: return GL_STENCIL_ATTACHMENT_EXT;
    }
    return GL_COLOR_ATTACHMENT0_EXT;
}

// Incompleteness is only reported: the target may still be usable on a lenient driver.
void CheckFramebufferStatus()
{
    // The query covers the framebuffer bound at the moment, so restoreResource calls this before
    // it unbinds.
    const GLenum status = glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT);
    GL_REPORT_ERROR(__FILE__, __LINE__, "glCheckFramebufferStatusEXT");
    const char* line = nullptr;
    switch (status)
    {
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_EXT:
        line = "Framebuffer incomplete, missing attachment";
        break;
    case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT:
        line = "Framebuffer incomplete, attached images must have same dimensions";
        break;
    case GL_FRAMEBUFFER_INCOMPLETE_FORMATS_EXT:
        line = "Framebuffer incomplete, attached images must have same format";
        break;
    case GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER_EXT:
        line = "Framebuffer incomplete, missing draw buffer";
        break;
    case GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER_EXT:
        line = "Framebuffer incomplete, missing read buffer";
        break;
    case GL_FRAMEBUFFER_UNSUPPORTED_EXT:
        line = "Unsupported framebuffer format";
        break;
    // A complete framebuffer lands here too, as does a status without a text; line stays null and
    // nothing is printed.
    default:
        break;
    }
    if (line != nullptr)
        std::printf("%s\n", line);
}
}

FBO_GL::FBO_GL(DisplayGL* display, int width, int height, bool addZ)
    : FBO(display), mRenderZ(addZ), mScreenX(width), mScreenY(height), mFrameBuffer(0), mDepthTexture(0)
{
    assert(width != 0);
    assert(height != 0);
}

FBO_GL::~FBO_GL()
{
    // An exception leaving a destructor would end the program, so it is logged here and the GL
    // names are still deleted below.
    try
    {
        releaseTextures();
    }
    catch (const std::exception& error)
    {
        KST_LOG("error", "display", "Releasing the textures of a render target: %s", error.what());
    }
    // A target whose build failed half-way keeps its names while disposed.
    deleteBuffers();
}

void FBO_GL::releaseTextures()
{
    // The list is emptied before the first destroy, so a throw part-way cannot lead to a second
    // release of the same entries.
    std::vector<Entry> released;
    released.swap(attachments);
    for (const Entry& entry : released)
        entry.texture->destroy();
}

void FBO_GL::deleteBuffers()
{
    if (mFrameBuffer != 0)
        glDeleteFramebuffersEXT(1, &mFrameBuffer);
    if (mDepthTexture != 0)
        glDeleteRenderbuffersEXT(1, &mDepthTexture);
    // Zeroed names make a second call do nothing, so the destructor can call this on a target
    // already disposed.
    mFrameBuffer = 0;
    mDepthTexture = 0;
}

void FBO_GL::disposeResource(bool contextLost)
{
    assert(!mDisposed);
    // With the context lost the names no longer exist in GL, so they are only forgotten; deleting
    // them could hit objects of a new context.
    if (!contextLost)
    {
        deleteBuffers();
        CHECK_GL("glDeleteFramebuffersEXT");
    }
    mFrameBuffer = 0;
    mDepthTexture = 0;
    mDisposed = true;
}

void FBO_GL::restoreResource()
{
    assert(mDisposed);
    if (!mDisplay->hasExtension("GL_EXT_framebuffer_object"))
        throw Exception("Display::FBO_GL; Render Targets not supported [GL_EXT_framebuffer_object]");
    // A retry after a failed build starts afresh.
    deleteBuffers();
    // The textures are checked before any GL object exists, so a mismatch leaves nothing bound.
    for (const Entry& entry : attachments)
    {
        // A disposed texture must be rebuilt first, since its GL name is attached below.
        if (entry.texture->isDisposed())
            entry.texture->restoreResource();
        const Texture::TextureDeclaration& decl = entry.texture->getDeclaration();
        if (decl.width != mScreenX || decl.height != mScreenY)
            throw Exception("FBO_GL::restoreResource; Texture dimension doesn't match FBO dimensions!");
    }
    glGenFramebuffersEXT(1, &mFrameBuffer);
    CHECK_GL("glGenFramebuffersEXT");
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, mFrameBuffer);
    CHECK_GL("glBindFramebufferEXT");
    for (const Entry& entry : attachments)
    {
        glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, entry.attachmentGL, entry.texture->getTargetGL(),
                                  entry.texture->getTextureName(), 0);
        CHECK_GL("glFramebufferTexture2DEXT");
    }
    if (mRenderZ)
    {
        // Despite its name, mDepthTexture holds a renderbuffer: depth can be tested while drawing
        // but not sampled as a texture.
        glGenRenderbuffersEXT(1, &mDepthTexture);
        CHECK_GL("glGenRenderbuffersEXT");
        glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, mDepthTexture);
        CHECK_GL("glBindRenderbufferEXT");
        glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, mScreenX, mScreenY);
        CHECK_GL("glRenderbufferStorageEXT");
        glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                                     mDepthTexture);
        CHECK_GL("glFramebufferRenderbufferEXT");
    }
    CheckFramebufferStatus();
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    CHECK_GL("glBindFramebufferEXT(0)");
    // Cleared last, so an exception above leaves the target disposed and the next bind tries
    // again.
    mDisposed = false;
}

void FBO_GL::dettachAll()
{
    releaseTextures();
}

int FBO_GL::getWidth() const
{
    return mScreenX;
}

int FBO_GL::getHeight() const
{
    return mScreenY;
}

void FBO_GL::attach(Attachment attachment, Texture* texture)
{
    if (texture == nullptr)
        throw Exception("FBO::attach; No texture to attach");
    // Holds the texture for as long as it is listed; releaseTextures pairs this with destroy.
    texture->incRef();
    // A framebuffer already built is not changed here; the new entry counts from the next
    // restoreResource.
    attachments.push_back({attachment, attachmentPoint(attachment), static_cast<Texture_GL*>(texture)});
}

void FBO_GL::bind()
{
    if (mDisposed)
        restoreResource();
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, mFrameBuffer);
    CHECK_GL("glBindFramebufferEXT");
    glViewport(0, 0, mScreenX, mScreenY);
    CHECK_GL("glViewport");
}

void FBO_GL::unbind()
{
    // Name 0 is the window's own framebuffer. A target bound before this one is not brought back,
    // so targets do not nest.
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    CHECK_GL("glBindFramebufferEXT(0)");
    const WindowMode& window = mDisplay->getWindowMode();
    glViewport(0, 0, window.width, window.height);
    CHECK_GL("glViewport");
}

unsigned FBO_GL::getFrameBuffer() const
{
    return mFrameBuffer;
}

unsigned FBO_GL::getDepthBuffer() const
{
    // Stays 0 for a target made without addZ.
    return mDepthTexture;
}
}
}
