/*
 * Checks the colour track from script text to keys, from keys to interpolated colour, and from
 * mouse events to edited keys. A key lives in three parallel curves, red, green and blue, which
 * must keep the same count, order and times, so many checks compare all three at one index. Key
 * times are fractions of the track's width, and 10 pixels stand for one second. The editor tests
 * send events to the track, which finds the chooser, its OK button and its window by name in the
 * surrounding control tree; picked colours return through the chooser's callback.
 */
#include "corv_plugin_color.h"

#include <gtest/gtest.h>

#include "corv_track_script.h"
#include "kst_test_log.h"
#include "tes_color_chooser.h"
#include "tes_container.h"

#include <string>

using kestrune::corvastelle::Color;
using kestrune::mathbase::Vector2f;
using kestrune::mathbase::Vector3f;
using kestrune::tessilon::Area;
using kestrune::tessilon::Event;
using kestrune::test::LogCapture;
using kestrune::test::loadContents;
using kestrune::test::saveTrack;

namespace
{
// Markers sit in the strip's lower part: y 16.5 to 28.5 of the 30-pixel track.
const float kMarkerY = 20.0f;

// std::to_string writes six decimals, so 0.1 becomes 0.100000 and reads back as the same value for
// the short fractions used here.
std::string key(float pTime, float pR, float pG, float pB)
{
    return "<key time=\"" + std::to_string(pTime) + "\" r=\"" + std::to_string(pR) + "\" g=\"" +
           std::to_string(pG) + "\" b=\"" + std::to_string(pB) + "\"/>";
}

// A grey key: its three channels tell whether they stayed together.
std::string grey(float pTime, float pLevel)
{
    return key(pTime, pLevel, pLevel, pLevel);
}

// The height is fixed at the marker row, so a test chooses a marker by x alone; one that must miss
// the markers overwrites mousePos.y.
Event mouse(const char* pType, float pX, kestrune::display::MouseButton pButton = kestrune::display::MOUSE_LEFT)
{
    Event event;
    event.type = pType;
    event.mousePos = Vector2f(pX, kMarkerY);
    event.mousePosWorld = event.mousePos;
    event.button = pButton;
    return event;
}

// The position is a dummy: menu actions work on what the earlier hover or right press left behind,
// as the tests for adding and deleting show.
Event choice(const char* pAction)
{
    Event event = mouse("context", 0.0f);
    event.action = pAction;
    return event;
}

// The tolerance absorbs float rounding from interpolation and from writing a key as text and
// reading it back.
void expectColor(const Vector3f& pActual, const Vector3f& pExpected, const std::string& pWhere)
{
    EXPECT_NEAR(pActual.r, pExpected.r, 1e-5f) << pWhere;
    EXPECT_NEAR(pActual.g, pExpected.g, 1e-5f) << pWhere;
    EXPECT_NEAR(pActual.b, pExpected.b, 1e-5f) << pWhere;
}

// A button that shows how often it was told about a listener.
class CountingButton : public kestrune::tessilon::Container
{
public:
    size_t listeners() const { return mCallback.size(); }
};

// Stands in for another owner of the chooser's callback, to show whether it still hears anything
// while the track edits.
class Listener : public kestrune::tessilon::Callback
{
public:
    void controlAction(kestrune::tessilon::Control*, kestrune::tessilon::Action) override { ++actions; }
    int actions = 0;
};

// The track in a 100-pixel box (a 10-second effect) inside an editor holding the colour chooser.
class ColorEditor : public testing::Test
{
protected:
    ColorEditor()
    {
        // The names are what connects these controls to the track: it is given no pointers to
        // them, yet opens the window and listens to the button. Renaming one here breaks the
        // editing tests.
        picker = new kestrune::tessilon::ColorChooser;
        picker->setName("picker");
        // The wheel needs an area of its own, as the points given to pick(), such as (5, 2) and
        // (50, 2), must fall inside it.
        picker->getWheel()->setArea(Area(0, 0, 60, 20));
        ok = new CountingButton;
        ok->setName("picker_ok");
        window = new kestrune::tessilon::Container;
        window->setName("picker_window");
        window->setVisible(false);
        box = new kestrune::test::TrackBox(Area(0, 0, 100, 30));
        editor.addControl(picker, -1);
        editor.addControl(ok, -1);
        editor.addControl(window, -1);
        editor.addControl(box, -1);
        box->addControl(&track, -1);
        // Layout comes last, when the tree is complete and the named controls can be reached. The
        // width of 100 makes one pixel 0.01 of the track, or 0.1 s.
        track.setupControl(100.0f);
    }

