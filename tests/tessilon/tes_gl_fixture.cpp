/*
 * Opens one window for a suite, shares it among the tests and reads back what the GUI has drawn.
 * SetUpTestSuite must run before a fixture is built, because the fixture's constructor makes its
 * GUI root from mDisplay.
 */
#include "tes_gl_fixture.h"

#include "dis_glinclude.h"
#include "kst_test_gl.h"

namespace kestrune
{
namespace tessilon
{
namespace test
{
am::ArchiveManager* GlWindow::mArchive = nullptr;
display::DisplayGL* GlWindow::mDisplay = nullptr;

void GlWindow::SetUpTestSuite()
{
    mArchive = new am::ArchiveManager();
    mArchive->addArchive(std::string(KST_SOURCE_DIR) + "/tests/tessilon/data/");
    mArchive->addArchive(std::string(KST_SOURCE_DIR) + "/data/archive/");
    mDisplay = display::DisplayGL::create();
    display::WindowMode mode("tessilon widgets test", width, height, false);
    mode.fps = 60.0f;
    mode.fpsMode = display::WindowMode::FPS_VARIABLE;
    try
    {
        mDisplay->open(mode);
    }
    catch (const Exception& error)
    {
        ADD_FAILURE() << "no window: " << error.what();
        delete mDisplay;
        // The null pointer tells SetUp and TearDownTestSuite that there is no window.
        mDisplay = nullptr;
        return;
    }
    kestrune::test::keepGlLibrariesLoaded();
    mDisplay->setArchive(mArchive);
}

void GlWindow::SetUp()
{
    ASSERT_NE(mDisplay, nullptr) << "the suite's window did not open";
}

void GlWindow::TearDownTestSuite()
{
    if (mDisplay)
    {
        mDisplay->close();
    }
    delete mDisplay;
    delete mArchive;
}

void GlWindow::drawFrame()
{
    mDisplay->resetStates();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    mGui->onDraw();
    // Waits until the drawing has finished, so that pixel reads a complete frame.
    glFinish();
}

std::vector<int> GlWindow::pixel(int pX, int pY)
{
    unsigned char rgba[4] = {0, 0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // OpenGL counts rows from the bottom: GUI row 0 is row 239 of 240.
    glReadPixels(pX, height - 1 - pY, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}
}
}
}
