#include "corv_gui.h"

#include <gtest/gtest.h>

#include "am.h"
#include "corv_main.h"
#include "corv_workdir.h"
#include "dis_display.h"
#include "kst_test_gl.h"

using kestrune::corvastelle::Corvastelle;
using kestrune::corvastelle::Gui;
using kestrune::tessilon::Area;

namespace
{
const char* const kLayout = "<tessilon>\n"
                            "\t<workspace id=\"workspace\" style=\"style.xml\" font=\"fonthelvete2.png\">\n"
                            "\t\t<child>\n"
                            "\t\t\t<container id=\"main_scrollbars_horisontal\"><area x=\"0\" y=\"0\" width=\"200\" height=\"30\"/></container>\n"
                            "\t\t\t<ruler id=\"main_ruler\"><area x=\"0\" y=\"0\" width=\"10\" height=\"10\"/></ruler>\n"
                            "\t\t\t<container id=\"main_body\"><area x=\"0\" y=\"40\" width=\"10\" height=\"10\"/></container>\n"
                            "\t\t\t<stat id=\"main_stat\"><area x=\"0\" y=\"60\" width=\"50\" height=\"20\"/></stat>\n"
                            "\t\t\t<label id=\"fps\"><area x=\"60\" y=\"60\" width=\"50\" height=\"20\"/></label>\n"
                            "\t\t</child>\n"
                            "\t</workspace>\n"
                            "</tessilon>\n";

// The editor window on a small display, over a layout of its own and the production's style.
class EditorWindow : public testing::Test
{
protected:
    EditorWindow()
    {
        kestrune::test::keepXServerUp();
        dir.write("layout.xml", kLayout);
        archive.addArchive(dir.path());
        archive.addArchive(std::string(KST_SOURCE_DIR) + "/data/archive/");
        display = kestrune::display::DisplayGL::create();
        kestrune::display::WindowMode mode("corv editor test", 160, 120, false);
        mode.fps = 60.0f;
        mode.fpsMode = kestrune::display::WindowMode::FPS_VARIABLE;
        display->open(mode);
        kestrune::test::keepGlLibrariesLoaded();
        display->setArchive(&archive);
    }
    ~EditorWindow() override
    {
        gui.reset();
        delete display;
    }

    kestrune::test::WorkDir dir;
    kestrune::am::ArchiveManager archive;
    kestrune::display::DisplayGL* display;
    // Without settings the run is silent: the timeline is 500 s long.
    Corvastelle application;
    std::unique_ptr<Gui> gui;
};
}

TEST_F(EditorWindow, TheTimelineIsTenPixelsASecondOfTheSong)
{
    gui = std::make_unique<Gui>(display, &application);
    gui->setup();
    kestrune::tessilon::Tessilon& root = *gui->getTessilon();
    EXPECT_EQ(root.findControl("main_ruler")->getArea(), Area(0, 0, 5011, 30));
    EXPECT_EQ(root.findControl("main_body")->getArea(), Area(0, 0, 5011, 1000));
    for (int frame = 0; frame < 3; ++frame)
    {
        display->resetStates();
        root.onDraw();
        gui->onDraw();
    }
}

TEST_F(EditorWindow, TabShowsAndHidesTheWorkspaceAndPassesTheKeyOn)
{
    gui = std::make_unique<Gui>(display, &application);
    gui->setup();
    kestrune::tessilon::Control* workspace = gui->getTessilon()->findControl("workspace");
    ASSERT_NE(workspace, nullptr);
    const bool shown = workspace->getVisible();
    kestrune::display::KeyEvent tab;
    tab.key = kestrune::display::KEY_TAB;
    testing::internal::CaptureStdout();
    EXPECT_EQ(gui->onKeyDown(tab), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "key tab\n");
    EXPECT_EQ(workspace->getVisible(), !shown);
    gui->onKeyDown(tab);
    EXPECT_EQ(workspace->getVisible(), shown);
    kestrune::display::KeyEvent other;
    other.key = kestrune::display::KEY_a;
    gui->onKeyDown(other);
    EXPECT_EQ(workspace->getVisible(), shown);
}
