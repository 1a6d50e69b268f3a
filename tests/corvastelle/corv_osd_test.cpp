/*
 * Checks two pieces of screen geometry by their numbers: the quads of the progress bar with its
 * two markers, and the largest picture area of a given aspect that fits a window.
 */
#include "corv_osd.h"

#include <gtest/gtest.h>

#include "corv_letterbox.h"

using kestrune::corvastelle::osdQuads;

TEST(ProgressBar, BarAndMarkersForEachLocation)
{
    struct Case
    {
        int location;
        float centre;
    };
    for (Case c : {Case{0, 0.93137258f}, Case{1, 0.0f}, Case{2, -0.93137258f}})
    {
        const auto quads = osdQuads(c.location, 45.0f, 90.0f, 180.0f);
        ASSERT_EQ(quads.size(), 3u);
        EXPECT_FLOAT_EQ(quads[0].rect.mMin.x, -0.98f);
        EXPECT_FLOAT_EQ(quads[0].rect.mMax.x, 0.98f);
        EXPECT_FLOAT_EQ(quads[0].rect.mMin.y, c.centre - 0.03f);
        EXPECT_FLOAT_EQ(quads[0].rect.mMax.y, c.centre + 0.03f);
        EXPECT_FLOAT_EQ(quads[0].color.w, 0.6f);
        // The bar runs from -0.98 to 0.98, 1.96 wide. A start of 45 in 180 gives -0.98 + 1.96 *
        // 0.25 = -0.49.
        EXPECT_FLOAT_EQ(quads[1].rect.mMin.x, -0.49f) << "start marker a quarter in";
        EXPECT_FLOAT_EQ(quads[1].rect.mMax.x, -0.485f);
        EXPECT_FLOAT_EQ(quads[1].rect.mMax.y, c.centre + 0.028f);
        EXPECT_FLOAT_EQ(quads[1].color.y, 1.0f);
        EXPECT_NEAR(quads[2].rect.mMin.x, 0.0f, 1e-6f) << "current marker half-way";
        EXPECT_FLOAT_EQ(quads[2].color.w, 0.8f);
        EXPECT_EQ(kestrune::corvastelle::osdOutline(c.location), quads[0].rect);
    }
    // 360 of 180 is twice the length: -0.98 + 1.96 * 2 = 2.94, well off the bar.
    EXPECT_FLOAT_EQ(osdQuads(0, 360.0f, 0.0f, 180.0f)[1].rect.mMin.x, 2.94f) << "markers are not clamped";
}

TEST(Letterbox, TheLargestEvenAreaOfTheAspect)
{
    struct Case
    {
        int width, height;
        float aspect;
        int activeWidth, activeHeight;
    };
    // 1000 / (16/9) is 562.5, cut to 562; 1000 * 16/9 is about 1777.8, cut to the even 1776.
    for (Case c : {Case{1000, 1000, 16.0f / 9.0f, 1000, 562}, Case{1920, 1000, 16.0f / 9.0f, 1776, 1000},
                   Case{1281, 721, 16.0f / 9.0f, 1280, 720}, Case{640, 480, 4.0f / 3.0f, 640, 480}})
    {
        const auto active = kestrune::corvastelle::letterbox(c.width, c.height, c.aspect);
        EXPECT_EQ(active.width, c.activeWidth) << c.width << "x" << c.height;
        EXPECT_EQ(active.height, c.activeHeight) << c.width << "x" << c.height;
    }
}
