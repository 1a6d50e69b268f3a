/*
 * Reads a layout document and the style documents its workspace elements name, then loads them
 * into a Workspace on request. The constructor does all the file reading, so a missing or
 * malformed file throws before apply() changes a workspace. mStyles has one entry per workspace
 * element, null where no style is named, and apply() depends on walking the same elements in the
 * same order.
 */
#include "tes_layout_file.h"

#include "am.h"
#include "kst_system.h"
#include "tes_workspace.h"

namespace kestrune
{
namespace tessilon
{
namespace
{
const char* const rootName = "tessilon";

// Reads pFilename into pDocument; pWhat names the kind of file in messages.
void readDocument(am::ArchiveManager& pArchive, const std::string& pFilename, const char* pWhat,
                  xml::XmlParser& pDocument)
{
    am::File file = pArchive.readFile(pFilename, -1);
    if (file.isNull() && std::string(pWhat) == "layout")
    {
        throw Exception("Could not find the file '%s'.", pFilename.c_str());
    }
    if (file.isNull())
    {
        throw Exception("Could not find the %s file '%s'.", pWhat, pFilename.c_str());
    }
    try
    {
        pDocument.parse(reinterpret_cast<const char*>(file->data), int(file->length));
    }
    catch (const Exception& error)
    {
        // Rethrown so that the message names the file and its kind as well as the parser's
        // complaint.
        throw Exception("Could not read the %s file '%s': %s", pWhat, pFilename.c_str(), error.what());
    }
    const std::string root = pDocument.createIterator("").getRoot().getName();
    if (root != rootName)
    {
        throw Exception("The %s file '%s' has the root element '%s', not '%s'.", pWhat, pFilename.c_str(),
                        root.c_str(), rootName);
    }
}
}

LayoutFile::LayoutFile(am::ArchiveManager& pArchive, const std::string& pFilename)
{
    readDocument(pArchive, pFilename, "layout", mLayout);
    xml::IteratorConst workspaces = static_cast<const xml::XmlParser&>(mLayout).createIterator("workspace");
    // The iterator starts before the first match, so the increment both advances and tests for the
    // end.
    while (++workspaces)
    {
        const std::string styleName = workspaces->getValue("style");
        std::unique_ptr<xml::XmlParser> style;
        if (!styleName.empty())
        {
            style.reset(new xml::XmlParser());
            readDocument(pArchive, styleName, "style", *style);
        }
        mStyles.push_back(std::move(style));
    }
}

// The elements are loaded one after another into the same pWorkspace. pLoaded runs after each,
// before the next one is loaded, and must hold a callable, since calling an empty std::function
// throws.
void LayoutFile::apply(Workspace& pWorkspace, display::DisplayGL* pDisplay, const std::function<void()>& pLoaded)
{
    xml::IteratorConst workspaces = static_cast<const xml::XmlParser&>(mLayout).createIterator("workspace");
    for (size_t i = 0; ++workspaces; ++i)
    {
        pWorkspace.setDisplay(pDisplay);
        if (mStyles[i])
        {
            // release() gives up ownership and leaves the entry null, so each style is handed over
            // once.
            pWorkspace.loadStyle(mStyles[i].release());
        }
        pWorkspace.load(workspaces);
        pLoaded();
    }
}
}
}
