/*
 * Checks an effect that brings the 8-pixel cells of a picture into place row by row. SetUp opens
 * the window, prepares the effect and loads the same picture for comparison. The tests then ask
 * the effect for its offsets, or draw a frame and compare the window with the picture through
 * misplacedPixels. The offsets are made during prepare, so the seed has to be fixed before it for
 * them to repeat.
 */
#include "ascii.h"
#include "demo_scene_fixture.h"
#include "dis_glinclude.h"

#include <cmath>

using kestrune::test::SceneFixture;

namespace
{
// Wider and taller than the 752 x 160 picture by 8 pixels on every side.
const int kWindowWidth = 768;
const int kWindowHeight = 176;
const int kMargin = 8;
}

class AsciiGrid : public SceneFixture
{
protected:
    void SetUp() override
    {
        openWindow(kWindowWidth, kWindowHeight);
        mAscii.mSeed.fix(11);
        prepare(mAscii);
        mPicture = mArchive.loadImage("ascii/ascii.png");
    }

    // Grey of the picture's pixel (x, y), top row first.
    float pictureGrey(int pX, int pY) const
    {
        // Four bytes a pixel, so pixel (1, 0) reads byte 6; misplacedPixels compares this byte
        // with the window's first channel.
        return float(mPicture->getData()[(pY * mPicture->getWidth() + pX) * 4 + 2]) / 255.0f;
    }

    // Pixels of picture rows [pFirstRow, pEndRow) that differ from the window at the picture's place.
    int misplacedPixels(int pFirstRow, int pEndRow) const
    {
        // A difference of up to 0.02, about five 8-bit steps, still counts as in place.
        int misplaced = 0;
        for (int y = pFirstRow; y < pEndRow; ++y)
            for (int x = 0; x < mPicture->getWidth(); ++x)
                misplaced += std::fabs(pixel(x + kMargin, y + kMargin)[0] - pictureGrey(x, y)) > 0.02f ? 1 : 0;
        return misplaced;
    }

    Ascii mAscii;
    kestrune::am::Image mPicture;
};

TEST_F(AsciiGrid, RowsStartLaterDownThePictureAndAllStandAfterFiveSeconds)
{
    ASSERT_EQ(mAscii.mChar.size(), size_t(Ascii::kRows * Ascii::kColumns));
    for (int row = 0; row < Ascii::kRows; ++row)
        for (int column = 0; column < Ascii::kColumns; ++column)
        {
            const float offset = mAscii.fallOffset(row, column, 0.0f);
            EXPECT_GE(offset, 0.5f * row);
            EXPECT_LE(offset, 0.5f * row + 0.5f);
            // Offsets shrink by two units a second: the largest, 0.5 * 19 + 0.5 = 10, is used up
            // after 5 seconds.
            EXPECT_EQ(mAscii.fallOffset(row, column, 5.25f), 0.0f);
        }
    EXPECT_LE(mAscii.fallOffset(0, 0, 0.0f), 0.5f);
    EXPECT_GE(mAscii.fallOffset(Ascii::kRows - 1, 0, 0.0f), 9.5f);
}

TEST_F(AsciiGrid, AFixedSeedRepeatsTheOffsets)
{
    Ascii again;
    again.mSeed.fix(11);
    prepare(again);
    for (size_t i = 0; i < mAscii.mChar.size(); ++i)
        ASSERT_EQ(again.mChar[i].mOffset, mAscii.mChar[i].mOffset);
}

TEST_F(AsciiGrid, TheFinishedPictureStandsAtOneTexelPerPixelInTheMiddle)
{
    ASSERT_EQ(mPicture->getWidth(), Ascii::kColumns * 8);
    ASSERT_EQ(mPicture->getHeight(), Ascii::kRows * 8);
    drawFrame(mAscii, 6.0f, 0.02f);

    EXPECT_EQ(misplacedPixels(0, mPicture->getHeight()), 0);
    // The pixel rows just outside the picture, 7 and 168 in a window 176 high, must stay black.
    for (int x = 0; x < mWidth; ++x)
    {
        EXPECT_EQ(pixel(x, kMargin - 1)[0], 0.0f);
        EXPECT_EQ(pixel(x, mHeight - kMargin)[0], 0.0f);
    }
}

TEST_F(AsciiGrid, TheTopRowStandsFirstWhileTheLowerRowsAreStillRising)
{
    // Row 0's offsets are at most 0.5, covered in a quarter second; row 19 is still 9 units down.
    drawFrame(mAscii, 0.25f, 0.02f);
    EXPECT_EQ(misplacedPixels(0, 8), 0);
    EXPECT_GT(misplacedPixels(Ascii::kRows * 8 - 8, Ascii::kRows * 8), 0);
}

TEST_F(AsciiGrid, TheGlyphsAreAddedOntoWhatIsAlreadyDrawn)
{
    drawFrame(mAscii, 6.0f, 0.02f);
    const double alone = channelSum(0);
    // The red adds 0.25 for each of the 768 x 176 pixels, 33792 in total; glyphs that replaced it
    // instead of adding to it would lower the sum.
    glClearColor(0.25f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    mAscii.draw(6.0f, 0.02f, 0.6f);
    EXPECT_NEAR(channelSum(0), alone + 0.25 * mWidth * mHeight, 0.001 * alone);
}

TEST_F(AsciiGrid, LeavesAdditiveBlendingOnAndTexturingOff)
{
    drawFrame(mAscii, 6.0f, 0.02f);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    GLint source = 0;
    GLint destination = 0;
    // Starts at -1 so that a query which writes nothing cannot pass for "no texture bound".
    GLint bound = -1;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(source, GL_ONE);
    EXPECT_EQ(destination, GL_ONE);
    EXPECT_EQ(bound, 0);
}
