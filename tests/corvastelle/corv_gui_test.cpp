/*
 * Runs the timeline editor, Gui, on a small open window and checks that it finds its controls in a
 * layout, sizes the timeline to the song, reacts to keys, clicks and resizes, draws effect boxes
 * and seeks by game pad. EditorWindow prepares the working directory, the archive and the display;
 * the fixtures derived from it swap the layout. A test creates the Gui itself, calls setup() and
 * then drives it with actions, events or frames, reading the outcome from the control tree or the
 * application's time. Settings, pads and a cleared log have to be in place before setup() runs.
 */
#include "corv_gui.h"

#include <gtest/gtest.h>

#include "am.h"
#include "corv_current_directory.h"
#include "corv_effect.h"
#include "corv_main.h"
#include "corv_pad_display.h"
#include "corv_workdir.h"
#include "kst_test_gl.h"
#include "kst_test_log.h"
#include "tes_button.h"
#include "tes_color_chooser.h"
#include "tes_label.h"
#include "tes_layout_stack.h"
#include "tes_scrollbars.h"
#include "tes_window.h"
#include "tes_workspace.h"

using kestrune::corvastelle::Corvastelle;
using kestrune::corvastelle::Gui;
using kestrune::test::PadDisplay;
using kestrune::tessilon::Area;
using kestrune::tessilon::Control;

namespace
{
// Has no main_window, picker or picker_ok, and a plain container stands where the scrollbars would
// be. The expected values in the tests depend on these numbers: the container's height of 30, not
// the ruler's own 10, is what the ruler ends up with after setup.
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

// Ruler and body without areas of their own: the layout would fit them into their parents.
const char* const kMaximizedTimelineLayout =
    "<tessilon>\n"
    "\t<workspace id=\"workspace\" style=\"style.xml\" font=\"fonthelvete2.png\">\n"
    "\t\t<child>\n"
    "\t\t\t<scrollbars id=\"main_scrollbars_horisontal\" direction=\"horisontal\">\n"
    "\t\t\t\t<area x=\"0\" y=\"0\" width=\"150\" height=\"100\"/>\n"
    "\t\t\t\t<child><ruler id=\"main_ruler\"><child><container id=\"main_body\"/></child></ruler></child>\n"
    "\t\t\t</scrollbars>\n"
    "\t\t</child>\n"
    "\t</workspace>\n"
    "</tessilon>\n";

// The editor window on a small display with game pads of the test's, over a layout of its own
// (the production's when none is written) and the production's style, in a working directory
// where the application finds its settings.
class EditorWindow : public testing::Test
{
protected:
    // The work directory is a member declared before the one that enters it, so it exists by the
    // time its path is used here. A null layout writes no layout.xml and leaves only the
    // production archive to supply one.
    explicit EditorWindow(const char* pLayout = kLayout) : current(dir.path())
    {
        kestrune::test::keepXServerUp();
        if (pLayout)
            dir.write("layout.xml", pLayout);
        // The work directory is added ahead of the production archive; the tests that write a
        // layout.xml rely on theirs being the one found, while the style and font still come from
        // the production data.
        archive.addArchive(dir.path());
        archive.addArchive(std::string(KST_SOURCE_DIR) + "/data/archive/");
        display = new PadDisplay();
        // The 160x120 size matters to the tests that click: a control has to lie inside it to be
        // reached by the mouse.
        kestrune::display::WindowMode mode("corv editor test", 160, 120, false);
        mode.fps = 60.0f;
        mode.fpsMode = kestrune::display::WindowMode::FPS_VARIABLE;
        display->open(mode);
        kestrune::test::keepGlLibrariesLoaded();
        display->setArchive(&archive);
    }
    ~EditorWindow() override
    {
        // The Gui was given the display's pointer, and as a member it would otherwise be destroyed
        // only after this body, when the display is already deleted.
        gui.reset();
        delete display;
    }

