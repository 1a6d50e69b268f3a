/*
 * Checks how LayoutFile reads a layout, and the style files it names, through an ArchiveManager.
 * The fixture writes small XML files into a temporary folder that is registered as an archive, and
 * clears the folder away at the end. Bad input has to surface as an exception from the LayoutFile
 * constructor, while apply is a second step that fills a Workspace. A test therefore writes its
 * files first, then constructs the LayoutFile, then applies it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <stdlib.h>
#include <unistd.h>

#include "am.h"
#include "tes_layout_file.h"
#include "tes_test_support.h"
#include "tes_workspace.h"

using namespace kestrune::tessilon;

namespace
{
// A folder archive in a fresh temporary directory.
class ArchiveFolder : public testing::Test
{
protected:
    ArchiveFolder()
    {
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/tes_layout_XXXXXX";
        mFolder = mkdtemp(pattern);
        mArchive.addArchive(mFolder + "/");
        test::registerTypesOnce();
    }

    ~ArchiveFolder() override
    {
        // rmdir removes only an empty directory, so the files have to go first. A file created
        // without write() is not in mWritten and would keep the folder alive.
        for (const std::string& name : mWritten)
        {
            std::remove((mFolder + "/" + name).c_str());
        }
        rmdir(mFolder.c_str());
    }

    void write(const std::string& pName, const std::string& pText)
    {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a LayoutFile can open it.
        std::ofstream(mFolder + "/" + pName) << pText;
        mWritten.push_back(pName);
    }

    // The message of the exception LayoutFile throws for pFilename.
    std::string failure(const std::string& pFilename)
    {
        try
        {
            LayoutFile layout(mArchive, pFilename);
        }
        catch (const kestrune::Exception& error)
        {
            return error.what();
        }
        return "no exception";
    }

    std::string mFolder;
    std::vector<std::string> mWritten;
    kestrune::am::ArchiveManager mArchive;
};
}

TEST_F(ArchiveFolder, BrokenFilesAreReportedByName)
{
    write("wrongroot.xml", "<gui><workspace/></gui>");
    write("nostyle.xml", "<tessilon><workspace style='absent.xml'/></tessilon>");
    write("badstyle.xml", "<tessilon><workspace style='wrongroot.xml'/></tessilon>");
    // The workspace element is never closed, so the parser fails before the root element can be
    // judged.
    write("broken.xml", "<tessilon><workspace></tessilon>");
    write("brokenstyle.xml", "<tessilon><workspace style='broken.xml'/></tessilon>");
    const struct
    {
        const char* file;
        const char* message;
    } cases[] = {
        {"missing.xml", "Could not find the file 'missing.xml'."},
        {"wrongroot.xml", "The layout file 'wrongroot.xml' has the root element 'gui', not 'tessilon'."},
        {"nostyle.xml", "Could not find the style file 'absent.xml'."},
        {"badstyle.xml", "The style file 'wrongroot.xml' has the root element 'gui', not 'tessilon'."},
        {"broken.xml", "Could not read the layout file 'broken.xml': (error at line 1"},
        {"brokenstyle.xml", "Could not read the style file 'broken.xml': (error at line 1"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(failure(c.file).rfind(c.message, 0), 0u) << failure(c.file);
    }
}

TEST_F(ArchiveFolder, AMissingStyleOfALaterWorkspaceLeavesTheWorkspaceUntouched)
{
    write("style.xml", "<tessilon><frame><color name='back.color' first='ff0000'/></frame></tessilon>");
    // The first workspace element is complete and only the second names a missing style, so a
    // loader that checked styles one by one while applying would already have added 'f'.
    write("layout.xml", "<tessilon><workspace style='style.xml'><child><frame id='f'/></child></workspace>"
                        "<workspace style='gone.xml'/></tessilon>");
    Workspace workspace;
    EXPECT_THROW(LayoutFile(mArchive, "layout.xml"), kestrune::Exception);
    EXPECT_EQ(workspace.getChildCount(), 0u);
}

TEST_F(ArchiveFolder, AppliesEveryWorkspaceElementWithItsStyle)
{
    write("style.xml", "<tessilon><frame><color name='back.color' first='ff0000' second='00ff00'/></frame></tessilon>");
    write("layout.xml", "<tessilon><workspace id='main' style='style.xml'><child><frame id='f'/></child></workspace>"
                        "<workspace><child><frame id='g'/></child></workspace></tessilon>");
    LayoutFile layout(mArchive, "layout.xml");
    EXPECT_EQ(layout.getWorkspaceCount(), 2u);
    Workspace workspace;
    int loaded = 0;
    // The callback runs once per workspace element. Both elements fill the same Workspace, which
    // is why 'f' and 'g' are found in it together.
    layout.apply(workspace, nullptr, [&loaded]() { ++loaded; });
    EXPECT_EQ(loaded, 2);
    ASSERT_NE(workspace.findControl("f"), nullptr);
    ASSERT_NE(workspace.findControl("g"), nullptr);
    EXPECT_FLOAT_EQ(workspace.findControl("f")->getStyleColors().mBack.mColor1.x, 1.0f);
    EXPECT_FLOAT_EQ(workspace.findControl("g")->getStyleColors().mBack.mColor2.y, 1.0f)
        << "the style document stays for the later workspace element";
}

TEST_F(ArchiveFolder, TheEditorLayoutAndStyleLoad)
{
    kestrune::am::ArchiveManager archive;
    archive.addArchive(std::string(KST_SOURCE_DIR) + "/data/archive/");
    LayoutFile layout(archive, "layout.xml");
    Workspace workspace;
    layout.apply(workspace, nullptr, []() {});
    EXPECT_EQ(workspace.getId(), "workspace");
    for (const char* type : {"container", "context", "flow", "frame", "layoutstack", "workspace"})
    {
        // The iterator has to be advanced before it stands on an element, so a true result means
        // at least one style element exists for the type.
        kestrune::xml::IteratorConst style = workspace.getStyle(type);
        EXPECT_TRUE(++style) << "the style file gives " << type << " its colours";
    }
}
