#ifndef DIS_RESOURCE_H
#define DIS_RESOURCE_H

#include "am_file.h"
#include "am_image.h"
#include "kst_system.h"

#include <cstddef>
#include <functional>
#include <string>

namespace kestrune
{
namespace am
{
class ArchiveManager;
}

namespace display
{
class DisplayGL;

// A GL object the display made. It records how to build the object and builds it at its first
// use; dispose and restore drop and rebuild it around a lost window. The display owns it: users
// hand their reference back with destroy(), and the last reference deletes it.
class Resource
{
public:
    explicit Resource(DisplayGL* display);
    virtual ~Resource();
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    virtual DisplayGL* getDisplay();
    virtual const DisplayGL* getDisplay() const;
    virtual void disposeResource(bool contextLost) = 0;
    virtual void restoreResource() = 0;
    // Lets go of the other resources this one holds references to.
    virtual void dettachAll();

    bool isDisposed() const;
    void destroy();
    void incRef();
    void decRef();
    int getRef() const;

    bool canLoad() const;
    am::File loadFile(const std::string& name) const;
    am::Image loadImage(const std::string& name, bool uniqueAccess) const;
    // Decodes a private image from a copy of the bytes; the caller keeps its buffer.
    am::Image loadImage(const std::string& name, const uint8* bytes, size_t length) const;

protected:
    // Throws when the display has no archive.
    am::ArchiveManager& archiveForImage(const std::string& name) const;

    DisplayGL* mDisplay;
    bool mDisposed;
    int mReferences;

private:
    // The archive's failure, with the image's name added.
    static am::Image withImageContext(const std::string& name, const std::function<am::Image()>& load);
};
}
}

#endif
