#ifndef AM_IMAGEMANAGER_H
#define AM_IMAGEMANAGER_H

#include <map>
#include <string>

#include "am_file.h"
#include "am_image.h"
#include "am_imagecodec.h"

namespace kestrune
{
namespace am
{
// The codecs by lower-case extension and the cache of shared images by name. A cached image
// lives while some holder outside the cache keeps a handle to it.
class ImageManager
{
public:
    ImageManager();
    ImageManager(const ImageManager&) = delete;
    ImageManager& operator=(const ImageManager&) = delete;
    ~ImageManager();

    // A shared load returns the cached image of that name when there is one; a unique load
    // always decodes and returns a writable image the cache never sees.
    Image loadImage(const std::string& fileId, File fileData, bool uniqueAccess);
    // The cached image of that name, or an empty handle.
    Image getImage(const std::string& fileId);
    // Drops the cache's reference; throws when the name is not cached.
    int removeImage(const std::string& imageFileId);
    // An empty File when no codec for the name's extension can write or the encoding fails.
    File encodeImage(const std::string& filename, Image& image);
    // The text after the last ".", as written.
    std::string getExtension(const std::string& name);
    // Images still held elsewhere survive as ordinary unshared images.
    void empty();

    // Called by the last outside handle of a cached image: drops the cache entry if it still
    // holds that image. Never throws.
    void releaseCached(const ImageObject* pObject) noexcept;

private:
    ImageCodec* findCodec(const std::string& name);

    std::map<std::string, Image> mImageCache;
    std::map<std::string, ImageCodec*> mImageCodecs;
};
}
}

#endif
