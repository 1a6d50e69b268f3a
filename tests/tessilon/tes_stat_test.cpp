/*
 * Feeds samples to the graph control and moves its time by hand to check how they become history,
 * scale and screen points. Samples are averaged over an interval of 0.2 seconds, and the average
 * enters at the front of a history of fixed length. The largest value kept there is the target
 * that the visible scale eases towards. Graph points and the value under the mouse depend on that
 * scale, so their tests ease it first.
 */
#include <gtest/gtest.h>

#include "tes_stat.h"
#include "tes_test_support.h"
#include "tes_workspace.h"

using namespace kestrune::tessilon;
using kestrune::mathbase::Vector2f;
using kestrune::tessilon::test::makeEvent;

// Without a display the clock reads 0, so addValue itself closes no interval; the tests move
// time with evaluateAt.
TEST(Stat, SamplesOfAnIntervalAreAveragedIntoTheHistory)
{
    Stat stat;
    stat.evaluateAt(5);
    EXPECT_EQ(stat.getHistory(), std::vector<float>(Stat::historyLength, 0.0f)) << "no samples, nothing closes";
    stat.addValue(4);
    stat.addValue(6);
    stat.evaluateAt(0.2f);
    EXPECT_EQ(stat.getHistory()[0], 0.0f) << "the interval closes only after its end";
    // (4 + 6) / 2 = 5. The evaluation at 5 had no samples and left no mark, so this interval still
    // began at 0.
    stat.evaluateAt(0.25f);
    EXPECT_EQ(stat.getHistory()[0], 5.0f);
    EXPECT_EQ(stat.getValueMaxWannabe(), 5.0f);
    stat.easeScale();
    EXPECT_FLOAT_EQ(stat.getValueMax(), 0.2f);

    stat.addValue(1); // at time 0, which moves the start to the last time seen, 0.25
    stat.evaluateAt(0.5f);
    EXPECT_EQ(stat.getHistory()[0], 1.0f);
    EXPECT_EQ(stat.getHistory()[1], 5.0f);
    EXPECT_EQ(stat.getValueMaxWannabe(), 5.0f) << "the largest kept value";
    EXPECT_EQ(stat.getHistory().size(), Stat::historyLength);
}

TEST(Stat, AClockThatJumpsBackHoldsTheIntervalOpen)
{
    Stat stat;
    stat.addValue(1);
    stat.evaluateAt(1.0f);
    EXPECT_EQ(stat.getHistory()[0], 1.0f);
    stat.addValue(2); // at time 0: the interval start moves to the last time seen, 1.0
    // This is only 0.1 seconds after the moved start, so the interval stays open; 1.25 is past its
    // end.
    stat.evaluateAt(1.1f);
    EXPECT_EQ(stat.getHistory()[0], 1.0f);
    stat.evaluateAt(1.25f);
    EXPECT_EQ(stat.getHistory()[0], 2.0f);
    EXPECT_EQ(stat.getHistory()[1], 1.0f);
}

TEST(Stat, OldValuesDropOutOfTheScale)
{
    Stat stat;
    stat.addValue(9);
    stat.evaluateAt(1);
    for (size_t i = 1; i < Stat::historyLength; ++i)
    {
        stat.addValue(1);
        // Steps of 0.21 are just longer than an interval, so each pass closes one and pushes the 9
        // one place back until it fills the last slot.
        stat.evaluateAt(1 + 0.21f * float(i));
    }
    EXPECT_EQ(stat.getHistory().back(), 9.0f);
    EXPECT_EQ(stat.getValueMaxWannabe(), 9.0f);
    stat.addValue(1);
    stat.evaluateAt(1 + 0.21f * float(Stat::historyLength));
    EXPECT_EQ(stat.getValueMaxWannabe(), 1.0f);
}

TEST(Stat, HoverShowsTheValueAtTheMouseHeightUntilTheMouseLeaves)
{
    Workspace workspace;
    workspace.setArea(Area(0, 0, 800, 600));
    Stat* stat = new Stat();
    stat->setArea(Area(100, 100, 300, 200));
    workspace.addControl(stat, -1);
    stat->addValue(10);
    stat->evaluateAt(1);
    for (int i = 0; i < 10; ++i)
    {
        stat->easeScale();
    }
    const float top = stat->getValueMax();
    Event move = makeEvent("mousemove", 150, 100);
    workspace.handleEvent(move);
    EXPECT_FLOAT_EQ(stat->getCurrent(), top) << "the top row reads the scale";
    EXPECT_EQ(stat->getMousePos(), Vector2f(150, 95));
    move = makeEvent("mousemove", 150, 175);
    workspace.handleEvent(move);
    // 25 of the box's 100 pixels above the bottom give a quarter of the scale.
    EXPECT_FLOAT_EQ(stat->getCurrent(), top * 0.25f);
    move = makeEvent("mousemove", 500, 500);
    EXPECT_TRUE(stat->acceptEvents(move)) << "a graph showing a value keeps hearing moves";
    workspace.handleEvent(move);
    EXPECT_EQ(stat->getCurrent(), -1.0f);
    EXPECT_FALSE(stat->acceptEvents(move));
}

TEST(Stat, GraphPointsAndHoverTextStayInTheBox)
{
    Stat stat;
    stat.addValue(10);
    stat.evaluateAt(1);
    while (stat.getValueMax() < 10.0f - 1e-4f)
    {
        stat.easeScale();
    }
    const Area box(0, 0, 100, 50);
    EXPECT_NEAR(stat.graphPoint(0, box).y, 6.0f, 1e-3f) << "the scale's value 6 pixels below the top";
    EXPECT_EQ(stat.graphPoint(0, box).x, 100.0f) << "the newest on the right edge";
    // History entry 3 is still 0. The scale thus covers y 6 to 52, and each older value sits one
    // pixel further left.
    EXPECT_NEAR(stat.graphPoint(3, box).y, 52.0f, 1e-3f) << "0 lies 2 pixels below the bottom";
    EXPECT_EQ(stat.graphPoint(3, box).x, 97.0f);

    const struct
    {
        Vector2f in;
        Vector2f out;
    } cases[] = {{{50, 20}, {50, 20}}, {{98, 20}, {90, 20}}, {{2, 1}, {10, 4}}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(Stat::keepTextInside(c.in, box, 10, 4), c.out);
    }
    // The left bound is 0 + 10 = 10 and the right bound 10 - 10 = 0, so no x meets both.
    EXPECT_EQ(Stat::keepTextInside(Vector2f(50, 20), Area(0, 0, 10, 50), 10, 4).x, 0.0f)
        << "a graph narrower than the text: the right bound wins";
}
