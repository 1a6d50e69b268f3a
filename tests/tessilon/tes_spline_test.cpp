/*
 * Feeds mouse, keyboard and menu events to the curve editor control and reads back both its state
 * and the curve it edits. The Editor fixture lends the control a curve; a test fills that curve
 * directly, sends events through the workspace or straight to the control, and finds the edits in
 * the same curve. Hover, drag and selection are key indices, with -1 for none, and the curve keeps
 * its keys sorted by time. An index therefore has to follow its key, or be dropped, whenever keys
 * move, come or go, which several tests check. The tests outside the fixture cover layout loading
 * and curve ownership.
 */
#include <gtest/gtest.h>

#include "tes_control_factory.h"
#include "tes_spline.h"
#include "tes_spline_fixture.h"
#include "tes_test_support.h"

using namespace kestrune::tessilon;
using kestrune::mathbase::Vector2f;
using kestrune::tessilon::test::makeEvent;
namespace display = kestrune::display;
// Spline alone names the editor control here, through the using directive above, so the curve
// class needs a name of its own.
typedef kestrune::mathbase::Spline Curve;
typedef kestrune::mathbase::SplineBaseKey<float> Key;

namespace
{
// The editor on a linear curve of the test's own.
struct Editor : test::SplineEditorFixture<Spline>
{
    // The false leaves ownership with the fixture. The curve is a member, so the editor must never
    // delete it.
    Editor() : curve(Curve::LINEAR, true) { editor->setSpline(&curve, false); }

    // Keys go straight into the curve and not through the editor, so the callback records nothing
    // and no key is selected yet.
    void addKeys(std::initializer_list<Key> pKeys)
    {
        for (const Key& key : pKeys)
        {
            curve.addKey(key);
        }
    }

    Curve curve;
};
}

TEST_F(Editor, CurvePointsMapOntoTheBoxAndBack)
{
    // The box is 200 pixels wide for one unit of time and 200 high for values from 1 down to -1,
    // so x = 100 + 200 * time and y = 200 - 100 * value. (0.25, 0.5) gives (150, 150).
    const struct
    {
        Vector2f point;
        Vector2f world;
    } cases[] = {
        {{0, 1}, {100, 100}}, {{1, -1}, {300, 300}}, {{0.5f, 0}, {200, 200}}, {{0.25f, 0.5f}, {150, 150}}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(editor->getWorldSpace(c.point), c.world);
        EXPECT_EQ(editor->getSplineSpace(c.world), c.point) << "the workspace's frame is the world frame";
    }
    // Only the time axis changes: 200 pixels now span 2 units, so x 150 is 2 + 50 / 200 * 2 = 2.5,
    // while y 300 is still -1.
    editor->setTimeInterval(2, 4);
    EXPECT_EQ(editor->getWorldSpace(Vector2f(3, 0)), Vector2f(200, 200));
    EXPECT_EQ(editor->getSplineSpace(Vector2f(150, 300)), Vector2f(2.5f, -1));
}

TEST_F(Editor, HoverFindsTheLowestKeyWithinThePointSizePlusOne)
{
    addKeys({Key(0.25f, 0), Key(0.26f, 0), Key(0.75f, 0.5f)});
    // The dots are at (150, 200) and (152, 200), which is 4 and 2 pixels away across and 4 down.
    // The reach is a square, not a circle: the first dot is about 5.7 pixels away in a straight
    // line and still counts.
    send("mousemove", 154, 196);
    EXPECT_EQ(editor->getMouseOverIndex(), 0) << "both of the first two lie within 4.5 pixels";
    send("mousemove", 250 + 4.5f, 150);
    EXPECT_EQ(editor->getMouseOverIndex(), 2) << "a dot on the pointer's left bound is inside";
    send("mousemove", 250 + 5, 150);
    EXPECT_EQ(editor->getMouseOverIndex(), -1);
    // The square includes its left bound and excludes its right one. With the pointer at 245.5 the
    // right bound falls exactly on the dot at 250, and 0.1 pixels further on the dot is inside.
    send("mousemove", 250 - 4.5f, 150);
    EXPECT_EQ(editor->getMouseOverIndex(), -1) << "a dot on the pointer's right bound is outside";
    send("mousemove", 250 - 4.4f, 150);
    EXPECT_EQ(editor->getMouseOverIndex(), 2);
}

