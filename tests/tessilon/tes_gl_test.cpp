/*
 * Runs the GUI root against a real window: layouts are loaded and drawn, render calls are checked
 * through pixels and GL state, and display events are sent in as the window would send them. Input
 * goes from the mGui handlers through the workspace to a popup or a control, and Probe and
 * MenuOwner record what arrives. The handlers' return value tells whether something took the
 * event. Each test has a fresh GUI root, but the window is shared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "dis_display_glfw.h"
#include "dis_glinclude.h"
#include "kst_test_gl.h"
#include "tes_context.h"
#include "tes_gl_fixture.h"
#include "tes_render.h"
#include "tes_test_support.h"
#include "tessilon.h"

using namespace kestrune::tessilon;
using kestrune::mathbase::Vector2f;
using kestrune::tessilon::test::Probe;
namespace display = kestrune::display;

namespace
{
// The shared window with the events the tests here send.
class Gui : public test::GlWindow
{
protected:
    display::MouseButtonEvent button(float pX, float pY, display::MouseButton pButton = display::MOUSE_LEFT)
    {
        display::MouseButtonEvent event;
        event.mousePos = Vector2f(pX, pY);
        event.button = pButton;
        return event;
    }

    display::MouseMoveEvent move(float pX, float pY)
    {
        display::MouseMoveEvent event;
        event.mousePos = Vector2f(pX, pY);
        return event;
    }
};

const std::vector<int> red{255, 0, 0};
const std::vector<int> green{0, 255, 0};
const std::vector<int> blue{0, 0, 255};
const std::vector<int> black{0, 0, 0};

// A control that keeps a popup menu with a submenu, as the widgets do.
class MenuOwner : public Probe
{
public:
    MenuOwner() : Probe("owner", Area(0, 150, 100, 240))
    {
        // addOption returns the new entry, and giving that entry options of its own turns it into
        // a submenu.
        Context* view = menu.addOption("view", "view");
        view->addOption("zoom", "zoom");
        view->addOption("pan", "pan");
        menu.addOption("on/off", "toggle");
    }

    int handleEvent(Event& pEvent) override
    {
        // Picks from the popup are kept in paths and reported as handled. Other events go on to
        // Probe, so seen holds no picks.
        if (pEvent.type == "context")
        {
            paths.push_back(pEvent.action);
            return 1;
        }
        return Probe::handleEvent(pEvent);
    }

    // The menu is part of the control, so the pointer given to setContext is good only as long as
    // the control lives.
    Context menu;
    std::vector<std::string> paths;
};
}

TEST_F(Gui, ALoadedLayoutDrawsEachControlInsideItsParentsClipBox)
{
    mGui->load("gl_layout.xml");
    EXPECT_EQ(mGui->getWorkspace().getArea(), Area(0, 0, width, height));
    EXPECT_EQ(mGui->findControl("rest")->getArea(), Area(0, 40, 100, 240));
    drawFrame();
    EXPECT_EQ(pixel(30, 30), red);
    EXPECT_EQ(pixel(100, 80), green);
    EXPECT_EQ(pixel(140, 80), black) << "the child is clipped to its parent";
    EXPECT_EQ(pixel(100, 110), black);
    EXPECT_EQ(pixel(250, 20), blue);
    EXPECT_EQ(pixel(250, 200), red);
    EXPECT_EQ(pixel(5, 5), black);
}

TEST_F(Gui, TheClipAreaBecomesAGlScissorBox)
{
    mGui->load("gl_layout.xml");
    drawFrame();
    Render& render = mGui->getWorkspace().getRender();
    render.setClipArea(Area(10, 20, 110, 70));
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    // GL measures from the bottom left: the box's lower edge at y 70 becomes 240 - 70 = 170, with
    // a width of 110 - 10 = 100 and a height of 70 - 20 = 50.
    EXPECT_EQ(std::vector<GLint>(box, box + 4), (std::vector<GLint>{10, height - 70, 100, 50}));
    // A bottom edge above the top edge means no clipping at all, not an empty clip box.
    render.setClipArea(Area(0, 0, 0, -1));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    // The static function takes the window size as an argument, so a larger window can be checked
    // without opening one: 600 - 70 = 530.
    const ScissorBox inLargeWindow = Render::scissorBox(Area(10, 20, 110, 70), Vector2f(800, 600), Vector2f(0, 0));
    EXPECT_EQ(inLargeWindow.y, 530);
}

TEST_F(Gui, ShapesAndColours)
{
    mGui->load("gl_layout.xml");
    // With -1 the count follows the size, about one segment per pixel of outline: half axes of 10
    // and 5 give pi * 15 = 47.1, so 47. Results stay between 3 and 4096, and a requested 2 is
    // raised to 3.
    EXPECT_EQ(Render::circleSegments(Area(0, 0, 20, 10), -1), 47);
    EXPECT_EQ(Render::circleSegments(Area(0, 0, 20, 10), 2), 3);
    // A spline key at 1e38 once gave a NaN area, cast to int.
    EXPECT_EQ(Render::circleSegments(Area(0, 0, NAN, 10), -1), 3);
    EXPECT_EQ(Render::circleSegments(Area(0, 0, 1e30f, 1e30f), -1), 4096);
    Render& render = mGui->getWorkspace().getRender();
    render.setColor(kestrune::mathbase::Vector4f(1, 0, 0, 1), kestrune::mathbase::Vector4f(0, 0, 0, -1));
    EXPECT_FLOAT_EQ(render.getColor2().x, 1.0f) << "a negative alpha asks for a flat colour";
    // Alpha 0 is an ordinary transparent colour and is kept; only the negative alpha above copies
    // the first colour.
    render.setColor(kestrune::mathbase::Vector4f(1, 0, 0, 1), kestrune::mathbase::Vector4f(0, 0, 0, 0));
    EXPECT_FLOAT_EQ(render.getColor2().x, 0.0f);

    drawFrame();
    // The shapes are drawn directly, outside the control tree, so clipping is switched off first
    // or a clip box left by the frame could cut them.
    render.setClipArea(Area(0, 0, 0, -1));
    render.setColor(kestrune::mathbase::Vector4f(0, 0, 1, 1), kestrune::mathbase::Vector4f(0, 0, 0, -1));
    render.drawCircle(Area(150, 150, 190, 190), -1, 0);
    render.drawBorder(Area(0, 200, 10, 210));
    glFinish();
    EXPECT_EQ(pixel(170, 170), blue);
    // The circle has its centre at (170, 170) and a radius of 20, while this pixel is about 26
    // away.
    EXPECT_EQ(pixel(151, 151), black) << "the corner lies outside the ellipse";
    EXPECT_EQ(pixel(0, 200), blue);
    EXPECT_EQ(pixel(5, 205), black) << "a border leaves the inside alone";
    EXPECT_GT(render.getTextLength("menu"), 0.0f);
}

TEST_F(Gui, DisplayEventsRouteThroughTheTreeAndPickPopupPaths)
{
    mGui->load("gl_layout.xml");
    MenuOwner* owner = new MenuOwner();
    mGui->addControl(owner);

    EXPECT_EQ(mGui->onMouseDown(button(250, 20)), 0) << "a frame takes nothing";
    // Focus and handling are separate: the frame returned 0 for the press but still got the focus.
    EXPECT_EQ(mGui->getWorkspace().getFocus(), mGui->findControl("side"));
    EXPECT_EQ(mGui->onMouseDown(button(10, 160)), 1);
    display::KeyEvent key;
    key.key = display::KEY_a;
    // The mouse is over the side frame, so a key routed by position would miss the owner.
    key.mousePos = Vector2f(250, 20);
    EXPECT_EQ(mGui->onKeyDown(key), 1) << "the key follows the focus to the owner";
    EXPECT_EQ(owner->seen, (std::vector<std::string>{"mousedown", "keydown"}));

    owner->menu.setPosition(Vector2f(100, 100));
    owner->setContext(&owner->menu);
    // The area is read after setContext, when the menu has been laid out.
    const Area box = owner->menu.getArea();
    EXPECT_GT(box.getWidth(), 30.0f) << "the captions have widths";
    // Five pixels past the menu's right edge, which is inside the submenu once that is open.
    const float submenuX = box.mMax.x + 5;
    // Hovering over the first entry opens its submenu. The next move goes to the submenu's second
    // entry, and the release picks it.
    mGui->onMouseMove(move(105, 108));
    mGui->onMouseMove(move(submenuX, 122));
    drawFrame();
    // The background is blended, so the check asks only for some green, where the cleared frame
    // has none.
    EXPECT_GT(pixel(int(box.mMin.x) + 2, 130)[1], 10) << "the popup's greenish background is drawn over the tree";
    EXPECT_EQ(mGui->onMouseUp(button(submenuX, 122)), 0) << "the tree sees the release after the popup closed";
    // The path joins the menu levels with dots, from the popup down to the picked entry.
    EXPECT_EQ(owner->paths, std::vector<std::string>{"context.view.pan"});
    EXPECT_EQ(mGui->getWorkspace().getContext(), nullptr);
}

TEST_F(Gui, DisplayRecordsBecomeGuiEventsOfTheirKind)
{
    Probe* probe = new Probe("probe", Area(0, 0, 50, 50));
    mGui->addControl(probe);
    display::MouseButtonEvent press = button(12.5f, 7, display::MOUSE_RIGHT);
    press.doubleClick = true;
    EXPECT_EQ(mGui->onMouseDown(press), 1);
    EXPECT_EQ(probe->last.type, "mousedown");
    EXPECT_EQ(probe->last.button, display::MOUSE_RIGHT);
    EXPECT_TRUE(probe->last.doubleClick);
    // The position arrives with its fraction; it is not rounded to whole pixels.
    EXPECT_EQ(probe->last.mousePosWorld, Vector2f(12.5f, 7));

    display::MouseMoveEvent wheel = move(10, 10);
    wheel.mouseDeltaWheel = -2;
    mGui->onMouseWheel(wheel);
    EXPECT_EQ(probe->last.type, "mousewheel");
    EXPECT_EQ(probe->last.mouseDeltaWheel, -2.0f);

    display::CharEvent character;
    character.key = 'q';
    mGui->onCharUp(character);
    EXPECT_EQ(probe->last.type, "keycharup");
    EXPECT_EQ(probe->last.keyChar, 'q');
}

TEST_F(Gui, AMenuThatWouldEndBelowTheWindowMovesUp)
{
    mGui->load("gl_layout.xml");
    MenuOwner* owner = new MenuOwner();
    mGui->addControl(owner);
    owner->menu.setPosition(Vector2f(10, 230));
    owner->setContext(&owner->menu);
    const Area box = owner->menu.getArea();
    // The menu is 35 pixels high, so from y 230 it would end at 265. It is moved up to run from
    // 205 to 240.
    EXPECT_EQ(box.mMax.y, float(height));
    EXPECT_EQ(box.mMin.y, float(height - 35));
    EXPECT_EQ(box.mMin.x, 10.0f) << "nothing is adjusted horizontally";
}

TEST_F(Gui, MovesWithinOnePixelAreDropped)
{
    mGui->load("gl_layout.xml");
    Probe* probe = new Probe("probe", Area(0, 0, 20, 20));
    mGui->addControl(probe);
    mGui->onMouseMove(move(10.2f, 5.7f));
    // Both positions truncate to the pixel (10, 5), so the second move goes no further.
    mGui->onMouseMove(move(10.9f, 5.1f));
    EXPECT_EQ(probe->seen.size(), 1u);
    // Truncation goes towards zero, so -0.5 counts as pixel column 0, although the position itself
    // is left of the probe. Rounding down would give -1, and the last move below would then count
    // as a new pixel.
    mGui->onMouseMove(move(-0.5f, 3));
    EXPECT_EQ(probe->seen.size(), 1u) << "(0, 3) lies outside the probe, but the move was routed";
    EXPECT_FALSE(probe->getMouseOver());
    mGui->onMouseMove(move(0.7f, 3.9f));
    EXPECT_EQ(probe->seen.size(), 1u) << "the same whole pixel (0, 3) again";
}

TEST_F(Gui, LoadingASecondWorkspaceElementReleasesTheFirstFont)
{
    // The texture registry belongs to the GLFW display, so the cast is needed to count what is
    // alive.
    auto* glfw = dynamic_cast<display::DisplayGLFW*>(mDisplay);
    ASSERT_NE(glfw, nullptr);
    // Counted before the load, so the difference is what the load leaves behind. Two would mean
    // that the first workspace's font is still held.
    const size_t before = glfw->getRegistry().size();
    mGui->load("gl_two_workspaces.xml");
    EXPECT_EQ(mGui->getWorkspace().getId(), "second");
    EXPECT_EQ(glfw->getRegistry().size(), before + 1) << "one font texture alive";
}

TEST_F(Gui, AHiddenWorkspaceNeitherDrawsNorTakesEvents)
{
    mGui->load("gl_layout.xml");
    MenuOwner* owner = new MenuOwner();
    mGui->addControl(owner);
    // The popup is open as well, so hiding the workspace has to silence both the tree and the
    // popup.
    owner->setContext(&owner->menu);
    mGui->getWorkspace().setVisible(false);
    drawFrame();
    EXPECT_EQ(pixel(30, 30), black);
    EXPECT_EQ(mGui->onMouseDown(button(10, 160)), 0);
    EXPECT_TRUE(owner->seen.empty());
}

TEST_F(Gui, AMissingLayoutIsReportedByName)
{
    try
    {
        mGui->load("nowhere.xml");
        // FAIL returns from the test and throws nothing, so the handler below does not catch it.
        FAIL() << "no exception";
    }
    catch (const kestrune::Exception& error)
    {
        EXPECT_STREQ(error.what(), "Could not find the file 'nowhere.xml'.");
    }
    // The GUI root must stay usable after a failed load.
    drawFrame();
    EXPECT_EQ(pixel(30, 30), black) << "nothing was loaded and nothing draws";
}
