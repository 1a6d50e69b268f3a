/*
 * Checks the average of timeline time per frame, reported once more than 100 ms have gathered, and
 * the caption made from it.
 */
#include "corv_framespeed.h"

#include <gtest/gtest.h>

using kestrune::corvastelle::FrameSpeed;

TEST(FrameSpeed, AveragesTimelineTimePerFrame)
{
    FrameSpeed speed;
    EXPECT_FALSE(speed.addFrame(0.0f)) << "the first step is a jump from -10 s";
    std::optional<float> figure;
    float t = 0.0f;
    int frames = 0;
    while (!figure)
    {
        t += 0.02f;
        ++frames;
        figure = speed.addFrame(t);
    }
    EXPECT_EQ(frames, 6) << "more than 100 ms";
    // The first frame counted without adding time.
    EXPECT_NEAR(*figure, 120.0f / 7.0f, 0.01f);
    EXPECT_EQ(FrameSpeed::caption(20.0f), "Speed: 20.00ms (50 fps)");
}

TEST(FrameSpeed, PausedFramesAndSeeksLowerTheNextFigure)
{
    // Eight frames are counted but only the last two add time, 60 ms each: 120 / 8 = 15 ms. The
    // jump to 50 s counts as a frame without its length.
    FrameSpeed speed;
    speed.addFrame(0.0f);
    for (float t : {0.0f, 0.0f, 0.0f, 50.0f, 50.0f})
        EXPECT_FALSE(speed.addFrame(t));
    std::optional<float> figure;
    for (float t : {50.06f, 50.12f})
        figure = speed.addFrame(t);
    ASSERT_TRUE(figure.has_value());
    EXPECT_NEAR(*figure, 120.0f / 8.0f, 0.05f);
    EXPECT_EQ(FrameSpeed::caption(15.0f).size(), 23u);
    EXPECT_LE(FrameSpeed::caption(0.001f).size(), 29u) << "at most 29 characters";
}
