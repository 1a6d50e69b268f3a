/*
 * Picks a codec by file extension, decodes images and keeps the shared ones in a cache keyed by
 * file id. Cached images point back at the manager, so the last outside handle to go calls
 * releaseCached through the reference counter. Every path that drops an entry clears that pointer
 * first. Images loaded with uniqueAccess have no manager and never enter the cache.
 */
#include "am_imagemanager.h"

#include <cctype>

#include "am_imagecodec_jpeg.h"
#include "am_imagecodec_png.h"
#include "am_imagecodec_tga.h"
#include "kst_system.h"

namespace kestrune
{
namespace am
{
ImageManager::ImageManager()
{
    for (ImageCodec* codec : {static_cast<ImageCodec*>(new ImageCodecPNG), static_cast<ImageCodec*>(new ImageCodecJPEG),
                              static_cast<ImageCodec*>(new ImageCodecTGA)})
        mImageCodecs[codec->getFormatString()] = codec;
}

ImageManager::~ImageManager()
{
    for (auto& entry : mImageCodecs)
        delete entry.second;
    empty();
}

ImageCodec* ImageManager::findCodec(const std::string& name)
{
    std::string extension = getExtension(name);
    // Codecs are stored under lower-case names, so FRAME.PNG finds png; photo.jpeg finds nothing,
    // because the JPEG codec is stored as jpg. The inner cast is needed since tolower is undefined
    // for negative values.
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto found = mImageCodecs.find(extension);
    return found == mImageCodecs.end() ? nullptr : found->second;
}

Image ImageManager::loadImage(const std::string& fileId, File fileData, bool uniqueAccess)
{
    if (!uniqueAccess)
    {
        // A hit returns before fileData is looked at, so the file may be null for an image already
        // cached.
        auto cached = mImageCache.find(fileId);
        if (cached != mImageCache.end())
            return cached->second;
    }
    if (fileData.isNull())
        throw Exception("loadImage, File not found (%s)", fileId.c_str());
    ImageCodec* codec = findCodec(fileId);
    if (!codec)
        throw Exception("ImageManager::loadImage, No decoder found for %s", fileId.c_str());

    // The handle owns the object before decoding starts, so a decoder that throws leaves neither a
    // leak nor a cache entry.
    Image image(new ImageObject(0, 0, nullptr, uniqueAccess ? nullptr : this, fileId));
    codec->decodeImage(fileData->data, static_cast<size_t>(fileData->length), *image);
    if (!uniqueAccess)
        mImageCache[fileId] = image;
    return image;
}

Image ImageManager::getImage(const std::string& fileId)
{
    auto cached = mImageCache.find(fileId);
    return cached == mImageCache.end() ? Image() : cached->second;
}

int ImageManager::removeImage(const std::string& imageFileId)
{
    auto cached = mImageCache.find(imageFileId);
    if (cached == mImageCache.end())
        throw Exception("ImageManager::removeImage, Image %s not found!", imageFileId.c_str());
    // Holders elsewhere keep an ordinary image that no longer points at this manager.
    if (ImageObject* object = cached->second.getObject())
        object->setManager(nullptr);
    // Had the manager not been cleared, a count falling to one here would make decRef call
    // releaseCached for the entry being erased.
    mImageCache.erase(cached);
    return 0;
}

void ImageManager::releaseCached(const ImageObject* pObject) noexcept
{
    auto cached = mImageCache.find(pObject->getId());
    // An equal id is not enough, as the entry may hold another image; only the very same object is
    // dropped.
    if (cached == mImageCache.end() || cached->second.getObject() != pObject)
        return;
    cached->second.getObject()->setManager(nullptr);
    // This can delete the object, so the caller must not use pObject afterwards.
    mImageCache.erase(cached);
}

File ImageManager::encodeImage(const std::string& filename, Image& image)
{
    ImageCodec* codec = findCodec(filename);
    if (!codec || !codec->canWrite())
        return File();
    // Throws on an empty handle, unlike the cases around it, which return an empty File.
    ImageObject& object = *image;
    unsigned char* bytes = nullptr;
    size_t length = 0;
    if (!codec->encodeImage(&bytes, &length, object))
        return File();
    FileStructure* file = new FileStructure;
    file->filename = filename;
    file->length = static_cast<long>(length);
    file->data = bytes;
    return File(file);
}

std::string ImageManager::getExtension(const std::string& name)
{
    size_t dot = name.rfind('.');
    // Gives png for a.b.png, and an empty string for a name with no dot or with a final one.
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

void ImageManager::empty()
{
    // Managers are cleared before the map is, so no decRef calls back into it meanwhile; images
    // held elsewhere then live on without this manager.
    for (auto& entry : mImageCache)
        if (ImageObject* object = entry.second.getObject())
            object->setManager(nullptr);
    mImageCache.clear();
}
}
}
