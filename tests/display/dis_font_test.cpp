/*
 * Follows a bitmap font from its image file to drawn text. The image is a grid of 16 x 16 cells
 * indexed by byte value; loading finds the rightmost bright column of a cell, which sets the
 * advance of its glyph, and turns red into alpha on a white texture. Drawing lines glyphs up by
 * those advances, from an origin shifted by the alignment. Some tests use the font image kept with
 * the sources, while others write a synthetic one whose ink is known to the pixel, so that
 * advances and lit pixels can be worked out by hand.
 */
#include "dis_font.h"
#include "dis_resource_fixture.h"
#include "dis_texture_gl.h"

#include "kst_test_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kestrune::am::Image;
using kestrune::display::Font;
using kestrune::display::Texture;
using kestrune::display::Texture_GL;
using kestrune::mathbase::Vector2f;
using kestrune::mathbase::Vector4f;

namespace
{
const unsigned char kGlyphA = 'A';
// Above 127, so as a char it is negative where char is signed. The font has to treat it as 200,
// which is row 12, column 8 of the grid (200 = 12 * 16 + 8).
const unsigned char kHighGlyph = 200;

class FontTest : public kestrune::test::ResourceFixture
{
protected:
    // A 256 x 256 font: 'A' lit in columns 0..6 of its cell, byte 200 in column 3 only, and a
    // red of exactly 200 (not above the threshold) in column 9 of 'B'.
    void writeSyntheticFont(const std::string& name)
    {
        writePng(name, makeImage(256, 256, [](int x, int y) {
                     const int cell = (y / 16) * 16 + x / 16;
                     const int column = x % 16;
                     unsigned char red = 0;
                     if (cell == kGlyphA && column <= 6)
                         red = 255;
                     else if (cell == kHighGlyph && column == 3)
                         red = 255;
                     else if (cell == 'B' && column == 9)
                         red = 200;
                     return std::array<unsigned char, 4>{0, 0, red, 255};
                 }));
    }

    // A span equal to the window makes one font unit one pixel at scale 1, so lengths can be
    // compared directly with pixel positions.
    Vector2f windowSpan() const { return Vector2f(float(kWindowSize), float(kWindowSize)); }

    // Draws with the origin at (x, y) in window pixels, y up.
    static void drawAt(Font& font, float x, float y, const std::string& text)
    {
        usePixelProjection();
        glTranslatef(x, y, 0.0f);
        font.draw(text, Vector2f(1.0f, 1.0f), Vector4f(1.0f, 0.0f, 0.0f, 1.0f));
    }

    static bool lit(int x, int y) { return readPixel(x, y)[0] > 128; }
};
}

TEST_F(FontTest, CommittedFontImageFitsTheGlyphGrid)
{
    mArchive.addArchive(std::string(KST_SOURCE_DIR) + "/data/archive/");
    Image image = mArchive.loadImage("fonthelvete2.png", -1, true);
    const int width = image->getWidth();
    EXPECT_TRUE(width == 256 || width == 512) << width;
    EXPECT_EQ(image->getHeight(), width);

    Font font(mDisplay.get());
    font.load("fonthelvete2.png", false, windowSpan());
    const float cell = float(font.getCharWidth());
    EXPECT_EQ(font.getCharWidth(), width / 16);
    // A space has no ink to measure, so it gets 0.3 of the cell, plus the same 2 as other glyphs.
    EXPECT_FLOAT_EQ(font.getLength(" ", 1.0f), 0.3f * cell + 2.0f);
    for (int c = 33; c < 127; ++c)
    {
        const float advance = font.getLength(std::string(1, char(c)), 1.0f);
        EXPECT_GT(advance, 2.0f) << "printable byte " << c << " has ink";
        // An advance is the rightmost inked column plus 2. The last column is cell - 1, so a glyph
        // that fills its cell reaches cell + 1.
        EXPECT_LE(advance, cell + 1.0f) << "byte " << c << " stays inside its cell";
    }
    // Cells without ink count as column 0, which leaves the 2. The string is built with a length,
    // so the zero byte counts as one character.
    for (int c : {0, 10, 31, 127})
        EXPECT_FLOAT_EQ(font.getLength(std::string(1, char(c)), 1.0f), 2.0f) << "control " << c;
}

