/*
 * Holds what display resources share: the owning display, a disposed flag, a reference count and
 * loading through the display's archive. Counting happens here but deletion does not; destroy
 * hands the object to the display. The loaders first check that an archive exists and turn
 * failures into exceptions that name the file.
 */
#include "dis_resource.h"

#include "am.h"
#include "dis_display.h"

#include <cassert>
#include <cstring>

namespace kestrune
{
namespace display
{
// The creator holds the first reference, and the object counts as disposed from the start.
Resource::Resource(DisplayGL* display) : mDisplay(display), mDisposed(true), mReferences(1)
{
    assert(display);
}

Resource::~Resource() = default;

DisplayGL* Resource::getDisplay()
{
    return mDisplay;
}

const DisplayGL* Resource::getDisplay() const
{
    return mDisplay;
}

// Does nothing by default. ResourceRegistry calls it before its final deletion, so a resource that
// holds others can let go of them here.
void Resource::dettachAll()
{
}

bool Resource::isDisposed() const
{
    return mDisposed;
}

// May end in the deletion of this object, so do not touch it afterwards.
void Resource::destroy()
{
    mDisplay->destroy(this);
}

void Resource::incRef()
{
    ++mReferences;
}

// Reaching zero deletes nothing here; ResourceRegistry::destroy checks the count after lowering
// it.
void Resource::decRef()
{
    --mReferences;
}

int Resource::getRef() const
{
    return mReferences;
}

bool Resource::canLoad() const
{
    return mDisplay->getArchive() != nullptr;
}

am::File Resource::loadFile(const std::string& name) const
{
    if (!canLoad())
        throw Exception("Display::Resource; This resource can not load files (when loading '%s')",
                        name.c_str());
    am::File file = mDisplay->getArchive()->readFile(name, -1);
    if (file.isNull())
        throw Exception("Display::Resource; File '%s' could not be read", name.c_str());
    return file;
}

am::Image Resource::loadImage(const std::string& name, bool uniqueAccess) const
{
    am::ArchiveManager& archive = archiveForImage(name);
    return withImageContext(name, [&] { return archive.loadImage(name, -1, uniqueAccess); });
}

am::Image Resource::loadImage(const std::string& name, const uint8* bytes, size_t length) const
{
    am::ArchiveManager& archive = archiveForImage(name);
    am::File file(new am::FileStructure());
    file->filename = name;
    file->length = long(length);
    // The bytes are copied, so the caller's buffer need not outlive the call.
    file->data = new unsigned char[length];
    // Skipping an empty copy allows bytes to be null when length is 0.
    if (length > 0)
        std::memcpy(file->data, bytes, length);
    return withImageContext(name, [&] { return archive.getImageManager()->loadImage(name, file, true); });
}

am::ArchiveManager& Resource::archiveForImage(const std::string& name) const
{
    if (!canLoad())
        throw Exception("Display::Resource; This resource can not load files (when loading image '%s')",
                        name.c_str());
    return *mDisplay->getArchive();
}

// Runs load at once, so the references its lambda captures are still valid. Only Exception is
// caught and rethrown with the image name; other types pass through unchanged.
am::Image Resource::withImageContext(const std::string& name, const std::function<am::Image()>& load)
{
    try
    {
        return load();
    }
    catch (const Exception& error)
    {
        throw Exception("Display::Resource; Could not read (or decode) image '%s' (am msg was '%s')",
                        name.c_str(), error.what());
    }
}
}
}
