/*
 * Holds pixel blocks of four bytes per pixel and shares them through counted handles. Copies of an
 * Image point at one ImageRefCounter, which deletes its ImageObject when it is itself deleted.
 * When the count falls to one and the object has a manager, the counter asks that manager to drop
 * its cache entry, so the cache alone does not keep an image alive.
 */
#include "am_image.h"

#include <cassert>
#include <cstring>

#include "am_imagemanager.h"
#include "kst_system.h"

namespace kestrune
{
namespace am
{
ImageObject::ImageObject(int pWidth, int pHeight, const unsigned char* pData, ImageManager* pManager,
                         const std::string& pId)
    : mId(pId), mLoader(pManager)
{
    resize(pWidth, pHeight);
    // A size of zero leaves no block to copy into, and without pData the new pixels stay
    // uninitialized.
    if (pData && mImageData)
        std::memcpy(mImageData, pData, byteCount(pWidth, pHeight));
}

ImageObject::~ImageObject()
{
    delete[] mImageData;
}

bool ImageObject::isValidSize(int pWidth, int pHeight)
{
    // The sides are checked before the product, so a negative value never reaches the conversion
    // to size_t.
    return pWidth >= 0 && pHeight >= 0 && pWidth <= maxDimension && pHeight <= maxDimension &&
           size_t(pWidth) * size_t(pHeight) <= maxPixels;
}

size_t ImageObject::byteCount(int pWidth, int pHeight)
{
    assert(isValidSize(pWidth, pHeight));
    return size_t(pWidth) * size_t(pHeight) * 4;
}

void ImageObject::resize(int pWidth, int pHeight)
{
    if (!isValidSize(pWidth, pHeight))
        throw Exception("ImageObject::resize, Bad image size %dx%d", pWidth, pHeight);
    size_t bytes = byteCount(pWidth, pHeight);
    // The new block is allocated before setData frees the old one, so a failed allocation leaves
    // the image unchanged.
    unsigned char* data = bytes > 0 ? new unsigned char[bytes] : nullptr;
    setData(pWidth, pHeight, data);
}

// Takes ownership of pData, which must come from new[] and must not be the block already held,
// since that one is deleted first.
void ImageObject::setData(int pWidth, int pHeight, unsigned char* pData)
{
    assert(isValidSize(pWidth, pHeight));
    delete[] mImageData;
    mImageData = pData;
    mImageWidth = pWidth;
    mImageHeight = pHeight;
}

unsigned char* ImageObject::getWriteData()
{
    if (mLoader)
        throw Exception("ImageObbject::getWriteData, Access not allowed!");
    return mImageData;
}

ImageRefCounter::~ImageRefCounter()
{
    delete mObject;
}

void ImageRefCounter::decRef() noexcept
{
    if (mRef > 0)
        --mRef;
    if (mRef == 1 && mObject && mObject->getManager())
    {
        // The one reference left is the cache's own; dropping the entry releases it, and with
        // it this counter, when the entry still holds this image.
        mObject->getManager()->releaseCached(mObject);
        // The counter may be gone by now, so no member may be touched after the call.
        return;
    }
    if (mRef == 0)
        delete this;
}

Image::Image(ImageObject* pObject)
{
    assign(pObject);
}

Image::Image(const Image& pOther) : mObjectRef(pOther.mObjectRef)
{
    if (mObjectRef)
        mObjectRef->incRef();
}

Image& Image::operator=(const Image& pOther)
{
    // Handles that share a counter are left alone; releasing first could delete the very counter
    // about to be taken over.
    if (mObjectRef != pOther.mObjectRef)
    {
        release();
        mObjectRef = pOther.mObjectRef;
        if (mObjectRef)
            mObjectRef->incRef();
    }
    return *this;
}

void Image::assign(ImageObject* pObject)
{
    release();
    // Each call makes a new counter that will delete pObject, so a raw object may be given to one
    // handle only; further handles must be copies of it.
    if (pObject)
        mObjectRef = new ImageRefCounter(pObject);
}

void Image::release() noexcept
{
    // The handle is emptied before decRef runs, so nothing triggered by the release can reach the
    // counter through it.
    ImageRefCounter* ref = mObjectRef;
    mObjectRef = nullptr;
    if (ref)
        ref->decRef();
}

ImageObject* Image::operator->() const
{
    if (!mObjectRef)
        throw Exception("Image::operator->() - Attempt to dereference (NULL)ImageObject!");
    return mObjectRef->getObject();
}

ImageObject& Image::operator*() const
{
    if (!mObjectRef)
        throw Exception("Image::operator*() Attempt to dereference (NULL)ImageObject!");
    return *mObjectRef->getObject();
}

ImageObject* Image::getObject() const
{
    return mObjectRef ? mObjectRef->getObject() : nullptr;
}
}
}