TEST_F(Editor, DraggingAKeyPastItsNeighbourKeepsHoldingIt)
{
    addKeys({Key(0.25f, 0), Key(0.75f, 0.5f)});
    send("mousemove", 150, 200);
    send("mousedown", 150, 200);
    EXPECT_EQ(editor->getClicked(), 0);
    EXPECT_EQ(editor->getSelection(), 0);
    // (280, 250) is time 0.9 and value -0.5, beyond the other key at 0.75. Sorting swaps the two,
    // and all three indices have to change with the held key, or the next move would drag its
    // neighbour.
    send("mousemove", 280, 250);
    EXPECT_EQ(editor->getClicked(), 1) << "re-sorted behind the other key";
    EXPECT_EQ(editor->getSelection(), 1);
    EXPECT_EQ(editor->getMouseOverIndex(), 1);
    EXPECT_FLOAT_EQ(curve[1].time, 0.9f);
    EXPECT_FLOAT_EQ(curve[1].value, -0.5f);
    // (50, 20) would be time -0.25 and value 1.8, both outside the box, so each is held at its
    // limit. The key sorts back to index 0. The two moves are the two actions; the press sent
    // none.
    send("mousemove", 50, 20);
    EXPECT_FLOAT_EQ(curve[0].time, 0.0f) << "held at the start time";
    EXPECT_FLOAT_EQ(curve[0].value, 1.0f) << "held at the top edge";
    EXPECT_EQ(editor->getClicked(), 0);
    ASSERT_EQ(callback.actions.size(), 2u);
    EXPECT_EQ(callback.actions[0], std::make_pair(static_cast<Control*>(editor), ACTION_SPLINE_CHANGED));
    Event elsewhere = makeEvent("mousemove", 700, 500);
    EXPECT_TRUE(editor->acceptEvents(elsewhere)) << "the drag keeps the mouse";

    send("mouseup", 50, 20, display::MOUSE_RIGHT);
    EXPECT_EQ(editor->getClicked(), -1) << "any button ends the drag";
    send("mousemove", 200, 200);
    EXPECT_EQ(callback.actions.size(), 2u);
}

TEST_F(Editor, APressOnEmptySpaceSelectsNothing)
{
    addKeys({Key(0.25f, 0)});
    send("mousemove", 150, 200);
    send("mousedown", 150, 200);
    send("mouseup", 150, 200);
    // The press comes after a selection made by a click, so the -1 shows that the old selection
    // was cleared.
    send("mousemove", 200, 120);
    send("mousedown", 200, 120);
    EXPECT_EQ(editor->getSelection(), -1);
    EXPECT_EQ(editor->getClicked(), -1);
}

TEST_F(Editor, KeysSelectDeleteAndInsert)
{
    addKeys({Key(0, 0), Key(0.5f, 1), Key(1, -1)});
    // The selection is still -1 here. Deleting first clamps it into the valid range, which gives
    // 0, and so removes the key at time 0.
    press(display::KEY_DEL);
    ASSERT_EQ(curve.getNumKeys(), 2) << "with nothing selected the clamp selects the first key";
    EXPECT_FLOAT_EQ(curve[0].time, 0.5f);
    EXPECT_EQ(editor->getSelection(), 0);

    // Key 0 is now (0.5, 1) and its successor (1, -1), so the new key is (0.75, 0) and sorts in
    // between them.
    press(display::KEY_INSERT);
    ASSERT_EQ(curve.getNumKeys(), 3) << "the midpoint of the selected key and its successor";
    EXPECT_FLOAT_EQ(curve[1].time, 0.75f);
    EXPECT_FLOAT_EQ(curve[1].value, 0.0f);

    press(display::KEY_RIGHT);
    press(display::KEY_RIGHT);
    press(display::KEY_RIGHT);
    EXPECT_EQ(editor->getSelection(), 2) << "held at the last key";
    // The last key is at time 1 already, so two equal keys (1, -1) now end the curve. Equal times
    // are kept, not merged.
    press(display::KEY_INSERT);
    ASSERT_EQ(curve.getNumKeys(), 4) << "after the last key: time 1, the last value";
    EXPECT_FLOAT_EQ(curve[2].time, 1.0f);
    EXPECT_FLOAT_EQ(curve[2].value, -1.0f);

    press(display::KEY_DEL);
    EXPECT_EQ(curve.getNumKeys(), 3);
    EXPECT_EQ(editor->getSelection(), 2) << "moved back from past the end";
    press(display::KEY_LEFT);
    press(display::KEY_LEFT);
    press(display::KEY_LEFT);
    EXPECT_EQ(editor->getSelection(), 0);
    for (int i = 0; i < 3; ++i)
    {
        press(display::KEY_DEL);
    }
    EXPECT_EQ(curve.getNumKeys(), 0);
    EXPECT_EQ(editor->getSelection(), -1);
    // With no keys left, deleting has nothing to clamp to and must leave the curve alone;
    // inserting has no selected key to start from and uses a fixed one.
    press(display::KEY_DEL);
    press(display::KEY_INSERT);
    ASSERT_EQ(curve.getNumKeys(), 1) << "an empty curve gets the key (0, 0)";
    EXPECT_FLOAT_EQ(curve[0].time, 0.0f);
    EXPECT_FLOAT_EQ(curve[0].value, 0.0f);
    EXPECT_TRUE(callback.actions.empty()) << "keyboard edits send nothing";
}

