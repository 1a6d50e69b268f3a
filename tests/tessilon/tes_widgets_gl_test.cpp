/*
 * Draws a loaded layout in a real window and reads pixels back to check what the widgets put on
 * screen. Each test loads the layout into the fixture's interface, optionally sends display events
 * to it, and calls drawFrame before sampling. Pixels reflect the last frame drawn, so a change of
 * state shows after another drawFrame. Texture ownership is checked by reference counts instead of
 * by colour.
 */
#include "tes_gl_fixture.h"

#include "dis_texture.h"
#include "tes_image.h"
#include "tes_radiobutton.h"
#include "tes_render.h"

using namespace kestrune::tessilon;
using kestrune::mathbase::Vector2f;
using kestrune::tessilon::test::GlWindow;
namespace display = kestrune::display;

namespace
{
const std::vector<int> red{255, 0, 0};
const std::vector<int> green{0, 255, 0};
const std::vector<int> blue{0, 0, 255};
const std::vector<int> magenta{255, 0, 255};
const std::vector<int> yellow{255, 255, 0};
const std::vector<int> cyan{0, 255, 255};
const std::vector<int> black{0, 0, 0};
const std::vector<int> white{255, 255, 255};

using Widgets = GlWindow;
}

TEST_F(Widgets, ALoadedLayoutDrawsEachWidgetsFace)
{
    mGui->load("gl_widgets_layout.xml");
    drawFrame();
    EXPECT_EQ(pixel(10, 10), red) << "the button's frame";
    EXPECT_EQ(pixel(60, 15), blue) << "its face";
    EXPECT_EQ(pixel(12, 41), magenta) << "the slider's handle at percent 0";
    EXPECT_EQ(pixel(60, 44), green) << "its groove";
    EXPECT_EQ(pixel(60, 41), black);
    EXPECT_EQ(pixel(170, 30), green) << "the image's texture";
    EXPECT_EQ(pixel(205, 110), yellow) << "the window's title bar takes the window's style";
    EXPECT_EQ(pixel(250, 160), cyan) << "its client area";
    // Where a glyph's strokes fall depends on the font, so the row is scanned for bright pixels
    // instead of testing a single one.
    int lit = 0;
    for (int x = 10; x < 110; ++x)
    {
        lit += pixel(x, 70)[0] > 128 ? 1 : 0;
    }
    EXPECT_GT(lit, 4) << "the label's text";
    EXPECT_EQ(pixel(150, 70), black) << "nothing drawn past the label's short text";
}

TEST_F(Widgets, AnImageReleasesTheTextureItLoadedOnceWhenHandedAnother)
{
    mGui->load("gl_widgets_layout.xml");
    Image* image = dynamic_cast<Image*>(mGui->findControl("picture"));
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->ownsTexture());
    display::Texture* loaded = image->getTexture();
    display::Texture::TextureDeclaration declaration;
    declaration.useMipmaps = false;
    // This takes a reference of the test's own, which keeps the texture valid for the counts after
    // the image has released its share.
    display::Texture* held = mDisplay->createTexture("gl_green.png", declaration, false);
    ASSERT_EQ(held, loaded) << "the display shares the file's texture";
    const int references = loaded->getRef();
    // The image takes one new reference and returns its old one, so the count ends where it began.
    image->loadTexture("gl_green.png");
    EXPECT_EQ(loaded->getRef(), references) << "loading again gives back the reference held before";
    display::Texture* other = mDisplay->createTexture(declaration);
    // The image gives up its loaded texture, one reference fewer, and does not own the one it is
    // handed.
    image->setTexture(other);
    EXPECT_EQ(loaded->getRef(), references - 1);
    EXPECT_FALSE(image->ownsTexture());
    image->setTexture(nullptr);
    EXPECT_EQ(loaded->getRef(), references - 1) << "a texture handed over is not released";
    drawFrame();
    EXPECT_EQ(pixel(170, 30), black) << "no texture, nothing drawn";
    // Returns the two references the test created itself.
    mDisplay->destroy(held);
    mDisplay->destroy(other);
}

TEST_F(Widgets, OptionRowsAreOneGlyphCellHigh)
{
    mGui->load("gl_widgets_layout.xml");
    RadioButton* modes = dynamic_cast<RadioButton*>(mGui->findControl("modes"));
    ASSERT_NE(modes, nullptr);
    const float row = mGui->getWorkspace().getRender().getCharHeight();
    ASSERT_GT(row, 0);
    display::MouseMoveEvent move;
    // Half-way down the second row, whatever the font: with rows of 16 pixels starting at 100 this
    // is y = 124, within 116 to 132.
    move.mousePos = Vector2f(50, 100 + row * 1.5f);
    // The pointer is moved there before the press, as a real mouse would do.
    mGui->onMouseMove(move);
    display::MouseButtonEvent click;
    click.mousePos = move.mousePos;
    click.button = display::MOUSE_LEFT;
    mGui->onMouseDown(click);
    mGui->onMouseUp(click);
    EXPECT_EQ(modes->getSelected(), "two");
    drawFrame();
    // The mark sits in the first cell of the row, so its centre is half a row height right of x =
    // 10.
    const int centre = 10 + int(row / 2);
    EXPECT_EQ(pixel(centre, 100 + int(row * 1.5f)), red) << "the chosen option's mark";
    EXPECT_NE(pixel(centre, 100 + int(row / 2)), red) << "the other option has none";
}

TEST_F(Widgets, AFocusedTextInputDrawsItsCaretAfterTheText)
{
    mGui->load("gl_widgets_layout.xml");
    drawFrame();
    const int textWidth = int(mGui->getWorkspace().getRender().getTextLength("abc"));
    ASSERT_GT(textWidth, 0);
    // Left edge of the field, text, margin of 3, and one more pixel to land within the bar; three
    // pixels further is already past it.
    const int caretX = 10 + textWidth + 3 + 1;
    EXPECT_EQ(pixel(caretX, 190), white) << "no caret without the focus";
    display::MouseButtonEvent click;
    // Right of the text, so the click gives the focus and also puts the caret behind the last
    // character.
    click.mousePos = Vector2f(105, 190);
    click.button = display::MOUSE_LEFT;
    mGui->onMouseDown(click);
    mGui->onMouseUp(click);
    drawFrame();
    EXPECT_EQ(pixel(caretX, 190), red) << "the bar after the last character";
    EXPECT_EQ(pixel(caretX + 3, 190), white);
}
