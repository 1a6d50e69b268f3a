/*
 * Checks a time-eased value, the slider and the knob. The control tests send mouse events, mostly
 * through a parent container, then compare the percent or value, the drag state and the actions
 * collected by a recording callback. The getters take a flag: false reads the value as shown now,
 * true reads the target it is heading for. The slider's clock does not move here, so reading with
 * false tells an immediate change from one that eases.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tes_knob.h"
#include "tes_slider.h"
#include "tes_test_support.h"

using namespace kestrune::tessilon;
using kestrune::mathbase::Vector2f;
using kestrune::tessilon::test::Document;
using kestrune::tessilon::test::makeEvent;
using kestrune::tessilon::test::RecordingCallback;

TEST(Interval, AGlideStartsAtTheFirstReadAndEasesOutToTheTarget)
{
    Interval interval;
    // The glide gets its start time from the first get, not from this call, so 5.0 becomes the
    // start and 5.3 the end.
    interval.set(1.0f, false);
    EXPECT_FLOAT_EQ(interval.get(5.0f, false), 0.0f) << "the glide starts now";
    // Half of the 0.3 seconds has passed, and the sine ease gives sin(pi / 4), about 0.707, where
    // a linear one would give 0.5.
    EXPECT_NEAR(interval.get(5.15f, false), std::sin(3.1415927f / 4.0f), 1e-5);
    EXPECT_FLOAT_EQ(interval.get(5.15f, true), 1.0f) << "the target at once";
    EXPECT_FLOAT_EQ(interval.get(5.31f, false), 1.0f);
    EXPECT_FLOAT_EQ(interval.get(9.0f, false), 1.0f);
}

TEST(Interval, AnAbsoluteSetHoldsForEveryLaterRead)
{
    Interval interval;
    interval.get(2.0f, false);
    interval.set(0.25f, true);
    for (float time : {0.0f, 2.0f, 2.1f, 2.5f, 100.0f})
    {
        EXPECT_FLOAT_EQ(interval.get(time, false), 0.25f) << time;
    }
}

TEST(Interval, SetSpeedTakesARateAndIgnoresNonPositiveValues)
{
    Interval interval;
    interval.setSpeed(0.0f);
    interval.setSpeed(-2.0f);
    interval.set(1.0f, false);
    interval.get(0.0f, false);
    // At 0.29 of 0.3 seconds the ease has reached about 0.9986, so a glide even slightly shortened
    // by the rejected speeds would already read 1.
    EXPECT_LT(interval.get(0.29f, false), 1.0f) << "still 0.3 seconds long";
    Interval fast;
    // The speed is the inverse of the duration: 1 / 10 = 0.1 seconds.
    fast.setSpeed(10.0f);
    fast.set(1.0f, false);
    fast.get(0.0f, false);
    EXPECT_FLOAT_EQ(fast.get(0.11f, false), 1.0f) << "a tenth of a second";
}

namespace
{
// A slider in its parent; without a display its clock stands at 0.
struct SliderFixture : testing::Test
{
    SliderFixture()
    {
        parent.setArea(Area(0, 0, 400, 400));
        parent.addControl(slider, -1);
        slider->setCallback(&listener);
    }

    // Moves the pointer to (pX, pY) in the slider's frame, then sends pType there.
    int at(const std::string& pType, float pX, float pY, float pWheel = 0.0f)
    {
        const Area area = slider->getArea();
        Event move = makeEvent("mousemove", area.mMin.x + pX, area.mMin.y + pY);
        parent.handleEvent(move);
        // A plain move was already delivered above and must not be sent twice; the 0 is fixed and
        // not the parent's answer.
        if (pType == "mousemove")
        {
            return 0;
        }
        Event event = makeEvent(pType, area.mMin.x + pX, area.mMin.y + pY);
        event.button = kestrune::display::MOUSE_LEFT;
        event.mouseDeltaWheel = pWheel;
        return parent.handleEvent(event);
    }

    Container parent;
    Slider* slider = new Slider();
    RecordingCallback listener;
};
}

TEST_F(SliderFixture, TheHandleFollowsThePercentAlongTheTravel)
{
    slider->setArea(Area(10, 10, 30, 110));
    slider->setPercent(0.5f, true);
    // The default size of 3 gives a handle 6 pixels long, so the travel is 100 - 6 = 94 and half
    // of it starts the handle at 47. The area is passed in, so the slider's own place at (10, 10)
    // plays no part.
    EXPECT_EQ(slider->handleArea(Area(0, 0, 20, 100), 0.5f), Area(0, 47, 20, 53));
    EXPECT_EQ(slider->handleArea(Area(0, 0, 20, 100), 0.0f), Area(0, 0, 20, 6));
    EXPECT_EQ(slider->handleArea(Area(0, 0, 20, 100), 1.0f), Area(0, 94, 20, 100));
    EXPECT_EQ(slider->grooveArea(Area(0, 0, 20, 100)), Area(9, 0, 11, 100));
    slider->setDirection(DIRECTION_HORISONTAL);
    EXPECT_EQ(slider->handleArea(Area(0, 0, 200, 20), 0.5f), Area(97, 0, 103, 20));
    EXPECT_EQ(slider->grooveArea(Area(0, 0, 200, 20)), Area(0, 9, 200, 11));
}

TEST_F(SliderFixture, DraggingTheHandleSetsThePercentAtOnceAndClamps)
{
    slider->setArea(Area(10, 10, 30, 110));
    slider->setPercent(0.5f, true);
    // At 0.5 the handle covers y 47 to 53, so 50 hits it; a press beside it would step the target
    // and start no drag.
    at("mousedown", 10, 50);
    ASSERT_TRUE(slider->isDragged()) << "pressed on the handle";
    Event drag = makeEvent("mousemove", 20, 160);
    parent.handleEvent(drag);
    EXPECT_FLOAT_EQ(slider->getPercent(false), 1.0f) << "y = 150 in the slider is past its end";
    // 35 - 10 = 25 of 100 pixels gives 0.25: a drag divides by the full length, not by the
    // handle's travel of 94.
    Event back = makeEvent("mousemove", 20, 35);
    parent.handleEvent(back);
    EXPECT_FLOAT_EQ(slider->getPercent(false), 0.25f);
    Event release = makeEvent("mouseup", 300, 300);
    parent.handleEvent(release);
    EXPECT_FALSE(slider->isDragged()) << "the release away from the slider still ends the drag";
    EXPECT_EQ(listener.actions.size(), 3u) << "the press and each drag step";
}

TEST_F(SliderFixture, ClickingBesideTheHandleStepsTheTargetByAFifth)
{
    slider->setArea(Area(0, 0, 200, 20));
    slider->setDirection(DIRECTION_HORISONTAL);
    struct Case
    {
        // Each click lies outside the handle and moves the target 0.2 towards the pointer, held
        // within 0 to 1: 0.9 + 0.2 ends at 1, and 0.1 - 0.2 ends at 0.
        float start, x, target;
    } cases[] = {{0.9f, 10, 0.7f}, {0.9f, 190, 1.0f}, {0.1f, 190, 0.3f}, {0.1f, 5, 0.0f}};
    for (const Case& c : cases)
    {
        slider->setPercent(c.start, true);
        at("mousedown", c.x, 10);
        EXPECT_FALSE(slider->isDragged());
        EXPECT_NEAR(slider->getPercent(true), c.target, 1e-6) << c.start << " clicked at " << c.x;
        at("mouseup", c.x, 10);
    }
    EXPECT_EQ(listener.actions.size(), 4u);
    EXPECT_EQ(listener.actions[0], std::make_pair(static_cast<Control*>(slider), ACTION_SLIDER_CHANGED));
}

TEST_F(SliderFixture, TheWheelIsTakenEvenAwayFromTheSlider)
{
    slider->setArea(Area(0, 0, 20, 100));
    slider->setPercent(0.5f, true);
    EXPECT_EQ(at("mousewheel", 10, 10, 1.0f), 1);
    EXPECT_NEAR(slider->getPercent(true), 0.4f, 1e-6) << "turned up, a vertical handle moves up";
    Event away = makeEvent("mousemove", 300, 300);
    parent.handleEvent(away);
    Event wheel = makeEvent("mousewheel", 300, 300);
    wheel.mouseDeltaWheel = 1.0f;
    // Sent straight to the slider, so the parent's choice of a receiver plays no part in the
    // answer.
    EXPECT_EQ(slider->handleEvent(wheel), 1);
    EXPECT_NEAR(slider->getPercent(true), 0.4f, 1e-6);
    EXPECT_EQ(listener.actions.size(), 2u) << "sent also when nothing changed";
}

TEST_F(SliderFixture, AnInactiveSliderIgnoresPresses)
{
    slider->setArea(Area(0, 0, 20, 100));
    slider->setInactive(true);
    // The percent starts at 0.5, so this press is on the handle and would begin a drag if the
    // slider were active.
    at("mousedown", 10, 50);
    EXPECT_FALSE(slider->isDragged());
    EXPECT_TRUE(listener.actions.empty());
}

TEST_F(SliderFixture, ASliderShrunkToNoLengthWhileDraggedKeepsItsPosition)
{
    slider->setArea(Area(10, 10, 30, 110));
    slider->setPercent(0.5f, true);
    at("mousedown", 10, 50);
    ASSERT_TRUE(slider->isDragged());
    // Changing the area does not end the drag. Top and bottom are now both 10, so the next move
    // has no length to divide by and must leave the percent alone.
    slider->setArea(Area(10, 10, 30, 10));
    Event drag = makeEvent("mousemove", 20, 60);
    parent.handleEvent(drag);
    EXPECT_FLOAT_EQ(slider->getPercent(true), 0.5f) << "no division by the zero length";
}

TEST(Slider, ValuesMapOntoTheRangeAndAnEmptyRangeGivesNoNaN)
{
    Slider slider;
    slider.setMin(0.0f);
    slider.setMax(10.0f);
    slider.setValue(5.0f, true);
    EXPECT_FLOAT_EQ(slider.getPercent(true), 0.5f);
    EXPECT_FLOAT_EQ(slider.getValue(true), 5.0f);
    // Minimum and maximum are now both 0, which leaves no width to divide by when 3 is mapped to a
    // percent. Any finite percent still gives the value 0, while a NaN would carry through to it.
    slider.setMax(0.0f);
    slider.setValue(3.0f, true);
    EXPECT_FALSE(std::isnan(slider.getPercent(true)));
    EXPECT_FLOAT_EQ(slider.getValue(true), 0.0f);
}

TEST(Slider, LoadReadsItsAttributesOnlyWhenPresent)
{
    test::registerTypesOnce();
    Document doc("<tessilon><slider id=\"s\" min=\"2\" max=\"4\" percent=\"0.25\" size=\"5\" "
                 "direction=\"horisontal\"/><slider id=\"t\" direction=\"vertical\"/></tessilon>");
    Slider loaded;
    kestrune::xml::IteratorConst element = doc.element("slider");
    loaded.load(element);
    EXPECT_FLOAT_EQ(loaded.getMin(), 2.0f);
    EXPECT_FLOAT_EQ(loaded.getMax(), 4.0f);
    EXPECT_FLOAT_EQ(loaded.getValue(true), 2.5f);
    EXPECT_FLOAT_EQ(loaded.getSize(), 5.0f);
    EXPECT_EQ(loaded.handleArea(Area(0, 0, 100, 10), 0.0f), Area(0, 0, 10, 10)) << "horizontal";
    // A second object is needed, because absent attributes leave the state as it is: loading into
    // the first would keep its 0.25 and size 5.
    Slider plain;
    ++element;
    plain.load(element);
    EXPECT_FLOAT_EQ(plain.getPercent(true), 0.5f);
    EXPECT_FLOAT_EQ(plain.getSize(), 3.0f);
    EXPECT_EQ(plain.handleArea(Area(0, 0, 10, 100), 0.0f), Area(0, 0, 10, 6)) << "vertical";
}

TEST(Knob, ValuesTurnFromLowerLeftOverTheTopToLowerRight)
{
    const Vector2f centre(50, 50);
    const Vector2f low = Knob::polar(centre, Knob::angle(0.0f), 10.0f);
    const Vector2f middle = Knob::polar(centre, Knob::angle(0.5f), 10.0f);
    const Vector2f high = Knob::polar(centre, Knob::angle(1.0f), 10.0f);
    EXPECT_LT(low.x, 50);
    EXPECT_GT(low.y, 50) << "y grows downwards";
    EXPECT_NEAR(middle.x, 50, 1e-4);
    EXPECT_NEAR(middle.y, 40, 1e-4);
    EXPECT_GT(high.x, 50);
    EXPECT_GT(high.y, 50);
    EXPECT_NEAR(low.x - 50, -(high.x - 50), 1e-4) << "the open arc is centred at the bottom";
}

TEST(Knob, DraggingAndTheWheelTurnItWithinZeroToOne)
{
    Container parent;
    parent.setArea(Area(0, 0, 100, 100));
    Knob* knob = new Knob();
    parent.addControl(knob, -1);
    knob->setArea(Area(10, 10, 50, 50));
    RecordingCallback listener;
    knob->setCallback(&listener);
    EXPECT_FLOAT_EQ(knob->getValue(true), 0.5f);

    Event press = makeEvent("mousedown", 20, 20);
    press.button = kestrune::display::MOUSE_RIGHT;
    parent.handleEvent(press);
    EXPECT_TRUE(knob->isDragged()) << "any button starts a drag";
    Event drag = makeEvent("mousemove", 80, 80);
    // The turn comes from mouseDelta, not from the position: a negative x and a positive y both
    // raise the value, here by 0.15 for 10 + 20 pixels.
    drag.mouseDelta = Vector2f(-10, 20);
    parent.handleEvent(drag);
    EXPECT_NEAR(knob->getValue(false), 0.65f, 1e-6) << "right and up turn it up, even outside";
    Event far = makeEvent("mousemove", 90, 90);
    far.mouseDelta = Vector2f(-200, 0);
    parent.handleEvent(far);
    EXPECT_FLOAT_EQ(knob->getValue(false), 1.0f);
    Event release = makeEvent("mouseup", 90, 90);
    parent.handleEvent(release);
    EXPECT_FALSE(knob->isDragged());

    Event wheel = makeEvent("mousewheel", 20, 20);
    wheel.mouseDeltaWheel = -2.0f;
    EXPECT_EQ(parent.handleEvent(wheel), 1);
    EXPECT_NEAR(knob->getValue(true), 0.9f, 1e-6);
    // Two drag moves and one wheel turn; unlike on the slider, the press sends nothing.
    EXPECT_EQ(listener.actions.size(), 3u);
    EXPECT_EQ(listener.actions.back().second, ACTION_KNOB_CHANGED);
}

TEST(Knob, LoadStartsAtTheValueAttributeClampedAndAtZeroWithoutIt)
{
    Document doc("<tessilon><knob value=\"1.5\"/><knob/></tessilon>");
    kestrune::xml::IteratorConst element = doc.element("knob");
    Knob high;
    high.load(element);
    EXPECT_FLOAT_EQ(high.getValue(true), 1.0f);
    ++element;
    Knob plain;
    plain.load(element);
    // A new knob stands at 0.5, so this 0 is set by load: a missing value attribute resets the
    // knob, where the slider keeps its default.
    EXPECT_FLOAT_EQ(plain.getValue(true), 0.0f);
}
