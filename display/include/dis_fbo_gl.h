#ifndef DIS_FBO_GL_H
#define DIS_FBO_GL_H

#include "dis_fbo.h"

#include <vector>

namespace kestrune
{
namespace display
{
class Texture_GL;

class FBO_GL : public FBO
{
public:
    struct Entry
    {
        Attachment attachment;
        unsigned attachmentGL;
        Texture_GL* texture;
    };

    FBO_GL(DisplayGL* display, int width, int height, bool addZ);
    ~FBO_GL() override;

    void disposeResource(bool contextLost) override;
    // Restores the attached textures first; throws without framebuffer objects or when a
    // texture's size differs from the target's.
    void restoreResource() override;
    void dettachAll() override;

    int getWidth() const override;
    int getHeight() const override;
    void attach(Attachment attachment, Texture* texture) override;

    void bind();
    // Back to the window, with the viewport over the whole window.
    void unbind();
    unsigned getFrameBuffer() const;
    unsigned getDepthBuffer() const;

private:
    void releaseTextures();
    void deleteBuffers();

    std::vector<Entry> attachments;
    bool mRenderZ;
    int mScreenX, mScreenY;
    unsigned mFrameBuffer;
    unsigned mDepthTexture;
};
}
}

#endif
