/*
 * Declares a GL texture that can be rebuilt from one of three origins: a bare declaration, a file
 * name or a kept image. Restoring uploads from that origin and disposing gives up the GL object,
 * while the declaration and the origin stay behind for the next restore.
 */
#ifndef DIS_TEXTURE_GL_H
#define DIS_TEXTURE_GL_H

#include "dis_texture.h"

#include <string>

namespace kestrune
{
namespace display
{
class Texture_GL : public Texture
{
public:
    // An empty (black) texture of the declared size.
    Texture_GL(DisplayGL* display, const TextureDeclaration& decl);
    // Read from the archives at each restore.
    Texture_GL(DisplayGL* display, const std::string& fileName, const TextureDeclaration& decl);
    // Uploaded from the kept image at each restore.
    Texture_GL(DisplayGL* display, const am::Image& image, const TextureDeclaration& decl);
    ~Texture_GL() override;

    void disposeResource(bool contextLost) override;
    void restoreResource() override;
    void updateMipmaps() override;
    const TextureDeclaration& getDeclaration() const override;

    void bind();
    void unbind();
    unsigned getTextureName() const;
    unsigned getTargetGL() const;
    unsigned getFormatGL() const;

private:
    void init(const am::Image& image);
    void initDecl(const TextureDeclaration& decl);
    void loadImage(const am::Image& image, unsigned target, unsigned format, int x0, int y0, int x1,
                   int y1, bool flip);
    void upload(unsigned target, unsigned format, const unsigned char* data);
    std::string describedName() const;

    // Not a plain copy of what the caller passed: defaults are resolved, and the size is the real
    // one after the first restore.
    TextureDeclaration mDecl;
    // Only the name is kept, so a file changed on disk shows its new pixels after the next
    // restore.
    std::string mRestoreFilename;
    am::Image mRestoreImage;
    unsigned mTargetGL;
    unsigned mFormatGL;
    unsigned mTexture;
};
}
}

#endif