    // Takes the event by value so that tests can pass temporaries and handleEvent gets a copy of
    // its own.
    void send(Event pEvent) { track.handleEvent(pEvent); }
    void hover(float pX) { send(mouse("mousemove", pX)); }
    // Picks the colour under a point of the chooser's strip, as a click there does.
    Vector3f pick(float pX, float pY)
    {
        // mouse() would set y to the marker row, so the position is replaced by the wanted point.
        // Press and release both go to the wheel, leaving no drag open for the next pick.
        Event press = mouse("mousedown", pX);
        press.mousePos = Vector2f(pX, pY);
        picker->getWheel()->handleEvent(press);
        Event release = press;
        release.type = "mouseup";
        picker->getWheel()->handleEvent(release);
        return picker->getWheel()->getColor();
    }
    // Reads one index from the three curves; a mixed colour here would mean that the channels no
    // longer line up.
    Vector3f keyColor(int pIndex)
    {
        return Vector3f(track.getRed()[pIndex].value, track.getGreen()[pIndex].value, track.getBlue()[pIndex].value);
    }

    // Declared before editor and therefore destroyed after it: the box in that tree holds the
    // address of this member.
    Color track;
    kestrune::tessilon::Container editor;
    kestrune::tessilon::ColorChooser* picker;
    CountingButton* ok;
    kestrune::tessilon::Container* window;
    kestrune::test::TrackBox* box;
};
}

TEST(ColorTrack, WithoutKeysItIsBlackAndOneKeyHoldsEverywhere)
{
    Color track;
    loadContents(track, "");
    expectColor(track.get(3.0f), Vector3f(0, 0, 0), "no keys");
    loadContents(track, key(0.5f, 1, 0, 0));
    // One key has nothing to interpolate with, so its colour also holds before 0 and beyond the 10
    // s of the track.
    for (float t : {-5.0f, 0.0f, 5.0f, 30.0f})
        expectColor(track.get(t), Vector3f(1, 0, 0), std::to_string(t));
}

TEST(ColorTrack, KeysReadSortedWithTheirChannelsAndASavedTrackReadsBackTheSame)
{
    Color track;
    // The keys are out of order on purpose. The last one has no time, reads as 0 and sorts to the
    // front; the two at 0.25 stay in reading order, red before green.
    loadContents(track, key(0.75f, 0, 0, 1) + key(0.25f, 1, 0, 0) + key(0.25f, 0, 1, 0) + "<key r=\"0.5\"/>");
    ASSERT_EQ(track.getRed().getNumKeys(), 4);
    expectColor(Vector3f(track.getRed()[0].value, track.getGreen()[0].value, track.getBlue()[0].value),
                Vector3f(0.5f, 0, 0), "absent attributes read as 0");
    expectColor(Vector3f(track.getRed()[1].value, track.getGreen()[1].value, track.getBlue()[1].value),
                Vector3f(1, 0, 0), "keys of one time keep their order");
    expectColor(Vector3f(track.getRed()[3].value, track.getGreen()[3].value, track.getBlue()[3].value),
                Vector3f(0, 0, 1), "last");
    // Saving writes the sorted order, and attributes that were absent in the input are written out
    // as 0.
    const std::string saved = saveTrack(track);
    EXPECT_EQ(saved, "<effect>\n"
                     "\t<plugin name=\"track\">\n"
                     "\t\t<key time=\"0\" r=\"0.5\" g=\"0\" b=\"0\"/>\n"
                     "\t\t<key time=\"0.25\" r=\"1\" g=\"0\" b=\"0\"/>\n"
                     "\t\t<key time=\"0.25\" r=\"0\" g=\"1\" b=\"0\"/>\n"
                     "\t\t<key time=\"0.75\" r=\"0\" g=\"0\" b=\"1\"/>\n"
                     "\t</plugin>\n"
                     "</effect>\n");
    Color again;
    kestrune::test::loadTrack(again, saved);
    EXPECT_EQ(saveTrack(again), saved);
    // 9 s lies past the last key at 7.5 s, so the held end is compared as well as the blends.
    for (float t : {0.0f, 1.0f, 2.5f, 4.0f, 9.0f})
        expectColor(again.get(t), track.get(t), std::to_string(t));
}

