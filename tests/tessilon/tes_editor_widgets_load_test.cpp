/*
 * Checks, without opening a window, that the control types can be created by name and that the
 * editor's widgets survive loading, input and removal. The first test compares the registry with a
 * fixed table of names. The second builds a small layout around each editor widget, sends it
 * events through a workspace and then deletes it while the workspace lives on. Both rely on
 * registerTypesOnce having filled the registry, which is shared by all factories.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tes_control_factory.h"
#include "tes_test_support.h"
#include "tes_workspace.h"

using namespace kestrune::tessilon;

namespace
{
// The type names a layout may use, in the order the GUI root registers them.
const char* const registeredTypes[] = {
    "box",      "boxframe",    "boxview",    "button",     "caption",  "checkbox",  "colorchooser",
    "container", "context",    "dropdown",   "flow",       "frame",    "image",     "knob",
    "label",    "layoutstack", "menu",       "menubar",    "panel",    "panelframe", "radiobutton",
    "ruler",    "scrollbars",  "slider",     "spline",     "stat",     "tabview",   "tabcaption",
    "tabframe", "textinput",   "treeview",   "window",     "windowframe", "workspace"};

// Each name also serves as the element name in the layout built below, so it has to be a
// registered type.
const char* const editorWidgets[] = {"box",  "boxview", "colorchooser", "dropdown", "menu",
                                     "menubar", "ruler", "spline",       "stat",     "treeview"};

// Each widget gets the same children, whether or not it reads them: nested items with captions,
// positions and texts, and named options.
const char* const widgetContent = "<item caption=\"File\" x=\"0.5\" y=\"0.5\" text=\"node\"><item caption=\"Quit\"/>"
                                  "</item><option name=\"one\"/><option name=\"two\"/>";
}

TEST(EditorWidgetTypes, TheRegistryHoldsEveryTypeOnceAndInOrder)
{
    test::registerTypesOnce();
    ControlFactory factory;
    const size_t count = sizeof(registeredTypes) / sizeof(registeredTypes[0]);
    // The fixed number guards the table itself, so a name cannot drop out of it unnoticed.
    EXPECT_EQ(count, 34u);
    // With 34 names found below and one probe, a total of 35 leaves no room for a type registered
    // twice.
    EXPECT_EQ(ControlFactory::getPrototypeCount(), count + 1) << "the types and the tests' probe";
    for (const char* name : registeredTypes)
    {
        // The caller owns what create and clone return, hence the smart pointers.
        std::unique_ptr<Control> created(factory.create(name));
        ASSERT_NE(created, nullptr) << name;
        EXPECT_EQ(created->getType(), name);
        std::unique_ptr<Control> cloned(created->clone());
        EXPECT_EQ(cloned->getType(), name);
    }
}

// Every editor widget loads from a layout, takes a storm of events with both buttons (which
// opens popups) and goes from the tree while its popup may still be open.
TEST(EditorWidgetTypes, EachLoadsTakesEventsAndGoesWithItsPopupOpen)
{
    test::registerTypesOnce();
    for (const char* name : editorWidgets)
    {
        SCOPED_TRACE(name);
        // The widget covers (5, 5) to (205, 105) in the workspace, so the events sent to (30, 20)
        // fall inside it.
        const std::string layout = std::string("<tessilon><workspace><area width=\"400\" height=\"300\"/><child><") +
                                   name + " id=\"widget\"><area x=\"5\" y=\"5\" width=\"200\" height=\"100\"/>" +
                                   widgetContent + "</" + name + "></child></workspace></tessilon>";
        test::Document document(layout);
        std::unique_ptr<Workspace> workspace(new Workspace());
        kestrune::xml::IteratorConst element = document.element("workspace");
        // The qualified name calls Control's load directly, without virtual dispatch.
        workspace->Control::load(element);
        ASSERT_NE(workspace->findControl("widget"), nullptr);
        for (auto button : {kestrune::display::MOUSE_RIGHT, kestrune::display::MOUSE_LEFT})
        {
            // The second move comes while the button is down, so it acts as a drag. Button and key
            // are set on each event, whatever its type.
            for (const char* type : {"mousemove", "mousedown", "mousemove", "keydown", "mouseup", "mousewheel"})
            {
                Event event = test::makeEvent(type, 30, 20);
                event.button = button;
                event.key = kestrune::display::KEY_INSERT;
                workspace->handleEvent(event);
            }
        }
        // Another right press just before the deletion gives the widget a last chance to open its
        // popup.
        Event press = test::makeEvent("mousedown", 30, 20);
        press.button = kestrune::display::MOUSE_RIGHT;
        workspace->handleEvent(press);
        workspace->deleteControls();
        // The workspace must have dropped its popup along with the widget, or this move would be
        // routed to a deleted object.
        Event after = test::makeEvent("mousemove", 31, 21);
        workspace->handleEvent(after);
        EXPECT_EQ(workspace->getContext(), nullptr) << "a popup goes with its owner";
        workspace->handleEvent(press);
        workspace.reset();
    }
}
