/*
 * Builds the editor in a real window, plays mouse and key events into it and reads the drawn
 * pixels back. The constructor prepares a working directory, archives, window, line-up and GUI in
 * that order, since later steps use the earlier ones. Input helpers build on moveMouse, pressLeft
 * and turnWheel, which hand events straight to the GUI root, so no real pointer is involved.
 * drawFrame must run before pixel, which looks only at the stored copy of the last frame.
 */
#include "demo_production_timeline.h"

#include "corv_settingsfile.h"
#include "dis_glinclude.h"
#include "kst_test_gl.h"
#include "lineup.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace kestrune
{
namespace test
{
using mathbase::Vector2f;
using tessilon::Area;
using tessilon::Control;

namespace
{
const std::string kDataDir = std::string(KST_SOURCE_DIR) + "/data/";
}

// Takes the maximum over the channels, not their sum: (10, 200, 30) against (15, 180, 30) gives
// 20.
int contrast(const Rgb& pA, const Rgb& pB)
{
    int largest = 0;
    for (size_t i = 0; i < pA.size(); ++i)
        largest = std::max(largest, std::abs(pA[i] - pB[i]));
    return largest;
}

// Alpha is ignored and nothing is clamped; 0.5 becomes 127.5 and rounds to 128.
Rgb rgbOf(const mathbase::Vector4f& pColour)
{
    return {int(std::lround(pColour.x * 255)), int(std::lround(pColour.y * 255)), int(std::lround(pColour.z * 255))};
}

ProductionTimeline::ProductionTimeline() : current(work.path())
{
    keepXServerUp();
    // Without the recursive option this copies the folder's files but not its subfolders.
    std::filesystem::copy(kDataDir + "script", work.path() + "script");
    am::ArchiveManager data;
    data.addArchive(kDataDir);
    const std::optional<corvastelle::Settings> settings = corvastelle::SettingsFile::load(data);
    archive.addArchive(kDataDir + "archive/");
    display.reset(new display::DisplayGLFW());
    // value() throws when no settings were loaded, which ends the fixture before a window opens.
    display::WindowMode mode("demo editor test", settings.value().width, settings.value().height, false);
    mode.fpsMode = display::WindowMode::FPS_VARIABLE;
    display->open(mode);
    keepGlLibrariesLoaded();
    display->setArchive(&archive);

    // Output from here to GetCapturedStdout is swallowed; the two calls must stay paired.
    testing::internal::CaptureStdout();
    addFactories(demo);
    effects = addLineUp(demo);
    for (corvastelle::Effect* effect : effects)
        effect->load(display.get());
    gui = std::make_unique<corvastelle::Gui>(display.get(), &demo);
    gui->setup();
    display::KeyEvent tab;
    tab.key = display::KEY_TAB;
    gui->onKeyDown(tab);
    gui->addBoxes(effects);
    testing::internal::GetCapturedStdout();
}

ProductionTimeline::~ProductionTimeline()
{
    // The boxes go with the editor's control tree.
    gui.reset();
    // Member order alone would destroy demo before the display. Here the window goes first, while
    // the archive it points to still exists.
    display.reset();
}

// Intersects the rectangles of all ancestors, leaving out pControl's own, so the result may be
// larger than the control. pControl must have a parent.
Area ProductionTimeline::shownPartFor(Control* pControl)
{
    Control* parent = pControl->getParent();
    Area area = parent->getAreaWorld();
    for (parent = parent->getParent(); parent; parent = parent->getParent())
        area.setIntersect(parent->getAreaWorld());
    return area;
}

void ProductionTimeline::turnWheel(const Vector2f& pAt, float pNotches, bool pCtrl)
{
    pointAt(pAt);
    display::MouseMoveEvent wheel;
    wheel.mousePos = pAt;
    wheel.mouseDeltaWheel = pNotches;
    wheel.control = pCtrl ? display::KEYMOD_LCTRL : display::KEYMOD_NONE;
    root().onMouseWheel(wheel);
}

bool ProductionTimeline::scrollIntoView(Control* pControl, const std::function<Vector2f()>& pTarget)
{
    for (int notch = 0; notch < 400; ++notch)
    {
        // Asked again at every notch, because scrolling moves the target.
        const Vector2f target = pTarget();
        if (shownPartFor(pControl).isInside(target))
            return true;
        const Area view = timeline();
        const Vector2f middle = (view.mMin + view.mMax) * 0.5f;
        // Time is put right first, then height. With a view from x = 200 to 1000, a target at 1300
        // lies past the middle, 600, and gets a notch of -1 with Ctrl.
        const bool alongTheTime = target.x < view.mMin.x || target.x >= view.mMax.x;
        const bool further = alongTheTime ? target.x > middle.x : target.y > middle.y;
        // The wheel turned down moves the content toward its end.
        turnWheel(middle, further ? -1.0f : 1.0f, alongTheTime);
    }
    return false;
}

void ProductionTimeline::moveMouse(const Vector2f& pFrom, const Vector2f& pTo)
{
    display::MouseMoveEvent move;
    move.mousePos = pTo;
    // Old position minus new: a move 40 to the right has a delta of -40.
    move.mouseDelta = pFrom - pTo;
    root().onMouseMove(move);
}

void ProductionTimeline::pressLeft(const Vector2f& pAt, bool pDoubleClick, bool pDown)
{
    display::MouseButtonEvent button;
    button.mousePos = pAt;
    button.button = display::MOUSE_LEFT;
    button.doubleClick = pDoubleClick;
    if (pDown)
        root().onMouseDown(button);
    else
        root().onMouseUp(button);
}

void ProductionTimeline::pointAt(const Vector2f& pAt)
{
    moveMouse(Vector2f(2, 2), Vector2f(1, 1));
    moveMouse(Vector2f(1, 1), pAt);
}

void ProductionTimeline::dragBy(const Vector2f& pFrom, float pRight)
{
    pointAt(pFrom);
    pressLeft(pFrom, false, true);
    const Vector2f to = pFrom + Vector2f(pRight, 0);
    moveMouse(pFrom, to);
    pressLeft(to, false, false);
}

void ProductionTimeline::maximizeWithTheCaption()
{
    const Vector2f caption = root().findControl("main_window")->getAreaWorld().mMin + Vector2f(100, 13);
    pointAt(caption);
    // One press flagged as a double click is enough; no single click precedes it.
    pressLeft(caption, true, true);
    pressLeft(caption, false, false);
}

Vector2f ProductionTimeline::headerBody(corvastelle::Effect* pBox)
{
    return pBox->getAreaWorld().mMin + Vector2f(15, 10);
}

void ProductionTimeline::drawFrame()
{
    display->resetStates();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    root().onDraw();
    const display::WindowMode& mode = display->getWindowMode();
    mFrame.assign(size_t(mode.width) * size_t(mode.height) * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, mode.width, mode.height, GL_RGBA, GL_UNSIGNED_BYTE, mFrame.data());
}

Rgb ProductionTimeline::pixel(const Vector2f& pAt) const
{
    const display::WindowMode& mode = display->getWindowMode();
    const int x = int(std::floor(pAt.x));
    // Window points count from the top, stored rows from the bottom: at height 600, y = 0.4 reads
    // row 599.
    const int y = mode.height - 1 - int(std::floor(pAt.y));
    if (x < 0 || y < 0 || x >= mode.width || y >= mode.height || mFrame.empty())
    {
        ADD_FAILURE() << "no pixel of a drawn frame at " << pAt.x << ", " << pAt.y;
        // The failure doesn't stop the test, so callers get a value no real pixel has.
        return {-1, -1, -1};
    }
    const unsigned char* rgba = &mFrame[(size_t(y) * size_t(mode.width) + size_t(x)) * 4];
    return {rgba[0], rgba[1], rgba[2]};
}

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes.
void PrintTo(const WindowState& pState, std::ostream* pOut)
{
    *pOut << pState.name;
}
}
}
