/*
 * Runs the registered widget types through creation, cloning, layout loading, events and drawing.
 * One list of type names feeds both tests, so a type added there is covered by both. The first
 * test checks the identity of new controls; the second builds a layout from the names and sends
 * events through the whole set.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tes_control_factory.h"
#include "tes_test_support.h"
#include "tes_workspace.h"

using namespace kestrune::tessilon;

namespace
{
const char* const widgetTypes[] = {"button",      "caption",     "checkbox", "image",     "knob",       "label",
                                   "panel",       "panelframe",  "radiobutton", "scrollbars", "slider", "tabview",
                                   "tabcaption",  "tabframe",    "textinput", "window",    "windowframe"};
}

TEST(WidgetTypes, EachNameMakesAFreshControlOfThatType)
{
    test::registerTypesOnce();
    // Registration went through a different factory object; this one still finds the types because
    // the registry is shared by the process.
    ControlFactory factory;
    for (const char* name : widgetTypes)
    {
        // The caller owns both the created control and its clone.
        std::unique_ptr<Control> created(factory.create(name));
        ASSERT_NE(created, nullptr) << name;
        EXPECT_EQ(created->getType(), name);
        EXPECT_EQ(created->getParent(), nullptr);
        std::unique_ptr<Control> cloned(created->clone());
        EXPECT_EQ(cloned->getType(), name);
    }
}

TEST(WidgetTypes, EveryWidgetLoadsFromALayoutAndTakesEvents)
{
    test::registerTypesOnce();
    std::string children;
    for (const char* name : widgetTypes)
    {
        // The type name doubles as element name and as part of the id, which the lookups below
        // rely on.
        children += std::string("<") + name + " id=\"the_" + name + "\"><area x=\"5\" y=\"5\" width=\"50\" height=\"40\"/></" +
                    name + ">";
    }
    test::Document layout("<tessilon><workspace><area width=\"400\" height=\"300\"/><child>" + children +
                          "</child></workspace></tessilon>");
    Workspace workspace;
    kestrune::xml::IteratorConst element = layout.element("workspace");
    workspace.Control::load(element);
    EXPECT_EQ(workspace.getChildCount(), sizeof(widgetTypes) / sizeof(widgetTypes[0]));
    for (const char* name : widgetTypes)
    {
        const std::string type = name;
        // A strip reads only colours, and a page always fills its container.
        if (type == "tabcaption" || type == "tabframe")
        {
            continue;
        }
        Control* control = workspace.findControl("the_" + type);
        ASSERT_NE(control, nullptr) << name;
        // Width and height become a far corner: 5 + 50 = 55 and 5 + 40 = 45.
        EXPECT_EQ(control->getArea(), Area(5, 5, 55, 45)) << name;
    }
    for (const char* type : {"mousemove", "mousedown", "mousemove", "mouseup", "mousewheel", "keydown", "keychardown"})
    {
        // (20, 20) lies inside the overlapping areas. Nothing is asserted from here on: getting
        // through the events and the drawing is the test.
        Event event = test::makeEvent(type, 20, 20);
        event.doubleClick = true;
        event.keyChar = 'a';
        workspace.handleEvent(event);
    }
    workspace.draw();
}
