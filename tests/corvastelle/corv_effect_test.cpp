/*
 * Tests an effect in its two roles: as the owner of a script file and as a box on a timeline that
 * is dragged with the mouse. The script tests run in a fresh working directory, since the path is
 * relative, and go through load() and save(). The box tests feed events to handleEvent() in the
 * order hover, press, drag, and then compare the area with the start and end times. Ten units of
 * width stand for one second.
 */
#include "corv_effect.h"

#include <gtest/gtest.h>

#include "corv_current_directory.h"
#include "corv_effectbox.h"
#include "corv_quiet_effect.h"
#include "corv_value_track.h"
#include "corv_workdir.h"
#include "kst_test_log.h"

using kestrune::mathbase::Vector2f;
using kestrune::tessilon::Area;
using kestrune::tessilon::Event;
using kestrune::test::QuietEffect;
using kestrune::test::WorkDir;

namespace
{
// Runs the test inside a fresh working directory.
class InWorkDir : public testing::Test
{
protected:
    InWorkDir() : current(dir.path()) {}

    // Type and name together form the script path, "script/<type>.<name>.xml", so they have to be
    // set before load() or save().
    QuietEffect& named(const std::string& pType, const std::string& pName)
    {
        effect.mType = pType;
        effect.mName = pName;
        return effect;
    }

    // Construction follows this order: current needs dir.path(). On the way out the previous
    // working directory is restored before dir is destroyed.
    WorkDir dir;
    kestrune::test::CurrentDirectory current;
    QuietEffect effect;
};

// Screen and world position are the same here, so the tests need no view transform.
Event mouse(const char* pType, float pX, float pY)
{
    Event event;
    event.type = pType;
    event.mousePos = Vector2f(pX, pY);
    event.mousePosWorld = Vector2f(pX, pY);
    event.button = kestrune::display::MOUSE_LEFT;
    return event;
}

Event moveBy(float pX, float pY, float pDeltaX)
{
    Event event = mouse("mousemove", pX, pY);
    // The new position is the old one minus the delta.
    event.mouseDelta = Vector2f(pDeltaX, 0.0f);
    return event;
}
}

TEST_F(InWorkDir, LoadReadsTheScriptAndSaveWritesItBackWhole)
{
    kestrune::test::ValueTrack track;
    named("clear", "clear").addPlugin("glow", track);
    dir.write("script/clear.clear.xml", "<effect>\n"
                                        "\t<option inactive=\"1\" locked=\"1\"/>\n"
                                        "\t<time start=\"1.234567891\" end=\"20\"/>\n"
                                        "\t<plugin type=\"value\" name=\"glow\" value=\"7\"/>\n"
                                        "\t<extra/>\n"
                                        "</effect>\n");
    effect.load(nullptr);
    EXPECT_TRUE(effect.isLoaded());
    EXPECT_TRUE(effect.getInactive());
    EXPECT_TRUE(effect.isLocked());
    EXPECT_FLOAT_EQ(effect.mStart, 1.234567891f);
    EXPECT_EQ(effect.mEnd, 20.0f);
    EXPECT_EQ(track.value, "7");
    EXPECT_TRUE(kestrune::test::LogCapture::containsMessage("effect::load: filename: script/clear.clear.xml\n"));

    effect.update(3.5f);
    EXPECT_EQ(track.lastTime, 3.5f);

    // The file is written anew from the effect's state, not patched: the unknown <extra/>
    // disappears, the start is rounded to 1.23457, and the track adds its own <key> child.
    effect.save();
    EXPECT_EQ(dir.read("script/clear.clear.xml"), "<effect>\n"
                                                  "\t<option inactive=\"1\" locked=\"1\"/>\n"
                                                  "\t<time start=\"1.23457\" end=\"20\"/>\n"
                                                  "\t<plugin type=\"value\" name=\"glow\" value=\"7\">\n"
                                                  "\t\t<key time=\"1\"/>\n"
                                                  "\t</plugin>\n"
                                                  "</effect>\n");
}