TEST_F(Editor, MenuChoicesSetTheModesWithFreshTangentsAndTheTangentDisplay)
{
    // Added while linear: no key holds the tangents a smooth curve computes.
    addKeys({Key(0, 0), Key(0.25f, 0.75f), Key(0.5f, -0.5f), Key(1, 0.25f)});
    // Works out the tangents again on a copy and expects the curve to hold the same ones already.
    // The copy keeps the check from repairing what it tests. The comparison is exact because both
    // sides come from the same calculation on the same keys.
    const auto expectRecomputedTangents = [this]() {
        Curve recomputed = curve;
        recomputed.updateTangents(0, 1, 1);
        for (int i = 0; i < curve.getNumKeys(); ++i)
        {
            EXPECT_EQ(curve[i].tangentIN, recomputed[i].tangentIN) << "key " << i;
            EXPECT_EQ(curve[i].tangentOUT, recomputed[i].tangentOUT) << "key " << i;
        }
    };
    // The rows build on each other: each starts from the state the row before it left, and a
    // column the action does not name must keep its value. Their order therefore matters. The last
    // action names no known type, so the curve stays linear.
    const struct
    {
        const char* action;
        Curve::InterpolationMode mode;
        Curve::ExtrapolationMode before;
        Curve::ExtrapolationMode after;
    } cases[] = {
        {"spline.type.square", Curve::SQUARE, Curve::EXT_CONSTANT, Curve::EXT_CONSTANT},
        {"spline.type.smooth", Curve::SMOOTH, Curve::EXT_CONSTANT, Curve::EXT_CONSTANT},
        {"spline.repeat.before.identical", Curve::SMOOTH, Curve::EXT_REPEAT, Curve::EXT_CONSTANT},
        {"spline.repeat.after.added", Curve::SMOOTH, Curve::EXT_REPEAT, Curve::EXT_REPEAT_ADD},
        {"spline.repeat.before.none", Curve::SMOOTH, Curve::EXT_CONSTANT, Curve::EXT_REPEAT_ADD},
        {"spline.type.linear", Curve::LINEAR, Curve::EXT_CONSTANT, Curve::EXT_REPEAT_ADD},
        {"spline.type.cubic", Curve::LINEAR, Curve::EXT_CONSTANT, Curve::EXT_REPEAT_ADD},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.action);
        choose(c.action);
        EXPECT_EQ(curve.getInterpolation(), c.mode);
        EXPECT_EQ(curve.getExtrapolationBefore(), c.before);
        EXPECT_EQ(curve.getExtrapolationAfter(), c.after);
        expectRecomputedTangents();
    }
    // Guards the comparison above, which would also hold if both sides were zero throughout.
    EXPECT_NE(curve[0].tangentOUT, 0.0f) << "computed when the curve turned smooth";

    // Moved while linear, the key leaves its neighbours' tangents as they were.
    drag(Vector2f(0.5f, -0.5f), Vector2f(0.5f, 0.5f));
    // The drag changed the value of key 2, on which the neighbours' smooth tangents depend.
    // Turning smooth has to compute the tangents for the whole curve, not just for the moved key.
    editor->setSplineType("smooth");
    expectRecomputedTangents();

    choose("spline.tangents.show");
    EXPECT_TRUE(editor->getShowTangents());
    choose("spline.tangents.hide");
    EXPECT_FALSE(editor->getShowTangents());
    EXPECT_EQ(getModeName(Curve::SQUARE), "square");
    // 7 is no mode of the enum, so the name falls back to a fixed word.
    EXPECT_EQ(getModeName(Curve::InterpolationMode(7)), "unknown");
}