TEST_F(FontTest, CommittedFontDrawsItsGlyphsInsideTheirCells)
{
    mArchive.addArchive(std::string(KST_SOURCE_DIR) + "/data/archive/");
    Font font(mDisplay.get());
    font.load("fonthelvete2.png", false, windowSpan());
    const int cell = font.getCharWidth();
    clearWindow();
    drawAt(font, 8.0f, 32.0f, "H");
    std::vector<unsigned char> window(kWindowSize * kWindowSize * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWindowSize, kWindowSize, GL_RGBA, GL_UNSIGNED_BYTE, window.data());
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < kWindowSize; ++y)
        for (int x = 0; x < kWindowSize; ++x)
        {
            if (window[(size_t(y) * kWindowSize + x) * 4] <= 128)
                continue;
            // The origin is at the left edge and at half the height of the cell, so the box runs
            // from 8 to 8 + cell across and half a cell up and down from 32.
            const bool inCell = x >= 8 && x < 8 + cell && y >= 32 - cell / 2 && y < 32 + cell / 2;
            ++(inCell ? inside : outside);
        }
    EXPECT_GT(inside, cell) << "the H has two stems and a bar";
    EXPECT_EQ(outside, 0);
}

TEST_F(FontTest, AdvancesComeFromTheRightmostBrightColumn)
{
    writeSyntheticFont("font.png");
    Font font(mDisplay.get());
    font.load("font.png", false, windowSpan());
    EXPECT_EQ(font.getCharWidth(), 16);
    EXPECT_EQ(font.getCharHeight(), 16);
    EXPECT_FLOAT_EQ(font.getHeight(), 16.0f);
    EXPECT_FLOAT_EQ(font.getLength("A", 1.0f), 8.0f);
    EXPECT_FLOAT_EQ(font.getLength(std::string(1, char(kHighGlyph)), 1.0f), 5.0f)
        << "bytes above 127 index the lower half";
    EXPECT_FLOAT_EQ(font.getLength("B", 1.0f), 2.0f) << "red 200 is not above the threshold";
    EXPECT_FLOAT_EQ(font.getLength(" ", 1.0f), 0.3f * 16.0f + 2.0f);
    // Two glyphs of 8 and a space of 0.3 * 16 + 2 = 6.8 make 22.8, halved to 11.4 by the scale.
    EXPECT_FLOAT_EQ(font.getLength("AA ", 0.5f), 0.5f * (16.0f + 6.8f));
    EXPECT_FLOAT_EQ(font.getLength("", 1.0f), 0.0f);
    font.setSizeOfSpace(3.0f);
    EXPECT_FLOAT_EQ(font.getLength(" ", 1.0f), 3.0f);
}

TEST_F(FontTest, PerspectiveSetsTheUnitSize)
{
    writeSyntheticFont("font.png");
    Font font(mDisplay.get());
    font.load("font.png", false, Vector2f(2.0f * kWindowSize, 0.5f * kWindowSize));
    // The ratio of span to window scales each axis by itself: 8 * 2 = 16 across and 16 * 0.5 = 8
    // in height.
    EXPECT_FLOAT_EQ(font.getLength("A", 1.0f), 16.0f);
    EXPECT_FLOAT_EQ(font.getHeight(), 8.0f);
}

TEST_F(FontTest, GlyphCoverageMovesFromRedIntoAlpha)
{
    writeSyntheticFont("font.png");
    Font font(mDisplay.get());
    font.load("font.png", false, windowSpan());
    Texture* texture = const_cast<Texture*>(font.getTexture());
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->getDeclaration().useMipmaps) << "always mipmapped";
    mDisplay->setTexture(texture, 0);
    std::vector<unsigned char> texels(256 * 256 * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
    // Row 2, column 3 of the cell: texel 66 * 256 + 19 = 16915, well inside the lit columns 0 to
    // 6.
    const size_t glyphTexel = (size_t(4 * 16 + 2) * 256 + 1 * 16 + 3) * 4;  // 'A' = row 4, column 1
    EXPECT_EQ(texels[glyphTexel + 0], 255);
    EXPECT_EQ(texels[glyphTexel + 1], 255);
    EXPECT_EQ(texels[glyphTexel + 2], 255);
    EXPECT_EQ(texels[glyphTexel + 3], 255);
    // White without coverage keeps the edges of a glyph from darkening when the texture is
    // filtered.
    EXPECT_EQ(texels[0 + 0], 255) << "background is white too";
    EXPECT_EQ(texels[0 + 3], 0) << "with no coverage";
}

