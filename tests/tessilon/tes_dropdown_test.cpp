/*
 * Exercises the dropdown together with the popup menu it opens. A press opens the popup through
 * the workspace, and the chosen row comes back as a caption path such as "context.b", from which
 * the dropdown takes its new value. The value is a caption, and index and id are looked up from
 * it. That explains the results for duplicate captions, for dots in captions and for values that
 * match no option.
 */
#include <gtest/gtest.h>

#include "tes_dropdown.h"
#include "tes_test_support.h"
#include "tes_workspace_fixture.h"

using namespace kestrune::tessilon;

namespace
{
// A dropdown at (10, 20)-(110, 40). Its popup opens at (10, 40); without a font the rows are
// 15 pixels apart, row i from y 45 + 15 i.
struct Picker : test::WorkspaceFixture
{
    Picker() : dropdown(new Dropdown())
    {
        workspace.addControl(dropdown, -1);
        dropdown->setArea(Area(10, 20, 110, 40));
        dropdown->setCallback(&callback);
    }

    // Opens the popup with a click and picks row pRow.
    void pick(int pRow)
    {
        // The first release ends the opening click and leaves the popup up; the second one, after
        // the move has selected a row, makes the choice. Nothing opens while the current value is
        // empty, so at least one option has to be added beforehand.
        send("mousedown", 50, 30);
        send("mouseup", 50, 30);
        // Two pixels into the row: row 2 gives y = 77, inside its span of 75 to 85.
        const float y = 47.0f + 15.0f * float(pRow);
        send("mousemove", 20, y);
        send("mouseup", 20, y);
    }

    Dropdown* dropdown;
};
}

TEST_F(Picker, APressOpensThePopupBelowAsWideAsTheDropdown)
{
    dropdown->addOption("linear", "l");
    send("mousedown", 50, 30);
    ASSERT_EQ(workspace.getContext(), &dropdown->getPopup());
    // One row of 10 pixels with borders of 5 gives the height of 20. The width is the dropdown's
    // 100 pixels, not the 30 an empty caption would need.
    EXPECT_EQ(dropdown->getPopup().getArea(), Area(10, 40, 110, 60));
    send("mouseup", 50, 30);
    EXPECT_EQ(workspace.getContext(), &dropdown->getPopup()) << "the release of the opening click keeps it";
}

TEST_F(Picker, AnEmptyDropdownOpensNothing)
{
    send("mousedown", 50, 30);
    EXPECT_EQ(workspace.getContext(), nullptr);
    // The first option added becomes the value, so it has to be blanked again. This shows that an
    // empty value keeps the popup shut even when there is an option to offer.
    dropdown->addOption("a", "");
    dropdown->setSelectedValue("");
    send("mousedown", 50, 30);
    EXPECT_EQ(workspace.getContext(), nullptr) << "a caption set empty opens nothing";
}

// Rows 0 and 2 share the caption "a" on purpose. The choice arrives as a caption, so the two
// cannot be told apart and either row selects index 2. Picking row 2 after row 0 is therefore no
// change of value, yet the listener still hears of the choice itself.
TEST_F(Picker, ChoosingAnotherOptionReportsItAndTheCurrentOneOnlyReachesContextAction)
{
    dropdown->addOption("a", "first");
    dropdown->addOption("b", "second");
    dropdown->addOption("a", "third");
    EXPECT_EQ(dropdown->getSelectedValue(), "a");
    EXPECT_EQ(dropdown->getSelectedIndex(), 0);

    pick(1);
    EXPECT_EQ(workspace.getContext(), nullptr);
    EXPECT_EQ(dropdown->getSelectedValue(), "b");
    EXPECT_EQ(dropdown->getSelectedId(), "second");
    ASSERT_EQ(callback.actions.size(), 1u);
    EXPECT_EQ(callback.actions[0], std::make_pair(static_cast<Control*>(dropdown), ACTION_DROPDOWN_CHANGED));
    ASSERT_EQ(callback.choices.size(), 1u);
    EXPECT_EQ(callback.choices[0].second, "context.b");

    pick(0);
    EXPECT_EQ(dropdown->getSelectedIndex(), 2) << "the last option of that caption";
    EXPECT_EQ(dropdown->getSelectedId(), "third");
    pick(2);
    EXPECT_EQ(callback.actions.size(), 2u) << "the current value again: no change reported";
    EXPECT_EQ(callback.choices.size(), 3u);
}

// The path is "context.x.y". Just the leading "context." may be removed; cutting at the last dot
// would leave "y", which matches no option.
TEST_F(Picker, ACaptionWithADotIsTakenWhole)
{
    dropdown->addOption("a", "");
    dropdown->addOption("x.y", "dotted");
    pick(1);
    EXPECT_EQ(dropdown->getSelectedValue(), "x.y");
    EXPECT_EQ(dropdown->getSelectedId(), "dotted");
}

TEST_F(Picker, ValuesAndIndicesSetFromOutside)
{
    dropdown->addOption("a", "first");
    dropdown->addOption("b", "second");
    // A value without a matching option is kept as given, with index -1 and an empty id.
    dropdown->setSelectedValue("zz");
    EXPECT_EQ(dropdown->getSelectedValue(), "zz");
    EXPECT_EQ(dropdown->getSelectedIndex(), -1);
    EXPECT_EQ(dropdown->getSelectedId(), "");
    dropdown->setSelectedIndex(7);
    EXPECT_EQ(dropdown->getSelectedId(), "") << "an index past the options";
    dropdown->setSelectedValue("b");
    EXPECT_EQ(dropdown->getSelectedIndex(), 1);
    dropdown->setOption("B", 1);
    EXPECT_EQ(dropdown->getSelectedValue(), "B") << "renaming the current option renames the value";
    dropdown->setOption("A", 0);
    EXPECT_EQ(dropdown->getSelectedValue(), "B");
    EXPECT_EQ(dropdown->getPopup().getChild(0)->getCaption(), "A");

    // Deleting the options also empties the value, so the next option added becomes the value
    // again, as with a new dropdown.
    dropdown->deleteOptions();
    EXPECT_EQ(dropdown->getSelectedValue(), "");
    dropdown->addOption("c", "third");
    EXPECT_EQ(dropdown->getSelectedValue(), "c");
    EXPECT_EQ(dropdown->getSelectedIndex(), 0);
}

// The option "four" comes later but has an empty default attribute, which does not count, so "two"
// stays the value. The second dropdown marks no default and falls back to its first option.
TEST(Dropdown, LoadsOptionsWithTheLastDefaultAsTheValue)
{
    test::registerTypesOnce();
    test::Document document("<tessilon><dropdown id=\"mode\"><option name=\"one\" id=\"1\"/>"
                            "<option name=\"two\" id=\"2\" default=\"yes\"/><option name=\"three\" id=\"3\"/>"
                            "<option name=\"four\" default=\"\"/></dropdown><dropdown><option name=\"only\"/>"
                            "</dropdown></tessilon>");
    Dropdown dropdown;
    kestrune::xml::IteratorConst element = document.element("dropdown");
    dropdown.load(element);
    EXPECT_EQ(dropdown.getSelectedValue(), "two");
    EXPECT_EQ(dropdown.getSelectedId(), "2");
    EXPECT_EQ(dropdown.getPopup().getChildCount(), 4u);
    Dropdown plain;
    // Steps on to the second dropdown element of the document.
    ++element;
    plain.load(element);
    EXPECT_EQ(plain.getSelectedValue(), "only");
}