TEST_F(Editor, TheAreaMenuOpensAtThePointerAndAddsAKeyThere)
{
    send("mousemove", 150, 150);
    send("mousedown", 150, 150, display::MOUSE_RIGHT);
    ASSERT_EQ(workspace.getContext(), &editor->getAreaMenu());
    EXPECT_EQ(editor->getAreaMenu().getArea().mMin, Vector2f(150, 150));
    // Without a font the rows are 15 pixels apart from y 155; row 0 is "add key".
    send("mousemove", 155, 158);
    // The release happens at (155, 158), which would be time 0.275 and value 0.42. The key has to
    // land at (0.25, 0.5) instead, so the editor remembers where the menu was opened.
    send("mouseup", 155, 158);
    EXPECT_EQ(workspace.getContext(), nullptr);
    ASSERT_EQ(callback.choices.size(), 1u);
    EXPECT_EQ(callback.choices[0].second, "spline.add key");
    ASSERT_EQ(curve.getNumKeys(), 1) << "at the point where the menu was opened";
    EXPECT_FLOAT_EQ(curve[0].time, 0.25f);
    EXPECT_FLOAT_EQ(curve[0].value, 0.5f);
}

TEST_F(Editor, TheKeyMenuDeletesTheKeyItWasOpenedOn)
{
    addKeys({Key(0.25f, 0), Key(0.75f, 0.5f)});
    send("mousemove", 250, 150);
    send("mousedown", 250, 150, display::MOUSE_RIGHT);
    ASSERT_EQ(workspace.getContext(), &editor->getKeyMenu());
    // Deleting through the menu prints one line to standard output. The capture compares it
    // exactly, line break included, so a changed text fails here.
    testing::internal::CaptureStdout();
    choose("spline.delete key");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "hallo was deleting spline key\n");
    ASSERT_EQ(curve.getNumKeys(), 1);
    EXPECT_FLOAT_EQ(curve[0].time, 0.25f);
    // The menu was opened on index 1 and the curve has one key left. The remembered index has to
    // be checked against the key count on each choice.
    choose("spline.delete key");
    EXPECT_EQ(curve.getNumKeys(), 1) << "the index is stale now: nothing is removed";
}

TEST_F(Editor, AKeyDeletedDuringADragEndsTheDrag)
{
    addKeys({Key(0.25f, 0), Key(0.75f, 0.5f)});
    send("mousemove", 250, 150);
    send("mousedown", 250, 150);
    // The press has already selected key 1, the last one, so this leaves the selection there and
    // the delete removes the very key being dragged.
    press(display::KEY_RIGHT);
    press(display::KEY_DEL);
    ASSERT_EQ(curve.getNumKeys(), 1);
    send("mousemove", 260, 150);
    EXPECT_EQ(editor->getClicked(), -1);
    EXPECT_FLOAT_EQ(curve[0].time, 0.25f) << "the remaining key was not moved";
    EXPECT_TRUE(callback.actions.empty());
}

TEST_F(Editor, ACurveReplacedDuringADragIsNotWrittenThroughOldIndices)
{
    addKeys({Key(0.25f, 0), Key(0.75f, 0.5f)});
    send("mousemove", 250, 150);
    send("mousedown", 250, 150);
    Curve other(Curve::LINEAR, true);
    other.addKey(Key(0.5f, 0));
    // The drag holds index 1, but the new curve has just index 0. Setting a curve has to end the
    // drag, or the next move would write past its keys.
    editor->setSpline(&other, false);
    send("mousemove", 260, 150);
    EXPECT_EQ(editor->getClicked(), -1);
    EXPECT_FLOAT_EQ(other[0].time, 0.5f);
    // This also takes the editor off the local curve before that goes out of scope.
    editor->setSpline(nullptr, false);
    EXPECT_EQ(send("mousedown", 150, 150, display::MOUSE_RIGHT), 0) << "without a curve nothing happens";
    EXPECT_EQ(workspace.getContext(), nullptr);
}