TEST_F(FontTest, TextIsDrawnInItsColourFromTheOriginByAlignment)
{
    writeSyntheticFont("font.png");
    Font font(mDisplay.get());
    font.load("font.png", false, windowSpan());
    struct Case
    {
        Font::Align align;
        int inkStart;  // 'A' ink spans 7 pixels from the glyph's left edge
    };
    // The advance is 8, so right alignment starts at 20 - 8 = 12 and centring at 20 - 4 = 16. The
    // probe at +3 hits the middle of the 7 ink columns, while -2 and +10 fall outside. A cell is
    // 16 high around y = 32, so 6 pixels off is inside and 10 is outside.
    for (const Case& c : {Case{Font::ALIGN_LEFT, 20}, Case{Font::ALIGN_RIGHT, 12}, Case{Font::ALIGN_CENTER, 16}})
    {
        clearWindow();
        font.setAlignment(c.align);
        drawAt(font, 20.0f, 32.0f, "A");
        const std::string what = "align " + std::to_string(c.align);
        EXPECT_TRUE(lit(c.inkStart + 3, 32)) << what;
        EXPECT_EQ(readPixel(c.inkStart + 3, 32)[1], 0) << what << ": drawn in red";
        EXPECT_FALSE(lit(c.inkStart - 2, 32)) << what;
        EXPECT_FALSE(lit(c.inkStart + 10, 32)) << what;
        EXPECT_TRUE(lit(c.inkStart + 3, 32 + 6)) << what << ": centred vertically";
        EXPECT_TRUE(lit(c.inkStart + 3, 32 - 6)) << what;
        EXPECT_FALSE(lit(c.inkStart + 3, 32 + 10)) << what;
        EXPECT_FALSE(lit(c.inkStart + 3, 32 - 10)) << what;
    }
}

TEST_F(FontTest, GlyphsFollowEachOtherByTheirAdvances)
{
    writeSyntheticFont("font.png");
    Font font(mDisplay.get());
    font.load("font.png", false, windowSpan());
    clearWindow();
    drawAt(font, 10.0f, 32.0f, "AA");
    // The first ink covers 10 to 16 and the second 18 to 24, so 17 is dark and 21 is the middle of
    // the second glyph.
    EXPECT_TRUE(lit(13, 32));
    EXPECT_FALSE(lit(17, 32)) << "the gap after the first glyph";
    EXPECT_TRUE(lit(21, 32)) << "the second glyph starts 8 pixels on";
}

TEST_F(FontTest, DrawingLeavesTheStateAsFound)
{
    writeSyntheticFont("font.png");
    Font font(mDisplay.get());
    font.load("font.png", false, windowSpan());
    clearWindow();
    drawAt(font, 10.0f, 32.0f, "");
    EXPECT_FALSE(lit(13, 32)) << "an empty text draws nothing";

    drawAt(font, 10.0f, 32.0f, "A");
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(integerOf(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    EXPECT_EQ(integerOf(GL_TEXTURE_BINDING_2D), 0);
    EXPECT_EQ(mDisplay->getRegistry().getTexture(0), nullptr);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(FontTest, ReloadingAndDeletingGiveTheTexturesBack)
{
    writeSyntheticFont("font.png");
    const size_t before = mDisplay->getRegistry().size();
    {
        // The inner scope ends the font's life before the last count, so its destructor has to
        // give the texture back.
        Font font(mDisplay.get());
        font.load("font.png", false, windowSpan());
        EXPECT_EQ(mDisplay->getRegistry().size(), before + 1);
        font.load("font.png", false, windowSpan());
        EXPECT_EQ(mDisplay->getRegistry().size(), before + 1) << "the first texture is not leaked";
    }
    EXPECT_EQ(mDisplay->getRegistry().size(), before);
}

TEST_F(FontTest, LoadFailuresNameTheFile)
{
    Font font(mDisplay.get());
    EXPECT_EQ(messageOf([&] { font.load("missing.png", false, windowSpan()); }),
              "Could not load font from 'missing.png': loadImage, File not found (missing.png)");
    writeSyntheticFont("cut.png");
    cutInHalf("cut.png");
    EXPECT_EQ(messageOf([&] { font.load("cut.png", false, windowSpan()); }),
              "Could not load font from 'cut.png': [loadPNG] Error when decoding png-file!");
    mDisplay->setArchive(nullptr);
    EXPECT_EQ(messageOf([&] { font.load("font.png", false, windowSpan()); }),
              "Cannot load font from 'font.png', no archive added to the display!");
    // None of the loads worked, so the font has no texture and measures text as 0 without failing.
    EXPECT_EQ(font.getTexture(), nullptr);
    EXPECT_FLOAT_EQ(font.getLength("abc", 1.0f), 0.0f);
}
