/*
 * Creates and owns the display's GL resources, and tracks which shader, buffers, framebuffer and
 * textures are bound. The create methods enter each object in mResources, destroy gives back a
 * reference and deletes at zero, and the set methods skip binds that the records show to be
 * redundant. draw relies on those records to pick its buffer and check ranges, so code that binds
 * behind the registry's back would mislead it. disposeResources and restoreResources release and
 * bring back the objects' contents without changing who owns them.
 */
#include "dis_resourceregistry.h"

#include "dis_fbo_gl.h"
#include "dis_glinclude.h"
#include "dis_shader_gl.h"
#include "dis_texture_gl.h"
#include "dis_vboibo_gl.h"

#include <cassert>

#include <exception>
#include <vector>

namespace kestrune
{
namespace display
{
namespace
{
// The record forgets the previous object before it is unbound, and learns the next one only
// once it is bound, so a GL failure on the way never leaves a stale record.
template <class Kind> void rebind(Kind*& current, Kind* next)
{
    if (next == current)
        return;
    if (Kind* previous = current)
    {
        current = nullptr;
        previous->unbind();
    }
    if (next)
    {
        next->bind();
        current = next;
    }
}

void checkChannel(int channel)
{
    // The channel indexes mTextureChannels, so it must be checked before each use.
    if (channel < 0 || channel >= ResourceRegistry::kTextureChannels)
        throw Exception("Texture channel %d is not one of the %d texture units", channel,
                        ResourceRegistry::kTextureChannels);
}
}

// The records start out matching a fresh GL context, with texture unit 0 active and nothing bound.
ResourceRegistry::ResourceRegistry(DisplayGL& display)
    : mDisplay(display),
      mActiveTextureChannel(0),
      mTextureChannels{},
      mCurrentShader(nullptr),
      mCurrentVBO(nullptr),
      mCurrentIBO(nullptr),
      mCurrentFBO(nullptr)
{
}

ResourceRegistry::~ResourceRegistry()
{
    // An exception leaving a destructor would end the program, so it is logged instead.
    try
    {
        deleteRemaining();
    }
    catch (const std::exception& error)
    {
        KST_LOG("error", "display", "Deleting the remaining resources: %s", error.what());
    }
}

// Takes an object that is already constructed, so a constructor that throws leaves no entry
// behind. The concrete type is returned for callers that need it.
template <class Kind> Kind* ResourceRegistry::registered(Kind* resource)
{
    mResources.insert(resource);
    return resource;
}

Texture* ResourceRegistry::createTexture(const std::string& fileName,
                                         const Texture::TextureDeclaration& decl, bool unique)
{
    TextureKey key{fileName, decl};
    if (!unique)
    {
        const auto cached = mTextureCache.find(key);
        if (cached != mTextureCache.end())
        {
            // A cache hit counts as another reference, so each createTexture call needs its own
            // destroy: after two calls for one file the first destroy lowers the count to 1 and
            // the second deletes.
            cached->second->incRef();
            return cached->second;
        }
    }
    Texture_GL* texture = registered(new Texture_GL(&mDisplay, fileName, decl));
    mTextureCache[key] = texture;
    return texture;
}

Texture* ResourceRegistry::createTexture(const am::Image& image, const Texture::TextureDeclaration& decl)
{
    return registered(new Texture_GL(&mDisplay, image, decl));
}

Texture* ResourceRegistry::createTexture(const Texture::TextureDeclaration& decl)
{
    return registered(new Texture_GL(&mDisplay, decl));
}

VBO* ResourceRegistry::createVBO(int numVertices, const VertexDef* vertexDef, DisplayGL::ResourceMode mode)
{
    return registered(new VBO_GL(&mDisplay, numVertices, vertexDef, mode));
}

IBO* ResourceRegistry::createIBO(int numIndices, IBO::Format format, DisplayGL::ResourceMode mode)
{
    return registered(new IBO_GL(&mDisplay, numIndices, format, mode));
}

FBO* ResourceRegistry::createFBO(int width, int height, bool addZ)
{
    return registered(new FBO_GL(&mDisplay, width, height, addZ));
}

Shader* ResourceRegistry::createShader(const VertexDef* vertexDef)
{
    Shader_GL* shader = registered(new Shader_GL(&mDisplay));
    if (vertexDef != nullptr)
        shader->setVertexAttrib(vertexDef);
    return shader;
}

Shader* ResourceRegistry::createShader(const std::string& vertName, const std::string& fragName,
                                       const VertexDef* vertexDef)
{
    Shader* shader = createShader(vertexDef);
    shader->attach(vertName, fragName);
    return shader;
}

ShaderSource* ResourceRegistry::createVertexShader(const std::string& fileName)
{
    return registered(new VertexShaderSource_GL(&mDisplay, fileName));
}

ShaderSource* ResourceRegistry::createPixelShader(const std::string& fileName)
{
    return registered(new PixelShaderSource_GL(&mDisplay, fileName));
}

// Gives back one reference and deletes the object when none is left. An unknown pointer is logged
// by address and never dereferenced, since it may already be deleted.
void ResourceRegistry::destroy(const Resource* resource)
{
    const auto found = mResources.find(const_cast<Resource*>(resource));
    if (found == mResources.end())
    {
        KST_LOG("warning", "display", "Destroying a resource this display does not hold (%p)",
                static_cast<const void*>(resource));
        return;
    }
    Resource* live = *found;
    live->decRef();
    if (live->getRef() > 0)
        return;
    // Out of the books first: a deleted resource may give back references of its own.
    mResources.erase(found);
    // Has to come before the delete, because unbinding calls methods of the object.
    forget(live);
    delete live;
}

// Removes what would become dangling pointers: the current bindings, the texture channels and the
// cache entries. Channels are cleared in the records only, since deleting a GL texture also
// unbinds it.
void ResourceRegistry::forget(const Resource* resource)
{
    unbindEverywhere(resource);
    for (Texture_GL*& bound : mTextureChannels)
        if (bound == resource)
            bound = nullptr;
    // Erasing returns the following entry, so the loop goes on without using an invalid iterator.
    for (auto entry = mTextureCache.begin(); entry != mTextureCache.end();)
        entry = entry->second == resource ? mTextureCache.erase(entry) : std::next(entry);
}

// A failure is logged and not passed on, so that destroy still reaches its delete. rebind has
// cleared the record before it unbinds, so no pointer to the object stays behind even then.
void ResourceRegistry::unbindEverywhere(const Resource* resource)
{
    try
    {
        if (resource == mCurrentShader)
            setShader(nullptr);
        if (resource == mCurrentFBO)
            setFBO(nullptr);
        if (resource == mCurrentVBO)
            setVBO(nullptr);
        if (resource == mCurrentIBO)
            setIBO(nullptr);
    }
    catch (const std::exception& error)
    {
        KST_LOG("error", "display", "Unbinding a deleted resource: %s", error.what());
    }
}

void ResourceRegistry::unbindAll()
{
    setVBO(nullptr);
    setFBO(nullptr);
    setIBO(nullptr);
    setShader(nullptr);
}

void ResourceRegistry::setShader(Shader* shader)
{
    // The cast holds because the shaders made here are Shader_GL objects; the other setters rely
    // on the same rule for their own kinds.
    rebind(mCurrentShader, static_cast<Shader_GL*>(shader));
}

void ResourceRegistry::setFBO(FBO* fbo)
{
    rebind(mCurrentFBO, static_cast<FBO_GL*>(fbo));
}

void ResourceRegistry::setVBO(VBO* vbo)
{
    rebind(mCurrentVBO, static_cast<VBO_GL*>(vbo));
}

void ResourceRegistry::setIBO(IBO* ibo)
{
    rebind(mCurrentIBO, static_cast<IBO_GL*>(ibo));
}

Shader* ResourceRegistry::getShader() const
{
    return mCurrentShader;
}

FBO* ResourceRegistry::getFBO() const
{
    return mCurrentFBO;
}

VBO* ResourceRegistry::getVBO() const
{
    return mCurrentVBO;
}

IBO* ResourceRegistry::getIBO() const
{
    return mCurrentIBO;
}

void ResourceRegistry::checkDrawRange(int first, int count, int size, const char* what) const
{
    // Comparing count with size - first avoids the overflow that first + count could cause. With
    // size 10, first 8 and count 3, 3 exceeds the remaining 2 and throws; an empty range at the
    // very end passes.
    if (first < 0 || count < 0 || first > size || count > size - first)
        throw Exception("Display::draw; %s %d to %d are outside the bound buffer of %d", what, first,
                        first + count - 1, size);
}

// Draws indexed when an index buffer is bound or firstIndex is not -1, and otherwise draws plain
// vertices. A first value of -1 means the whole buffer, and the count passed with it is ignored.
void ResourceRegistry::draw(DisplayGL::DrawMode outerMode, int firstIndex, int numIndices,
                            int firstVertex, int numVertices)
{
    assert(outerMode != DisplayGL::DRAW_NONE);
    // Modes other than points and lines are drawn as triangles.
    GLenum primitive = GL_TRIANGLES;
    if (outerMode == DisplayGL::DRAW_POINTS)
        primitive = GL_POINTS;
    else if (outerMode == DisplayGL::DRAW_LINES)
        primitive = GL_LINES;
    if (firstIndex != -1 || mCurrentIBO)
    {
        if (!mCurrentIBO)
            throw Exception("Display::draw; Drawing indices %d to %d without an index buffer",
                            firstIndex, firstIndex + numIndices - 1);
        if (firstIndex == -1)
        {
            firstIndex = 0;
            numIndices = mCurrentIBO->getNumIndices();
        }
        checkDrawRange(firstIndex, numIndices, mCurrentIBO->getNumIndices(), "Indices");
        glDrawElements(primitive, numIndices, mCurrentIBO->getFormatGL(),
                       mCurrentIBO->getPointerGL(firstIndex));
        GL_REPORT_ERROR(__FILE__, __LINE__, "glDrawElements");
        return;
    }
    if (!mCurrentVBO)
        throw Exception("Display::draw; Drawing vertices without a vertex buffer");
    if (firstVertex == -1)
    {
        firstVertex = 0;
        numVertices = mCurrentVBO->getNumVertices();
    }
    checkDrawRange(firstVertex, numVertices, mCurrentVBO->getNumVertices(), "Vertices");
    glDrawArrays(primitive, firstVertex, numVertices);
    GL_REPORT_ERROR(__FILE__, __LINE__, "glDrawArrays");
}

// Binds a texture to a unit, or clears the unit when texture is null. The unit also stays the
// active one afterwards, even if its texture did not change.
void ResourceRegistry::setTexture(Texture* texture, int channel)
{
    checkChannel(channel);
    Texture_GL* textureGL = static_cast<Texture_GL*>(texture);
    if (channel == mActiveTextureChannel && mTextureChannels[channel] == textureGL)
        return;
    // glBindTexture acts on the active unit, so the switch must come before the bind. The record
    // changes only after GL has accepted the switch.
    if (channel != mActiveTextureChannel)
    {
        glActiveTexture(GLenum(GL_TEXTURE0 + channel));
        GL_REPORT_ERROR(__FILE__, __LINE__, "glActiveTexture");
        mActiveTextureChannel = channel;
    }
    if (textureGL)
    {
        textureGL->bind();
        mTextureChannels[channel] = textureGL;
    }
    else if (mTextureChannels[channel])
    {
        mTextureChannels[channel]->unbind();
        mTextureChannels[channel] = nullptr;
    }
}

Texture* ResourceRegistry::getTexture(int channel) const
{
    checkChannel(channel);
    return mTextureChannels[channel];
}

int ResourceRegistry::getActiveTextureChannel() const
{
    return mActiveTextureChannel;
}

// Releases the GL side of each resource but keeps the objects registered, so pointers held by
// callers stay valid until restoreResources brings the contents back. Unbinding comes first, while
// the GL objects still exist.
void ResourceRegistry::disposeResources()
{
    KST_LOG("log", "app", "DisplayGLFW::disposeResources");
    unbindAll();
    // GL unbinds a deleted texture from its unit by itself; the records follow it.
    mTextureChannels.fill(nullptr);
    for (Resource* resource : mResources)
        if (!resource->isDisposed())
            resource->disposeResource(false);
}

void ResourceRegistry::restoreResources()
{
    KST_LOG("log", "app", "DisplayGLFW::restoreResources");
    // Only disposed resources are restored, so one that is still live is not loaded a second time.
    for (Resource* resource : mResources)
        if (resource->isDisposed())
            resource->restoreResource();
}

// Deletes whatever is still registered, whatever its reference count. Resources first let go of
// each other through dettachAll, and those still left are then deleted.
void ResourceRegistry::deleteRemaining()
{
    if (mResources.empty())
        return;
    KST_LOG("log", "app", "When destructing glfw-display, there was %d resources not destroyed.",
            int(mResources.size()));
    // Letting go of references may delete other entries, so walk a snapshot.
    const std::vector<Resource*> snapshot(mResources.begin(), mResources.end());
    for (Resource* resource : snapshot)
        if (mResources.count(resource))
            resource->dettachAll();
    std::set<Resource*> doomed;
    // Emptying mResources first means that a destroy call from a destructor finds nothing and only
    // logs, so no object is deleted twice.
    doomed.swap(mResources);
    mTextureCache.clear();
    mTextureChannels.fill(nullptr);
    // The records are cleared without unbinding, so later code cannot reach an object that is
    // about to be deleted.
    mCurrentShader = nullptr;
    mCurrentVBO = nullptr;
    mCurrentIBO = nullptr;
    mCurrentFBO = nullptr;
    for (Resource* resource : doomed)
        delete resource;
}

bool ResourceRegistry::contains(const Resource* resource) const
{
    // The cast is needed only because the set stores non-const pointers. The pointer is compared
    // and not followed, so asking about a deleted resource is allowed.
    return mResources.count(const_cast<Resource*>(resource)) != 0;
}

size_t ResourceRegistry::size() const
{
    return mResources.size();
}

size_t ResourceRegistry::textureCacheSize() const
{
    return mTextureCache.size();
}
}
}
