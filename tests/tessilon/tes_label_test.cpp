/*
 * Checks how labels place and load their text and how an image behaves without a display. None of
 * it needs a window: positions come from textPosition, and the elements are read from small
 * documents held in strings.
 */
#include <gtest/gtest.h>

#include "tes_image.h"
#include "tes_label.h"
#include "dis_font.h"
#include "tes_test_support.h"

using namespace kestrune::tessilon;
using kestrune::mathbase::Vector2f;
namespace display = kestrune::display;

TEST(Label, TheTextPositionFollowsBothAlignments)
{
    const Area box(10, 20, 110, 60);
    struct Case
    {
        int align, valign;
        Vector2f expected;
    } cases[] = {
        {0, VERTICAL_ALIGN_TOP, {10, 26}},     {1, VERTICAL_ALIGN_MIDDLE, {110, 40}},
        {2, VERTICAL_ALIGN_BOTTOM, {60, 54}},  {2, VERTICAL_ALIGN_MIDDLE, {60, 40}},
    };
    for (const Case& c : cases)
    {
        Label label;
        label.setAlign(c.align);
        label.setVerticalAlign(c.valign);
        EXPECT_EQ(label.textPosition(box, 12), c.expected) << c.align << "/" << c.valign;
    }
}

TEST(Label, LoadReadsTextAndAlignmentsWithTopAsTheFileDefault)
{
    test::Document doc("<tessilon><label text=\"fps\" align=\"middle\" valign=\"center\"/>"
                       "<label align=\"right\" valign=\"bottom\"/><label align=\"Center\"/></tessilon>");
    kestrune::xml::IteratorConst element = doc.element("label");
    Label centred;
    centred.load(element);
    EXPECT_EQ(centred.getText(), "fps");
    EXPECT_EQ(centred.getAlign(), display::Font::ALIGN_CENTER);
    EXPECT_EQ(centred.getVerticalAlign(), VERTICAL_ALIGN_MIDDLE);
    ++element;
    Label right;
    right.load(element);
    EXPECT_EQ(right.getAlign(), display::Font::ALIGN_RIGHT);
    EXPECT_EQ(right.getVerticalAlign(), VERTICAL_ALIGN_BOTTOM);
    ++element;
    Label other;
    other.load(element);
    // The capital in "Center" matches no name, so the label falls back to the left.
    EXPECT_EQ(other.getAlign(), display::Font::ALIGN_LEFT) << "names are exact";
    EXPECT_EQ(other.getVerticalAlign(), VERTICAL_ALIGN_TOP);
    // The default depends on the origin: a loaded label without valign is set to the top, while
    // the constructor chooses the middle.
    EXPECT_EQ(Label().getVerticalAlign(), VERTICAL_ALIGN_MIDDLE) << "built in code it is centred";
}

TEST(Label, ACaptionGivenToALabelIsTheTextItShows)
{
    Label label;
    label.setText("before");
    // Caption and text share what is shown, so the later call wins, whichever of the two it is.
    label.setCaption("Speed: 16.67ms (60 fps)");
    EXPECT_EQ(label.getText(), "Speed: 16.67ms (60 fps)");
    EXPECT_EQ(label.getCaption(), "Speed: 16.67ms (60 fps)");
    label.setText("after");
    EXPECT_EQ(label.getText(), "after");
}

TEST(Image, WithoutADisplayAFileIsNotLoadedAndNothingIsOwned)
{
    test::Document doc("<tessilon><image filename=\"missing.png\"/></tessilon>");
    kestrune::xml::IteratorConst element = doc.element("image");
    Image image;
    image.load(element);
    EXPECT_EQ(image.getTexture(), nullptr);
    EXPECT_FALSE(image.ownsTexture());
}