    // One frame in the display's order of listeners; the application's part needs settings
    // without the progress bar, since it has no display of its own.
    void drawFrame()
    {
        application.onDraw();
        drawEditor();
    }

    void drawEditor()
    {
        display->resetStates();
        gui->getTessilon()->onDraw();
        gui->onDraw();
    }

    // Handling Tab prints a line to stdout; it is captured and dropped here, since only the
    // toggled workspace matters to the callers.
    void pressTab()
    {
        kestrune::display::KeyEvent tab;
        tab.key = kestrune::display::KEY_TAB;
        testing::internal::CaptureStdout();
        gui->onKeyDown(tab);
        testing::internal::GetCapturedStdout();
    }

    // Declaration order counts: the members are destroyed in reverse, so the current directory
    // object goes before the directory it was made from.
    kestrune::test::WorkDir dir;
    kestrune::test::CurrentDirectory current;
    kestrune::am::ArchiveManager archive;
    // Owned by the fixture and deleted in its destructor, after the Gui.
    PadDisplay* display;
    // Without settings the run is silent: the timeline is 500 s long.
    Corvastelle application;
    // Empty until a test fills it, so that the test can first write settings, set up the
    // application or plug in pads.
    std::unique_ptr<Gui> gui;
};

class MaximizedTimeline : public EditorWindow
{
protected:
    MaximizedTimeline() : EditorWindow(kMaximizedTimelineLayout) {}
};

// Writes no layout of its own, so the tests check the shipped layout.xml against what the editor
// expects of it.
class ProductionEditor : public EditorWindow
{
protected:
    ProductionEditor() : EditorWindow(nullptr) {}

    // Finds a control by id and checks its type. A missing control and one of the wrong kind both
    // give null and a recorded failure, but the test goes on, because a fatal assertion cannot be
    // used in a function that returns a value. Callers must therefore check the pointer before
    // using it.
    template <typename Kind> Kind* control(const char* pId)
    {
        Control* found = gui->getTessilon()->findControl(pId);
        EXPECT_NE(found, nullptr) << pId;
        Kind* kind = dynamic_cast<Kind*>(found);
        EXPECT_NE(kind, nullptr) << pId << " is a " << (found ? found->getType() : "nothing");
        return kind;
    }
};

// A timeline box of its own: the editor draws it, the test never plays it.
class BoxOnlyEffect : public kestrune::corvastelle::Effect
{
public:
    using Effect::draw;
    void setup() override {}
    // Overriding one overload hides the others of the base class, which is why they are brought
    // back by the using declaration.
    void draw(float, float, float) override {}
};

// Climbs the parent chain from pControl, which must not be null. The search begins at the parent,
// so a control does not count as inside itself, and a null ancestor gives false.
bool isInside(Control* pControl, Control* pAncestor)
{
    for (Control* parent = pControl->getParent(); parent; parent = parent->getParent())
        if (parent == pAncestor)
            return true;
    return false;
}
}

// 500 s at 10 pixels a second is 5000, and the timeline has 11 pixels more. The ruler takes the
// height of the control around it, while the body is 1000 high whatever its layout says.
TEST_F(EditorWindow, TheTimelineIsTenPixelsASecondOfTheSong)
{
    gui = std::make_unique<Gui>(display, &application);
    gui->setup();
    kestrune::tessilon::Tessilon& root = *gui->getTessilon();
    EXPECT_EQ(root.findControl("main_ruler")->getArea(), Area(0, 0, 5011, 30));
    EXPECT_EQ(root.findControl("main_body")->getArea(), Area(0, 0, 5011, 1000));
    // Nothing is compared here; the frames only have to run with a layout that lacks several
    // controls.
    for (int frame = 0; frame < 3; ++frame)
        drawEditor();
}

