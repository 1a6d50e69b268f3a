#ifndef DIS_RESOURCEREGISTRY_H
#define DIS_RESOURCEREGISTRY_H

#include "dis_display.h"
#include "dis_fbo.h"
#include "dis_shader.h"
#include "dis_texture.h"
#include "dis_texturekey.h"
#include "dis_vboibo.h"

#include <array>
#include <map>
#include <set>
#include <string>

namespace kestrune
{
namespace display
{
class Texture_GL;
class Shader_GL;
class FBO_GL;
class VBO_GL;
class IBO_GL;

// The display's book of every resource it made: creation with reference counting and the
// texture cache, what is bound where, and the dispose/restore walk around a lost window.
// Deleting a resource erases every record of it, so nothing freed is handed out or bound again.
class ResourceRegistry
{
public:
    static const int kTextureChannels = 8;

    explicit ResourceRegistry(DisplayGL& display);
    ~ResourceRegistry();
    ResourceRegistry(const ResourceRegistry&) = delete;
    ResourceRegistry& operator=(const ResourceRegistry&) = delete;

    Texture* createTexture(const std::string& fileName, const Texture::TextureDeclaration& decl,
                           bool unique);
    Texture* createTexture(const am::Image& image, const Texture::TextureDeclaration& decl);
    Texture* createTexture(const Texture::TextureDeclaration& decl);
    VBO* createVBO(int numVertices, const VertexDef* vertexDef, DisplayGL::ResourceMode mode);
    IBO* createIBO(int numIndices, IBO::Format format, DisplayGL::ResourceMode mode);
    FBO* createFBO(int width, int height, bool addZ);
    // The layout's attribute names are bound to their indices at the link.
    Shader* createShader(const VertexDef* vertexDef);
    Shader* createShader(const std::string& vertName, const std::string& fragName,
                         const VertexDef* vertexDef);
    // Sources are never shared.
    ShaderSource* createVertexShader(const std::string& fileName);
    ShaderSource* createPixelShader(const std::string& fileName);

    // Gives back one reference; the last one deletes the resource.
    void destroy(const Resource* resource);

    void setTexture(Texture* texture, int channel);
    Texture* getTexture(int channel) const;
    int getActiveTextureChannel() const;
    // Null selects the fixed-function pipeline, the window, no buffer. A binding that fails
    // to build its resource leaves nothing recorded.
    void setShader(Shader* shader);
    void setFBO(FBO* fbo);
    void setVBO(VBO* vbo);
    void setIBO(IBO* ibo);
    Shader* getShader() const;
    FBO* getFBO() const;
    VBO* getVBO() const;
    IBO* getIBO() const;
    // From the bound buffers: indices when firstIndex is given or an index buffer is bound,
    // else vertices (all of them when firstVertex is -1).
    void draw(DisplayGL::DrawMode outerMode, int firstIndex, int numIndices, int firstVertex,
              int numVertices);

    void disposeResources();
    void restoreResources();
    // At shutdown: logs how many were never destroyed, then deletes them.
    void deleteRemaining();

    bool contains(const Resource* resource) const;
    size_t size() const;
    size_t textureCacheSize() const;

private:
    template <class Kind> Kind* registered(Kind* resource);
    void forget(const Resource* resource);
    // Unbinds the resource where it is bound; the records forget it even if GL fails.
    void unbindEverywhere(const Resource* resource);
    void unbindAll();
    void checkDrawRange(int first, int count, int size, const char* what) const;

    DisplayGL& mDisplay;
    std::set<Resource*> mResources;
    std::map<TextureKey, Texture_GL*> mTextureCache;
    int mActiveTextureChannel;
    std::array<Texture_GL*, kTextureChannels> mTextureChannels;
    Shader_GL* mCurrentShader;
    VBO_GL* mCurrentVBO;
    IBO_GL* mCurrentIBO;
    FBO_GL* mCurrentFBO;
};
}
}

#endif
