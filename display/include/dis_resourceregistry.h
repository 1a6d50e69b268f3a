#ifndef DIS_RESOURCEREGISTRY_H
#define DIS_RESOURCEREGISTRY_H

#include "dis_texture.h"
#include "dis_texturekey.h"

#include <array>
#include <map>
#include <set>
#include <string>

namespace kestrune
{
namespace display
{
class Texture_GL;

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

    // Gives back one reference; the last one deletes the resource.
    void destroy(const Resource* resource);

    void setTexture(Texture* texture, int channel);
    Texture* getTexture(int channel) const;
    int getActiveTextureChannel() const;

    void disposeResources();
    void restoreResources();
    // At shutdown: logs how many were never destroyed, then deletes them.
    void deleteRemaining();

    bool contains(const Resource* resource) const;
    size_t size() const;
    size_t textureCacheSize() const;

private:
    Texture_GL* registered(Texture_GL* texture);
    void forget(const Resource* resource);

    DisplayGL& mDisplay;
    std::set<Resource*> mResources;
    std::map<TextureKey, Texture_GL*> mTextureCache;
    int mActiveTextureChannel;
    std::array<Texture_GL*, kTextureChannels> mTextureChannels;
};
}
}

#endif
