#include "dis_resourceregistry.h"

#include "dis_glinclude.h"
#include "dis_texture_gl.h"

#include <exception>
#include <vector>

namespace kestrune
{
namespace display
{
namespace
{
void checkChannel(int channel)
{
    if (channel < 0 || channel >= ResourceRegistry::kTextureChannels)
        throw Exception("Texture channel %d is not one of the %d texture units", channel,
                        ResourceRegistry::kTextureChannels);
}
}

ResourceRegistry::ResourceRegistry(DisplayGL& display)
    : mDisplay(display), mActiveTextureChannel(0), mTextureChannels{}
{
}

ResourceRegistry::~ResourceRegistry()
{
    try
    {
        deleteRemaining();
    }
    catch (const std::exception& error)
    {
        KST_LOG("error", "display", "Deleting the remaining resources: %s", error.what());
    }
}

Texture_GL* ResourceRegistry::registered(Texture_GL* texture)
{
    mResources.insert(texture);
    return texture;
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
    forget(live);
    delete live;
}

void ResourceRegistry::forget(const Resource* resource)
{
    for (Texture_GL*& bound : mTextureChannels)
        if (bound == resource)
            bound = nullptr;
    for (auto entry = mTextureCache.begin(); entry != mTextureCache.end();)
        entry = entry->second == resource ? mTextureCache.erase(entry) : std::next(entry);
}

void ResourceRegistry::setTexture(Texture* texture, int channel)
{
    checkChannel(channel);
    Texture_GL* textureGL = static_cast<Texture_GL*>(texture);
    if (channel == mActiveTextureChannel && mTextureChannels[channel] == textureGL)
        return;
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

void ResourceRegistry::disposeResources()
{
    KST_LOG("log", "app", "DisplayGLFW::disposeResources");
    // GL unbinds a deleted texture from its unit by itself; the records follow it.
    mTextureChannels.fill(nullptr);
    for (Resource* resource : mResources)
        if (!resource->isDisposed())
            resource->disposeResource(false);
}

void ResourceRegistry::restoreResources()
{
    KST_LOG("log", "app", "DisplayGLFW::restoreResources");
    for (Resource* resource : mResources)
        if (resource->isDisposed())
            resource->restoreResource();
}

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
    doomed.swap(mResources);
    mTextureCache.clear();
    mTextureChannels.fill(nullptr);
    for (Resource* resource : doomed)
        delete resource;
}

bool ResourceRegistry::contains(const Resource* resource) const
{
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