TEST(ColorTrack, AKeyIsKeptWhateverItsNumbersSayAndOnlyNonFiniteOnesWarn)
{
    struct Case
    {
        const char* key;
        Vector3f color;
        // Warnings are counted per number, not per key: two non-finite channels give two.
        size_t warnings;
    };
    // The middle key, between grey keys at 0.2 and 0.8; its time always reads as 0.5 here.
    const Case cases[] = {
        {"<key time=\"0.5\" r=\"x\" g=\"1\" b=\"1\"/>", Vector3f(0, 1, 1), 0},
        {"<key time=\"0.5\" r=\"0.5x\" g=\" 0.25\" b=\"\"/>", Vector3f(0.5f, 0.25f, 0), 0},
        {"<key time=\"0.5\" r=\"nan\" g=\"1\" b=\"1\"/>", Vector3f(0, 1, 1), 1},
        {"<key time=\"0.5\" r=\"1\" g=\"-inf\" b=\"1\"/>", Vector3f(1, 0, 1), 1},
        {"<key time=\"0.5\" r=\"1\" g=\"1\" b=\"2e39\"/>", Vector3f(1, 1, 0), 1},
        {"<key time=\"0.5\" r=\"inf\" g=\"nan\" b=\"1\"/>", Vector3f(0, 0, 1), 2},
    };
    // Text is read by its leading number: "0.5x" gives 0.5, " 0.25" gives 0.25, and "x" or an
    // empty string gives 0, all without a warning. 2e39 is a valid number but exceeds the range of
    // a float, so it counts as infinite and reads as 0 with a warning.
    for (const Case& c : cases)
    {
        LogCapture::clear();
        Color track;
        loadContents(track, grey(0.2f, 0.25f) + c.key + grey(0.8f, 0.75f));
        ASSERT_EQ(track.getRed().getNumKeys(), 3) << c.key;
        EXPECT_EQ(track.getRed()[1].time, 0.5f) << c.key;
        expectColor(Vector3f(track.getRed()[1].value, track.getGreen()[1].value, track.getBlue()[1].value), c.color,
                    c.key);
        // The key after the odd one must still have its own blue value; a channel skipped for a
        // bad number would shift it to another index.
        EXPECT_EQ(track.getBlue()[2].value, 0.75f) << c.key;
        EXPECT_EQ(LogCapture::ofType("warning").size(), c.warnings) << c.key;
    }
}

TEST(ColorTrack, AKeyWhoseTimeIsNoNumberStaysAtTimeZeroWithItsColour)
{
    for (const char* time : {"mid", "nan"})
    {
        Color track;
        loadContents(track, grey(0.8f, 0.75f) + "<key time=\"" + time + "\" r=\"1\" g=\"0.5\" b=\"0\"/>");
        ASSERT_EQ(track.getRed().getNumKeys(), 2) << time;
        // The odd key is read second but its time becomes 0, so it sorts before the key at 0.8.
        EXPECT_EQ(track.getRed()[0].time, 0.0f) << time;
        expectColor(Vector3f(track.getRed()[0].value, track.getGreen()[0].value, track.getBlue()[0].value),
                    Vector3f(1, 0.5f, 0), time);
    }
}

TEST(ColorTrack, LoadingReplacesTheKeysInsteadOfAddingToThem)
{
    Color track;
    loadContents(track, grey(0.5f, 1.0f) + grey(0.6f, 1.0f));
    // Red and blue are checked for their count and green for its value, so keys left over in one
    // channel would show up.
    loadContents(track, grey(0.1f, 0.5f));
    ASSERT_EQ(track.getRed().getNumKeys(), 1);
    ASSERT_EQ(track.getBlue().getNumKeys(), 1);
    EXPECT_EQ(track.getGreen()[0].value, 0.5f);
}

TEST(ColorTrack, TheBoxWidthStandsForTheEffectsLength)
{
    Color track;
    loadContents(track, key(0, 0, 0, 0) + key(1, 1, 1, 1));
    // 400 pixels make a 40 s effect, so the key at time 1 is reached at 40 s. At 10 s, a quarter
    // of the way, the bounds leave room for a smooth curve below the halfway value.
    track.setupControl(400.0f);
    EXPECT_EQ(track.get(40.0f).r, 1.0f);
    EXPECT_EQ(track.get(0.0f).g, 0.0f);
    EXPECT_GT(track.get(10.0f).b, 0.0f);
    EXPECT_LT(track.get(10.0f).b, 0.5f);
}