TEST_F(MaximizedTimeline, TheTimelineKeepsTheSongsWidthThroughLaterLayouts)
{
    gui = std::make_unique<Gui>(display, &application);
    gui->setup();
    kestrune::tessilon::Tessilon& root = *gui->getTessilon();
    Control* ruler = root.findControl("main_ruler");
    Control* body = root.findControl("main_body");
    ASSERT_TRUE(ruler && body);
    // The first pass checks the sizes setup() left, the second those after onResize has run the
    // layout again. Without areas in the layout, that second run could fit ruler and body back to
    // the 150x100 parent.
    for (int pass = 0; pass < 2; ++pass)
    {
        EXPECT_EQ(ruler->getArea(), Area(0, 0, 5011, 100)) << "pass " << pass;
        EXPECT_EQ(body->getArea(), Area(0, 0, 5011, 1000)) << "pass " << pass;
        root.onResize(0, 0);
    }
}

TEST_F(EditorWindow, EachControlMissingFromTheLayoutIsReportedOnce)
{
    gui = std::make_unique<Gui>(display, &application);
    // Clearing after construction and before setup() limits the capture to what setup() itself
    // logs.
    kestrune::test::LogCapture::clear();
    gui->setup();
    std::vector<std::string> reported;
    for (const kestrune::test::LogRecord& record : kestrune::test::LogCapture::ofType("warning"))
        reported.push_back(record.message);
    // Comparing whole vectors fixes the number, the order and the exact text of the warnings, so a
    // control reported twice fails as well.
    EXPECT_EQ(reported, (std::vector<std::string>{"Gui: the layout has no control 'main_window'",
                                                  "Gui: the layout has no control 'picker'",
                                                  "Gui: the layout has no control 'picker_ok'"}));
}

TEST_F(EditorWindow, TabShowsAndHidesTheWorkspaceAndPassesTheKeyOn)
{
    gui = std::make_unique<Gui>(display, &application);
    gui->setup();
    kestrune::tessilon::Control* workspace = gui->getTessilon()->findControl("workspace");
    ASSERT_NE(workspace, nullptr);
    // The starting state is read and not assumed, so the test checks the toggle whichever way the
    // layout begins.
    const bool shown = workspace->getVisible();
    kestrune::display::KeyEvent tab;
    tab.key = kestrune::display::KEY_TAB;
    testing::internal::CaptureStdout();
    // A result of 0 is what lets the key go on to other listeners.
    EXPECT_EQ(gui->onKeyDown(tab), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "key tab\n");
    EXPECT_EQ(workspace->getVisible(), !shown);
    gui->onKeyDown(tab);
    EXPECT_EQ(workspace->getVisible(), shown);
    // A key other than Tab must leave the workspace as the second Tab put it back.
    kestrune::display::KeyEvent other;
    other.key = kestrune::display::KEY_a;
    gui->onKeyDown(other);
    EXPECT_EQ(workspace->getVisible(), shown);
}

