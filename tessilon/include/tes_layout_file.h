#ifndef TES_LAYOUT_FILE_H
#define TES_LAYOUT_FILE_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "xml_parser.h"

namespace kestrune
{
namespace am
{
class ArchiveManager;
}
namespace display
{
class DisplayGL;
}

namespace tessilon
{
class Workspace;

// A layout file and the style files its workspace elements name, read and checked as a whole
// before any of it reaches a workspace, so that a broken file leaves nothing half loaded.
class LayoutFile
{
public:
    // Throws when the layout or a style file is missing, does not parse, or has another root
    // element than "tessilon".
    LayoutFile(am::ArchiveManager& pArchive, const std::string& pFilename);

    // Loads every workspace element into pWorkspace in document order; pLoaded runs after each.
    void apply(Workspace& pWorkspace, display::DisplayGL* pDisplay, const std::function<void()>& pLoaded);

    size_t getWorkspaceCount() const { return mStyles.size(); }

private:
    xml::XmlParser mLayout;
    // One entry per workspace element; null where it names no style file.
    std::vector<std::unique_ptr<xml::XmlParser>> mStyles;
};
}
}

#endif
