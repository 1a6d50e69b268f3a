#ifndef AM_IMAGE_H
#define AM_IMAGE_H

#include <cstddef>
#include <string>

namespace kestrune
{
namespace am
{
class ImageManager;

// 32-bit pixels, bytes in the order blue, green, red, alpha (255 opaque), top row first, rows
// packed (width * 4 bytes each).
class ImageObject
{
public:
    // Largest width or height, and largest pixel count, an image may have.
    static constexpr int maxDimension = 16384;
    static constexpr size_t maxPixels = size_t(8192) * 8192;

    // The pixels are copied from pData when it is given, otherwise left uninitialised.
    ImageObject(int pWidth, int pHeight, const unsigned char* pData, ImageManager* pManager,
                const std::string& pId);
    ImageObject(const ImageObject&) = delete;
    ImageObject& operator=(const ImageObject&) = delete;
    ~ImageObject();

    // True when an image of this size may exist (both sizes from 0 to maxDimension and at
    // most maxPixels pixels).
    static bool isValidSize(int pWidth, int pHeight);
    static size_t byteCount(int pWidth, int pHeight);

    // New uninitialised pixels; throws on a size isValidSize refuses.
    void resize(int pWidth, int pHeight);
    // Takes ownership of pData (allocated with new[], width * height * 4 bytes).
    void setData(int pWidth, int pHeight, unsigned char* pData);

    int getWidth() const { return mImageWidth; }
    int getHeight() const { return mImageHeight; }
    const unsigned char* getData() const { return mImageData; }
    // Cached images are shared and therefore read-only: throws while a manager caches this one.
    unsigned char* getWriteData();

    const std::string& getId() const { return mId; }
    void setId(const std::string& pId) { mId = pId; }
    ImageManager* getManager() const { return mLoader; }
    void setManager(ImageManager* pManager) { mLoader = pManager; }

private:
    std::string mId;
    ImageManager* mLoader;
    int mImageWidth = 0;
    int mImageHeight = 0;
    unsigned char* mImageData = nullptr;
};

class ImageRefCounter
{
public:
    explicit ImageRefCounter(ImageObject* pObject) : mObject(pObject) {}

    void incRef() { ++mRef; }
    // May delete this counter; a cached image whose last outside holder lets go leaves the
    // cache. Never throws.
    void decRef() noexcept;
    ImageObject* getObject() const { return mObject; }
    int getRefCount() const { return mRef; }

private:
    ~ImageRefCounter();

    ImageObject* mObject;
    int mRef = 1;
};

// Shared handle to an ImageObject. Counts are plain integers: one thread at a time.
class Image
{
public:
    Image() = default;
    explicit Image(ImageObject* pObject);
    Image(const Image& pOther);
    Image& operator=(const Image& pOther);
    ~Image() { release(); }

    // Releases the current object and holds pObject (null allowed) with a count of 1.
    void assign(ImageObject* pObject);
    void release() noexcept;

    // Both throw on an empty handle.
    ImageObject* operator->() const;
    ImageObject& operator*() const;

    // The object, or null for an empty handle; never throws.
    ImageObject* getObject() const;
    bool isNull() const { return mObjectRef == nullptr; }
    int getRefCount() const { return mObjectRef ? mObjectRef->getRefCount() : 0; }

private:
    ImageRefCounter* mObjectRef = nullptr;
};
}
}

#endif
