#ifndef TES_GL_FIXTURE_H
#define TES_GL_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "am.h"
#include "dis_display.h"
#include "tessilon.h"

namespace kestrune
{
namespace tessilon
{
namespace test
{
// One small window per test process over the test data and the editor's archive; each test
// builds its own GUI root on it.
class GlWindow : public testing::Test
{
protected:
    static const int width = 320;
    static const int height = 240;

    static void SetUpTestSuite();
    static void TearDownTestSuite();

    GlWindow() : mGui(mDisplay ? new Tessilon(mDisplay) : nullptr) {}
    // Fails the test, rather than crashing, when the suite could not open its window.
    void SetUp() override;

    // Draws one frame of the GUI over black.
    void drawFrame();
    // The colour at a GUI pixel (y down), as 0-255 red, green, blue.
    std::vector<int> pixel(int pX, int pY);

    static am::ArchiveManager* mArchive;
    static display::DisplayGL* mDisplay;
    std::unique_ptr<Tessilon> mGui;
};
}
}
}

#endif
