/*
 * Checks the geometry behind a timeline box as plain functions, without an effect or events. It
 * covers which part lies under the mouse, how a drag changes the box, and where header, handles
 * and name are placed. Only the horizontal edges move in a drag; the vertical ones must come back
 * unchanged.
 */
#include "corv_effectbox.h"

#include <gtest/gtest.h>

using kestrune::mathbase::Box2;
using kestrune::mathbase::Vector2f;
namespace box = kestrune::corvastelle::effectbox;

TEST(EffectBoxHover, PartUnderTheMouse)
{
    const Box2 a(100, 50, 150, 90);
    struct Case
    {
        float x, y;
        bool over;
        box::Part part;
    };
    // Ranges include their lower bound and exclude the upper one. With the box at 100 to 150, x =
    // 109.9 is still the left handle, 110 is body and 140 is the right handle; y = 70 is already
    // below the header.
    const Case cases[] = {
        {120, 60, true, box::PART_BODY},   {100, 60, true, box::PART_LEFT},   {109.9f, 50, true, box::PART_LEFT},
        {110, 60, true, box::PART_BODY},   {140, 69, true, box::PART_RIGHT},  {149.9f, 60, true, box::PART_RIGHT},
        {120, 70, true, box::PART_NONE},   {120, 60, false, box::PART_NONE},  {100, 70, true, box::PART_NONE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(box::hoverPart(a, Vector2f(c.x, c.y), c.over), c.part) << c.x << "," << c.y;

    // A box narrower than two handles: the right one wins.
    EXPECT_EQ(box::hoverPart(Box2(0, 0, 15, 20), Vector2f(7, 5), true), box::PART_RIGHT);
}

TEST(EffectBoxDrag, EdgesKeepTheMinimumLengthAndNothingGoesLeftOfZero)
{
    struct Case
    {
        Box2 from;
        int part;
        float delta;
        bool fine;
        float minX, maxX;
    };
    // The delta is subtracted, and a fine drag uses a tenth of it: 150 + 10 / 10 = 151. An edge
    // stops 20 units from the opposite one, so the right edge dragged to 110 ends at 120.
    // PART_NONE moves the right edge as PART_RIGHT does.
    const Case cases[] = {
        {Box2(100, 0, 150, 20), box::PART_LEFT, -40, false, 130, 150},
        {Box2(100, 0, 150, 20), box::PART_LEFT, -10, false, 110, 150},
        {Box2(100, 0, 150, 20), box::PART_LEFT, 500, false, 0, 150},
        {Box2(5, 0, 45, 20), box::PART_BODY, 10, false, 0, 40},
        {Box2(5, 0, 45, 20), box::PART_BODY, -10, false, 15, 55},
        {Box2(100, 0, 150, 20), box::PART_RIGHT, 40, false, 100, 120},
        {Box2(100, 0, 150, 20), box::PART_RIGHT, -25, false, 100, 175},
        {Box2(100, 0, 150, 20), box::PART_NONE, -25, false, 100, 175},
        {Box2(100, 0, 150, 20), box::PART_RIGHT, -10, true, 100, 151},
        {Box2(100, 0, 150, 20), box::PART_BODY, 10, true, 99, 149},
    };
    for (const Case& c : cases)
    {
        const Box2 to = box::drag(c.from, c.part, c.delta, c.fine);
        EXPECT_FLOAT_EQ(to.mMin.x, c.minX) << c.part << " by " << c.delta;
        EXPECT_FLOAT_EQ(to.mMax.x, c.maxX) << c.part << " by " << c.delta;
        EXPECT_EQ(to.mMin.y, c.from.mMin.y);
        EXPECT_EQ(to.mMax.y, c.from.mMax.y);
    }
}

TEST(EffectBoxLayout, HeaderHandlesSpanAndName)
{
    const Box2 a(100, 50, 150, 90);
    EXPECT_EQ(box::headerStrip(a), Box2(100, 50, 150, 70));
    EXPECT_EQ(box::insetHeader(a), Box2(102, 52, 148, 68));
    EXPECT_EQ(box::leftHandle(a), Box2(103, 53, 111, 67));
    EXPECT_EQ(box::rightHandle(a), Box2(139, 53, 147, 67));
    EXPECT_EQ(box::spanArea(2.5f, 12.0f, 0, 40), Box2(25, 0, 120, 40));
    EXPECT_FLOAT_EQ(box::secondsAt(125.0f), 12.5f);
    // The name starts at the middle, 125, unless the limit is nearer: 140 - 30 = 110.
    EXPECT_FLOAT_EQ(box::nameX(a, Box2(0, 0, 1000, 1000), 30), 125);
    EXPECT_FLOAT_EQ(box::nameX(a, Box2(0, 0, 140, 1000), 30), 110);
}