TEST_F(ProductionEditor, TheLayoutHoldsEveryControlTheEditorUsesOfItsKind)
{
    gui = std::make_unique<Gui>(display, &application);
    kestrune::test::LogCapture::clear();
    // Problems can surface in two places, so both are watched: text printed to stdout and records
    // in the captured log.
    testing::internal::CaptureStdout();
    gui->setup();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.find("Warning"), std::string::npos) << printed;
    EXPECT_TRUE(kestrune::test::LogCapture::ofType("warning").empty());
    EXPECT_FALSE(kestrune::test::LogCapture::containsMessage("not found"));

    auto* scrollbars = control<kestrune::tessilon::Scrollbars>("main_scrollbars_horisontal");
    auto* ruler = control<kestrune::tessilon::Ruler>("main_ruler");
    Control* body = control<Control>("main_body");
    auto* effects = control<kestrune::tessilon::LayoutStack>("effects");
    auto* window = control<kestrune::tessilon::Window>("main_window");
    control<kestrune::tessilon::ColorChooser>("picker");
    control<kestrune::tessilon::Button>("picker_ok");
    Control* pickerWindow = control<Control>("picker_window");
    auto* stat = control<kestrune::tessilon::Stat>("main_stat");
    auto* fps = control<kestrune::tessilon::Label>("fps");
    auto* workspace = control<kestrune::tessilon::Workspace>("workspace");
    // The lookups above only record failures, so the test has to stop here before a null pointer
    // is used. The two picker controls are left out because nothing below dereferences them.
    ASSERT_TRUE(scrollbars && ruler && body && effects && window && pickerWindow && stat && fps && workspace);

    // The effects' boxes sit on the ruler, which scrolls in the timeline window.
    EXPECT_TRUE(isInside(effects, body));
    EXPECT_TRUE(isInside(body, ruler));
    EXPECT_TRUE(isInside(ruler, scrollbars));
    EXPECT_TRUE(isInside(scrollbars, window));
    const float height = scrollbars->getArea().getHeight();
    EXPECT_GT(height, 100.0f);
    // The ruler's height is compared with the scroll area's measured height, not with a constant,
    // so the production layout may change its sizes without breaking this.
    EXPECT_EQ(ruler->getArea(), Area(0, 0, 5011, height));
    EXPECT_EQ(body->getArea(), Area(0, 0, 5011, 1000));
    EXPECT_EQ(effects->getArea(), Area(0, 0, 5011, 1000)) << "a box anywhere on the song has room";
    EXPECT_GT(fps->getArea().getHeight(), 10.0f);
    EXPECT_GT(stat->getArea().getHeight(), 20.0f);

    EXPECT_FALSE(workspace->getVisible()) << "the production starts with the editor hidden";
    EXPECT_FALSE(pickerWindow->getVisible()) << "shown when a colour key is edited";
    EXPECT_TRUE(window->getVisible());
}

TEST_F(ProductionEditor, TheOkButtonHidesThePickerWindow)
{
    gui = std::make_unique<Gui>(display, &application);
    gui->setup();
    Control* pickerWindow = gui->getTessilon()->findControl("picker_window");
    Control* ok = gui->getTessilon()->findControl("picker_ok");
    ASSERT_TRUE(pickerWindow && ok);
    pickerWindow->setVisible(true);
    Control* picker = gui->getTessilon()->findControl("picker");
    // Sends the action directly from the control, without the mouse, so only the editor's reaction
    // to it is tested.
    picker->sendAction(kestrune::tessilon::ACTION_COLOR, picker);
    EXPECT_TRUE(pickerWindow->getVisible()) << "a pick leaves the window open";
    ok->sendAction(kestrune::tessilon::ACTION_BUTTON_PRESSED, ok);
    EXPECT_FALSE(pickerWindow->getVisible());
}

TEST_F(ProductionEditor, ClickingOkHidesThePickerWindow)
{
    gui = std::make_unique<Gui>(display, &application);
    gui->setup();
    kestrune::tessilon::Tessilon& root = *gui->getTessilon();
    // The production layout starts with the workspace hidden, and the picker window inside it
    // could not be clicked that way.
    root.findControl("workspace")->setVisible(true);
    Control* pickerWindow = root.findControl("picker_window");
    Control* ok = root.findControl("picker_ok");
    ASSERT_TRUE(pickerWindow && ok);
    // Inside the small test window.
    pickerWindow->setArea(Area(0, 0, 150, 110));
    pickerWindow->setVisible(true);
    // Read after the window has moved, because the button's place in display coordinates depends
    // on its parents.
    const Area button = ok->getAreaWorld();
    // The display is 120 pixels high; a button reaching further down could put the click outside
    // it.
    ASSERT_LT(button.mMax.y, 121.0f);

    kestrune::display::MouseMoveEvent move;
    // The midpoint of the two corners: an edge at 10 and one at 50 give 30.
    move.mousePos = (button.mMin + button.mMax) * 0.5f;
    root.onMouseMove(move);
    kestrune::display::MouseButtonEvent press;
    press.mousePos = move.mousePos;
    press.button = kestrune::display::MOUSE_LEFT;
    // No release follows, so the press alone has to hide the window.
    root.onMouseDown(press);
    EXPECT_FALSE(pickerWindow->getVisible());
}