TEST_F(ColorEditor, TheHighestOfOverlappingMarkersIsHighlighted)
{
    loadContents(track, grey(0.3f, 0.1f) + grey(0.35f, 0.2f) + grey(0.8f, 0.3f));
    // The markers stand at 30, 35 and 80 and reach 5 pixels to each side. 26 touches only the
    // first; 30 touches two and the higher index wins; 40 is the edge of the second and 41 is
    // outside.
    const std::pair<float, int> cases[] = {{26.0f, 0}, {30.0f, 1}, {40.0f, 1}, {41.0f, -1}, {80.0f, 2}};
    for (const auto& c : cases)
    {
        hover(c.first);
        EXPECT_EQ(track.getHighlight(), c.second) << c.first;
    }
    Event above = mouse("mousemove", 30.0f);
    above.mousePos.y = 10.0f;
    send(above);
    EXPECT_EQ(track.getHighlight(), -1);
}

TEST_F(ColorEditor, ADraggedMarkerStopsAtItsNeighbourAndTheDragGoesOnWithIt)
{
    loadContents(track, grey(0.2f, 0.1f) + grey(0.5f, 0.5f) + grey(0.8f, 0.9f));
    hover(20.0f);
    send(mouse("mousedown", 20.0f));
    ASSERT_TRUE(track.isPushed());
    // 40 of 100 pixels is time 0.4, and the move has to reach all channels, hence the look at red
    // and blue.
    send(mouse("mousemove", 40.0f));
    EXPECT_FLOAT_EQ(track.getRed()[0].time, 0.4f);
    EXPECT_FLOAT_EQ(track.getBlue()[0].time, 0.4f);
    // The mouse passes the second marker at 50. The dragged one stops at 0.5 and the highlight
    // moves to index 1, so the keys never have to be reordered during a drag.
    send(mouse("mousemove", 60.0f));
    // The first marker waits at the second; the second follows the mouse from now on.
    EXPECT_FLOAT_EQ(track.getRed()[0].time, 0.5f);
    EXPECT_EQ(track.getHighlight(), 1);
    send(mouse("mousemove", 70.0f));
    EXPECT_FLOAT_EQ(track.getGreen()[1].time, 0.7f);
    // Past the end, and onto the strip's edges, nothing moves.
    send(mouse("mousemove", 100.0f));
    // Neither the right edge at 100 nor 130 beyond it moves the marker: it stays at 0.7 and does
    // not jump to its neighbour at 0.8.
    send(mouse("mousemove", 130.0f));
    EXPECT_FLOAT_EQ(track.getRed()[1].time, 0.7f);
    for (int i = 0; i + 1 < track.getRed().getNumKeys(); ++i)
        EXPECT_LE(track.getRed()[i].time, track.getRed()[i + 1].time) << i;

    // What the editor shows is what its script reads back as.
    Color again;
    // The reloaded track is built from the text alone, so equal colours between the keys show that
    // dragging left the live curves in the state a fresh load gives.
    kestrune::test::loadTrack(again, saveTrack(track));
    for (float t : {0.0f, 4.5f, 5.5f, 6.5f, 7.5f, 9.0f})
        expectColor(again.get(t), track.get(t), std::to_string(t));

    // A release outside the strip, and of the other button, still ends the drag; otherwise the
    // marker would stick to the mouse.
    send(mouse("mouseup", 130.0f, kestrune::display::MOUSE_RIGHT));
    EXPECT_FALSE(track.isPushed());
    hover(50.0f);
    send(mouse("mousedown", 50.0f));
    send(mouse("mousemove", 0.0f));
    // Half a pixel of 100 gives 0.005: a marker can come very close to the start, though the edge
    // itself is ignored.
    send(mouse("mousemove", 0.5f));
    EXPECT_FLOAT_EQ(track.getRed()[0].time, 0.005f);
}

TEST_F(ColorEditor, AnAddedKeyTakesTheColourTheStripHasThere)
{
    loadContents(track, key(0, 1, 0, 0) + key(1, 0, 0.5f, 1));
    // Sampled before the click, as the new key must not change the strip at its own place. 3 s is
    // pixel 30 and therefore time 0.3, taken from the right press and not from the menu event.
    const Vector3f before = track.get(3.0f);
    send(mouse("mousedown", 30.0f, kestrune::display::MOUSE_RIGHT));
    send(choice("context.add"));
    ASSERT_EQ(track.getRed().getNumKeys(), 3);
    EXPECT_FLOAT_EQ(track.getRed()[1].time, 0.3f);
    expectColor(keyColor(1), before, "new key");
    expectColor(track.get(3.0f), before, "strip");
}