TEST_F(Editor, SamplesFollowTheBoxWidth)
{
    // The counts fit a need of one point for every 2 pixels plus a fifth in reserve: 400 pixels
    // need 200 and get 240. Width 10 gets the minimum of 12.
    const struct
    {
        float width;
        size_t points;
    } cases[] = {{10, 12}, {30, 18}, {400, 240}};
    for (const auto& c : cases)
    {
        editor->setTimeInterval(0, 1);
        editor->updateSamples(c.width);
        EXPECT_EQ(editor->getSamples().size(), c.points) << c.width;
    }
    editor->updateSamples(100);
    EXPECT_EQ(editor->getSamples().size(), 240u) << "reused while the box shrinks";
    // 480 pixels need 240 points, exactly what is cached. At 482 the need is 241, so the samples
    // are built anew with 241 * 1.2 = 289 points.
    editor->updateSamples(480);
    EXPECT_EQ(editor->getSamples().size(), 240u);
    editor->updateSamples(482);
    EXPECT_EQ(editor->getSamples().size(), 289u) << "rebuilt once the box needs more than are cached";
    // The x of a sample is a time, not a pixel, so the samples run from 0 to 1 at any width.
    EXPECT_FLOAT_EQ(editor->getSamples().front().x, 0.0f);
    EXPECT_NEAR(editor->getSamples().back().x, 1.0f, 1e-5f);
}

TEST_F(Editor, DotsAndTheSelectedColourDependOnTheFocus)
{
    addKeys({Key(0.25f, 0), Key(0.75f, 0.5f)});
    // This has to be a reference into the editor, because the checks below compare addresses. They
    // show which style entry was picked, not just an equal colour.
    Control::style& colors = editor->getStyleColors();
    colors.mCaption.mColor1 = kestrune::mathbase::Vector4f(1, 0, 0, 1);
    colors.mCaption.mHighlight1 = kestrune::mathbase::Vector4f(0, 1, 0, 1);
    colors.mCaption.mPushed1 = kestrune::mathbase::Vector4f(0, 0, 1, 1);
    colors.mCaption.mPushed2 = kestrune::mathbase::Vector4f(1, 1, 0, 1);
    send("mousemove", 150, 200);
    send("mousedown", 150, 200);
    EXPECT_EQ(editor->dotRadius(), 3.5f);
    EXPECT_EQ(&editor->keyColor(0), &colors.mCaption.mPushed1) << "hovered while dragged";
    send("mouseup", 150, 200);
    send("mousemove", 150, 200);
    EXPECT_EQ(&editor->keyColor(0), &colors.mCaption.mHighlight1);
    // The pointer leaves the key, so hovering no longer hides the selection colour. Hover is
    // considered before selection, and being dragged before both.
    send("mousemove", 200, 120);
    EXPECT_EQ(&editor->keyColor(0), &colors.mCaption.mPushed2) << "selected in the focused editor";
    EXPECT_EQ(&editor->keyColor(1), &colors.mCaption.mColor1);
    // Losing the focus shrinks the dots from 3.5 to 2, and the key that is still selected falls
    // back to the plain colour.
    workspace.setFocus(nullptr);
    EXPECT_EQ(editor->dotRadius(), 2.0f);
    EXPECT_EQ(&editor->keyColor(0), &colors.mCaption.mColor1);
}

TEST(SplineEditor, LoadsItsOwnCurveFromALayoutElement)
{
    // The types have to be registered before the factory can create a control by its element name.
    test::registerTypesOnce();
    ControlFactory factory;
    Control* created = factory.create("spline");
    ASSERT_NE(dynamic_cast<Spline*>(created), nullptr);
    // This control joins no workspace, so the test has to delete it itself.
    std::unique_ptr<Control> owner(created);
    // The items are given in reverse time order and the second has no y: the loaded curve must be
    // sorted, and a missing value counts as 0.
    test::Document document("<tessilon><spline id=\"curve\" type=\"linear\"><item x=\"0.9\" y=\"-0.5\"/>"
                            "<item x=\"0.1\"/></spline><spline/></tessilon>");
    kestrune::xml::IteratorConst element = document.element("spline");
    created->load(element);
    Spline* editor = static_cast<Spline*>(created);
    ASSERT_NE(editor->getSpline(), nullptr);
    EXPECT_EQ(editor->getId(), "curve");
    EXPECT_EQ(editor->getSpline()->getInterpolation(), Curve::LINEAR);
    ASSERT_EQ(editor->getSpline()->getNumKeys(), 2);
    EXPECT_FLOAT_EQ((*editor->getSpline())[0].time, 0.1f);
    EXPECT_FLOAT_EQ((*editor->getSpline())[0].value, 0.0f);
    EXPECT_FLOAT_EQ((*editor->getSpline())[1].value, -0.5f);

    ++element;
    // The element has no type and no items. Loading replaces the curve object, so a pointer from
    // getSpline taken before this call must not be used after it.
    created->load(element);
    EXPECT_EQ(editor->getSpline()->getInterpolation(), Curve::SMOOTH) << "a fresh curve replaces the owned one";
    EXPECT_EQ(editor->getSpline()->getNumKeys(), 0);
}