TEST_F(ProductionEditor, AResizedWindowOrScrollAreaRefitsTheRuler)
{
    gui = std::make_unique<Gui>(display, &application);
    gui->setup();
    Control* window = gui->getTessilon()->findControl("main_window");
    Control* scrollbars = gui->getTessilon()->findControl("main_scrollbars_horisontal");
    Control* ruler = gui->getTessilon()->findControl("main_ruler");
    ASSERT_TRUE(window && scrollbars && ruler);

    const Area before = window->getArea();
    // Only the bottom edge moves; left, top and right stay, so a change in the ruler's height
    // comes from the new height of 500.
    window->setArea(Area(before.mMin.x, before.mMin.y, before.mMax.x, before.mMin.y + 500));
    // The same action from two senders gives two heights: sent by the scroll area, the ruler takes
    // that area's height; sent by the window further down, it takes the window's full 500.
    scrollbars->sendAction(kestrune::tessilon::ACTION_WINDOW_RESIZE, scrollbars);
    EXPECT_EQ(ruler->getArea(), Area(0, 0, 5011, scrollbars->getArea().getHeight()));
    // Exceeding the window's former height shows that the scroll area really grew with it and the
    // comparison above was not between two stale values.
    EXPECT_GT(ruler->getArea().getHeight(), before.getHeight());

    window->sendAction(kestrune::tessilon::ACTION_WINDOW_RESIZE, window);
    EXPECT_EQ(ruler->getArea(), Area(0, 0, 5011, 500)) << "the window's own height";
}

TEST_F(ProductionEditor, TheGamePadSeeksWhetherTheEditorIsShownOrNot)
{
    // The bar is switched off in the settings because the application has no display to draw it
    // on.
    dir.write("setup.xml", "<demo><osd show=\"off\"/></demo>\n");
    application.setup(-1.0f);
    // Two pads: the first present is used. Its forward axis fully down reads -1: 0.2 s a frame.
    display->pads[4] = PadDisplay::restingPad();
    // The pad at the higher index holds the backward button, so choosing it in place of pad 1
    // could not produce the forward step expected below.
    display->pads[4].buttons[8] = 1;
    display->pads[1] = PadDisplay::restingPad();
    display->pads[1].buttons[9] = 1;
    display->pads[1].axes[13] = 1.0f;
    gui = std::make_unique<Gui>(display, &application);
    gui->setup();
    Control* workspace = gui->getTessilon()->findControl("workspace");
    ASSERT_NE(workspace, nullptr);

    for (bool shown : {false, true})
    {
        EXPECT_EQ(workspace->getVisible(), shown);
        drawFrame();
        // The time is read after one frame and compared after the next, so whatever the first
        // frame changed does not count. The tolerance of 0.05 s leaves room for the clock running
        // on between the two.
        const float before = application.getSystemTime();
        drawFrame();
        EXPECT_NEAR(application.getSystemTime(), before + 0.2f, 0.05f) << "shown " << shown;
        // Flips the workspace for the next pass, hidden first and then shown, and leaves it hidden
        // after the loop.
        pressTab();
    }

    // Both buttons: the backward seek and then the forward one, from the same time.
    display->pads[1].buttons[8] = 1;
    // Both axes are now equally far down. Seeks added to each other would cancel out to about 0;
    // starting both from the same time lets the later, forward one win with its 0.2 s.
    display->pads[1].axes[12] = 1.0f;
    drawFrame();
    const float before = application.getSystemTime();
    drawFrame();
    EXPECT_NEAR(application.getSystemTime(), before + 0.2f, 0.05f);
}