TEST_F(ColorEditor, EditingAKeyHandsTheChooserToTheTrackUntilOk)
{
    loadContents(track, grey(0.2f, 0.1f) + grey(0.6f, 0.5f));
    Listener earlier;
    // The track has to take the chooser over from this listener, which must hear nothing of the
    // picks made while a key is edited.
    picker->setCallback(&earlier);
    hover(60.0f);
    Event twice = mouse("mousedown", 60.0f);
    // A double click opens the chooser instead of starting a drag, so isPushed() stays false
    // below.
    twice.doubleClick = true;
    send(twice);
    EXPECT_EQ(track.getSelectedIndex(), 1);
    EXPECT_TRUE(window->getVisible());
    EXPECT_FALSE(track.isPushed());

    // The pick travels from the wheel through the chooser's callback to the track, which writes it
    // to the selected key alone.
    const Vector3f picked = pick(5.0f, 2.0f);
    expectColor(keyColor(1), picked, "picked");
    EXPECT_EQ(earlier.actions, 0);
    expectColor(keyColor(0), Vector3f(0.1f, 0.1f, 0.1f), "other key");

    ok->sendAction(kestrune::tessilon::ACTION_BUTTON_PRESSED, ok);
    EXPECT_EQ(track.getSelectedIndex(), -1);
    // After OK no key is selected, so a further pick must leave the key at its last colour.
    pick(50.0f, 2.0f);
    expectColor(keyColor(1), picked, "after ok");
}

TEST_F(ColorEditor, TheOkButtonHearsTheTrackOnceHoweverOftenItIsLaidOut)
{
    // The fixture has already laid the track out once, so these are the second and third layouts;
    // registering on each would give three listeners.
    track.setupControl(120.0f);
    track.setupControl(140.0f);
    EXPECT_EQ(ok->listeners(), 1u);
    EXPECT_EQ(track.getArea().getWidth(), 140.0f);
}

TEST_F(ColorEditor, DeletingAKeyKeepsTheChooserOnTheKeyItEdits)
{
    loadContents(track, grey(0.2f, 0.1f) + grey(0.5f, 0.5f) + grey(0.8f, 0.9f));
    hover(80.0f);
    send(mouse("mousedown", 80.0f, kestrune::display::MOUSE_RIGHT));
    // The menu is the other way into editing, and it acts on the marker under the mouse.
    send(choice("context.edit"));
    ASSERT_EQ(track.getSelectedIndex(), 2);

    hover(20.0f);
    send(mouse("mousedown", 20.0f, kestrune::display::MOUSE_RIGHT));
    send(choice("context.delete"));
    ASSERT_EQ(track.getRed().getNumKeys(), 2);
    // Removing key 0 shifts the edited key from index 2 to 1, and the selection must follow. A
    // stale 2 would lie past the end of the two remaining keys.
    EXPECT_EQ(track.getSelectedIndex(), 1);
    const Vector3f picked = pick(5.0f, 2.0f);
    expectColor(keyColor(1), picked, "the edited key");
    // The former middle key now has index 0 and must not have received the pick.
    expectColor(keyColor(0), Vector3f(0.5f, 0.5f, 0.5f), "the other key");

    // Deleting the edited key itself ends the editing.
    hover(80.0f);
    send(mouse("mousedown", 80.0f, kestrune::display::MOUSE_RIGHT));
    send(choice("context.delete"));
    EXPECT_EQ(track.getSelectedIndex(), -1);
    pick(40.0f, 2.0f);
    // The selection is gone, so this pick has no key to write to, even though the chooser is still
    // in the tree.
    expectColor(keyColor(0), Vector3f(0.5f, 0.5f, 0.5f), "left alone");

    // With no marker under the menu, delete takes nothing.
    hover(5.0f);
    send(choice("context.delete"));
    EXPECT_EQ(track.getRed().getNumKeys(), 1);
}

TEST(ColorTrack, WithoutTheChooserInTheTreeEditingChangesNothingElse)
{
    Color track;
    loadContents(track, grey(0.5f, 0.5f));
    track.setupControl(100.0f);
    Event move = mouse("mousemove", 50.0f);
    track.handleEvent(move);
    Event edit = choice("context.edit");
    track.handleEvent(edit);
    // The key counts as selected even when there is no chooser to open.
    EXPECT_EQ(track.getSelectedIndex(), 0);
    kestrune::tessilon::Container stranger;
    // With a key selected, a colour action from a control that is no chooser, or from null, must
    // not write to it.
    track.controlAction(&stranger, kestrune::tessilon::ACTION_COLOR);
    track.controlAction(nullptr, kestrune::tessilon::ACTION_COLOR);
    EXPECT_EQ(track.getRed()[0].value, 0.5f);
}