TEST_F(InWorkDir, AMissingScriptAndFolderAreCreatedAtSave)
{
    named("stars", "stars").load(nullptr);
    EXPECT_EQ(effect.mStart, 0.0f);
    EXPECT_EQ(effect.mEnd, 10.0f);
    effect.save();
    EXPECT_EQ(dir.read("script/stars.stars.xml"), "<effect>\n"
                                                  "\t<option inactive=\"0\" locked=\"0\"/>\n"
                                                  "\t<time start=\"0\" end=\"10\"/>\n"
                                                  "</effect>\n");
}

TEST_F(InWorkDir, AScriptOfAnotherKindIsNeverOverwritten)
{
    const std::string foreign = "<demo><time start=\"3\"/></demo>\n";
    dir.write("script/flash.flash.xml", foreign);
    named("flash", "flash").load(nullptr);
    // A script with a foreign root still counts as loaded, yet save() must leave the file alone.
    EXPECT_TRUE(effect.isLoaded());
    effect.save();
    EXPECT_EQ(dir.read("script/flash.flash.xml"), foreign);
}

TEST(EffectBox, ALockedBoxOccupiesItsHeaderAndIgnoresDrags)
{
    QuietEffect effect;
    effect.setArea(Area(100, 0, 150, 60));
    EXPECT_EQ(effect.getOccupiedArea().getHeight(), 60.0f);

    Event choice;
    choice.type = "context";
    choice.action = "context.lock/unlock";
    effect.handleEvent(choice);
    ASSERT_TRUE(effect.isLocked());
    // Locked, the box takes up only its 20 unit header, while getArea() keeps the full height of
    // 60.
    EXPECT_EQ(effect.getOccupiedArea(), Area(100, 0, 150, 20));

    Event hover = mouse("mousemove", 102, 5);
    effect.handleEvent(hover);
    Event press = mouse("mousedown", 102, 5);
    effect.handleEvent(press);
    // On an unlocked box this drag would move the left edge, as the next test shows.
    Event drag = moveBy(80, 5, -40);
    effect.handleEvent(drag);
    EXPECT_EQ(effect.getArea(), Area(100, 0, 150, 60));
    effect.handleEvent(choice);
    EXPECT_FALSE(effect.isLocked());
}

TEST(EffectBox, DraggingTheLeftEdgeAndTheBodyMovesTheSpan)
{
    QuietEffect effect;
    effect.setArea(Area(100, 0, 150, 40));
    Event hover = mouse("mousemove", 102, 5);
    effect.handleEvent(hover);
    Event press = mouse("mousedown", 102, 5);
    effect.handleEvent(press);
    // The left edge would go from 100 to 100 + 40 = 140, but the box must stay 20 long, so it
    // stops at 150 - 20 = 130. That is 13 s, with the end still at 15 s.
    Event drag = moveBy(142, 5, -40);
    effect.handleEvent(drag);
    EXPECT_EQ(effect.getArea().mMin.x, 130.0f);
    EXPECT_FLOAT_EQ(effect.mStart, 13.0f);
    EXPECT_FLOAT_EQ(effect.mEnd, 15.0f);
    // Ends the first drag, so the next hover and press can pick another part.
    Event release = mouse("mouseup", 142, 5);
    effect.handleEvent(release);

    effect.setArea(Area(5, 0, 45, 40));
    Event hoverBody = mouse("mousemove", 25, 5);
    effect.handleEvent(hoverBody);
    Event pressBody = mouse("mousedown", 25, 5);
    effect.handleEvent(pressBody);
    // The body would move from 5 to -5. It stops at 0 and keeps its length of 40, giving a span
    // from 0 to 4 s.
    Event dragBody = moveBy(15, 5, 10);
    effect.handleEvent(dragBody);
    EXPECT_EQ(effect.getArea(), Area(0, 0, 40, 40));
    EXPECT_FLOAT_EQ(effect.mStart, 0.0f);
    EXPECT_FLOAT_EQ(effect.mEnd, 4.0f);
}

TEST(EffectBox, OnOffFromTheMenuSwitchesTheEffect)
{
    QuietEffect effect;
    Event choice;
    choice.type = "context";
    choice.action = "context.on/off";
    effect.handleEvent(choice);
    EXPECT_TRUE(effect.getInactive());
    effect.handleEvent(choice);
    EXPECT_FALSE(effect.getInactive());
    EXPECT_EQ(effect.clone(), nullptr);
}