TEST_F(ProductionEditor, WithoutAPadTheTimelineRunsOnItsClock)
{
    dir.write("setup.xml", "<demo><osd show=\"off\"/></demo>\n");
    application.setup(-1.0f);
    gui = std::make_unique<Gui>(display, &application);
    gui->setup();
    // Plugged in after setup() on purpose, since the editor looks for its pad before this point.
    display->pads[0] = PadDisplay::restingPad();
    display->pads[0].buttons[9] = 1;
    drawFrame();
    const float before = application.getSystemTime();
    drawFrame();
    EXPECT_NEAR(application.getSystemTime(), before, 0.05f) << "a pad plugged in later is not noticed";
    // The direct proof: the display was never asked for a pad's state, even though one with a held
    // button was there.
    EXPECT_EQ(display->reads, 0);
}

TEST_F(ProductionEditor, AnEffectsBoxShowsInEveryStateItDrawsIn)
{
    gui = std::make_unique<Gui>(display, &application);
    gui->setup();
    Control* effects = gui->getTessilon()->findControl("effects");
    ASSERT_NE(effects, nullptr);
    BoxOnlyEffect* box = new BoxOnlyEffect();
    // The test does not delete the box once it is handed to the stack. The colours are read only
    // after setupControl() has run.
    effects->addControl(box, -1);
    box->setupControl();
    const Control::style& colors = box->getStyleColors();
    // Body, frame and header; normal, focused, hovered, switched off and locked; the edge
    // handles at rest, hovered and dragged; the name, also focused.
    const std::pair<const char*, kestrune::mathbase::Vector4f> drawn[] = {
        {"caption.border", colors.mCaption.mBorder1}, {"back.border", colors.mBack.mBorder1},
        {"back.color", colors.mBack.mColor1},         {"back.pushed", colors.mBack.mPushed1},
        {"back.highlight", colors.mBack.mHighlight1}, {"back.inactive", colors.mBack.mInactive1},
        {"caption.inactive", colors.mCaption.mInactive1}, {"caption.color", colors.mCaption.mColor1},
        {"caption.highlight", colors.mCaption.mHighlight1}, {"caption.pushed", colors.mCaption.mPushed1},
        {"text.color", colors.mText.mColor1},         {"text.pushed", colors.mText.mPushed1}};
    // The fourth component is the opacity; the name paired with each colour tells in a failure
    // which state would be invisible.
    for (const auto& colour : drawn)
        EXPECT_GT(colour.second.w, 0.5f) << colour.first << " would not show";
    // Shown first, as the workspace starts hidden and the box would otherwise not be drawn.
    gui->getTessilon()->findControl("workspace")->setVisible(true);
    for (int frame = 0; frame < 2; ++frame)
        drawEditor();
}

TEST_F(ProductionEditor, TheBodyHoldsTheBoxesWithTheRulersHeightFreeBelowTheLowest)
{
    // A box without tracks is its 20-pixel header.
    const struct
    {
        int boxes;
        bool grows;
    } cases[] = {{3, false}, {60, true}};
    for (const auto& c : cases)
    {
        // On the second round the new Gui is built before the assignment destroys the old one, so
        // two exist briefly on the same display.
        gui = std::make_unique<Gui>(display, &application);
        gui->setup();
        std::vector<kestrune::corvastelle::Effect*> boxes;
        for (int i = 0; i < c.boxes; ++i)
            boxes.push_back(new BoxOnlyEffect());
        gui->addBoxes(boxes);
        kestrune::tessilon::Tessilon& root = *gui->getTessilon();
        const float rulerHeight = root.findControl("main_ruler")->getArea().getHeight();
        // Three boxes need 60 pixels plus the ruler's height, which stays within the usual 1000.
        // Sixty boxes need 20 * 60 = 1200 plus the ruler's height, so the body has to grow.
        const float expected = c.grows ? 20.0f * c.boxes + rulerHeight : 1000.0f;
        EXPECT_EQ(root.findControl("main_body")->getArea(), Area(0, 0, 5011, expected)) << c.boxes << " boxes";
        // Later boxes go above earlier ones, so the bottom edge of the first is the height of the
        // whole stack: 60 for three boxes, 1200 for sixty.
        EXPECT_EQ(boxes.front()->getArea().mMax.y, 20.0f * c.boxes) << "the first box added lies lowest";
    }
}