TEST(SplineEditor, SettingItsOwnCurveAgainKeepsIt)
{
    Spline editor;
    Curve* curve = new Curve(Curve::SMOOTH, true);
    editor.setSpline(curve, true);
    // Replacing an owned curve normally deletes it. Given the same pointer again, the editor has
    // to keep it, or the next line would write into freed memory.
    editor.setSpline(curve, true);
    curve->addKey(Key(0.5f, 0.5f));
    EXPECT_EQ(editor.getSpline()->getNumKeys(), 1);
}

TEST_F(Editor, ABoxWithoutSizeNeverWritesANonNumberIntoTheCurve)
{
    addKeys({Key(0.25f, 0)});
    send("mousemove", 150, 200);
    send("mousedown", 150, 200);
    // With no width, turning x into a time would be (100 - 100) / 0, which is not a number. A key
    // with such a time could no longer be sorted, so the move has to leave it as it was.
    editor->setArea(Area(100, 100, 100, 100));
    send("mousemove", 100, 100);
    EXPECT_FLOAT_EQ(curve[0].time, 0.25f) << "a box that shrank to nothing during the drag";
    EXPECT_FLOAT_EQ(curve[0].value, 0.0f);
    send("mouseup", 100, 100);

    editor->setArea(Area(100, 100, 300, 300));
    send("mousemove", 150, 150);
    send("mousedown", 150, 150, display::MOUSE_RIGHT);
    // Closing the menu does not forget the point it was opened at, so the choice sent by hand
    // below still refers to it after the box has shrunk.
    workspace.resetContext();
    editor->setArea(Area(100, 100, 100, 100));
    Event choice;
    choice.type = "context";
    choice.action = "spline.add key";
    editor->handleEvent(choice);
    EXPECT_EQ(curve.getNumKeys(), 1) << "the menu's point maps to no time either";
}

TEST_F(Editor, TheDraggedKeyStaysHeldWhileTheKeyboardAddsAndDeletesOthers)
{
    addKeys({Key(0.2f, 0), Key(0.5f, 0), Key(0.8f, 0)});
    send("mousemove", 260, 200);
    send("mousedown", 260, 200);
    ASSERT_EQ(editor->getClicked(), 2);
    // The drag and the selection are separate: the arrows take the selection from key 2 to key 0
    // while the mouse still holds key 2.
    press(display::KEY_LEFT);
    press(display::KEY_LEFT);
    // The new key is at time 0.35 and takes index 1, which moves the dragged key from 2 to 3.
    // Deleting key 0 moves it back to 2. The move to (270, 150) then gives it time 0.85 and value
    // 0.5.
    press(display::KEY_INSERT);
    ASSERT_EQ(curve.getNumKeys(), 4) << "the midpoint of the first two, before the dragged key";
    EXPECT_EQ(editor->getClicked(), 3);
    press(display::KEY_DEL);
    ASSERT_EQ(curve.getNumKeys(), 3) << "the first key";
    EXPECT_EQ(editor->getClicked(), 2);
    send("mousemove", 270, 150);
    EXPECT_FLOAT_EQ(curve[2].time, 0.85f) << "the key that was pressed moved";
    EXPECT_FLOAT_EQ(curve[2].value, 0.5f);
    EXPECT_FLOAT_EQ(curve[0].time, 0.35f);
    EXPECT_FLOAT_EQ(curve[1].time, 0.5f);
}
