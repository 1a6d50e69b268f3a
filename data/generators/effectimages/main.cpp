// Writes the images of the plasma box field and of the glyph grid, white on black 8-bit RGB
// (both effects draw them additively, so black is see-through):
//   plasma/intro.png, plasma/intro2.png  the two logos standing before and behind the field
//   plasma/invites.png                  the invitation laid over the frame (power-of-two
//                                       sizes, since these textures are mipmapped)
//   ascii/ascii.png                     94 x 20 glyphs of 8 x 8 pixels (752 x 160), an ASCII
//                                       picture whose cells the glyph grid flies into place
// Arguments: the DejaVu font folder and the archive folder. The output depends only on the
// fonts, so a rerun with the same fonts gives the same files.
#include "canvas.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <string>

namespace
{
const int kGlyphColumns = 94;
const int kGlyphRows = 20;
const int kGlyphCell = 8;
// From empty to full, by how much of the cell each glyph covers.
const std::string kRamp = " .:-=+*#%@";

void drawLogo(Font& bold, Font& plain, const std::string& title, const std::string& subtitle,
              const std::string& fileName)
{
    Canvas canvas(512, 256);
    bold.drawCentred(canvas, title, 76, 256, 140, 1.0f);
    plain.drawCentred(canvas, subtitle, 26, 256, 196, 0.8f);
    // A bar under the title that fades out towards both ends.
    for (int x = 40; x < 472; ++x)
    {
        const float fade = std::sin(3.14159265f * float(x - 40) / 432.0f);
        for (int y = 156; y < 160; ++y)
            canvas.lighten(x, y, fade);
    }
    canvas.save(fileName);
}

void drawInvitation(Font& bold, Font& plain, const std::string& fileName)
{
    // Power-of-two sizes: the mipmapped textures are not resampled on upload.
    Canvas canvas(512, 256);
    bold.drawCentred(canvas, "YOU ARE INVITED", 40, 256, 88, 1.0f);
    plain.drawCentred(canvas, "to the kestrune night of demos", 24, 256, 140, 0.9f);
    plain.drawCentred(canvas, "music - graphics - code - friends", 20, 256, 182, 0.7f);
    canvas.save(fileName);
}

// The glyph picture: a title in large cells over a soft ripple.
void drawGlyphPicture(Font& bold, Font& mono, const std::string& fileName)
{
    Canvas mask(kGlyphColumns, kGlyphRows);
    bold.drawCentred(mask, "KESTRUNE", 17, kGlyphColumns / 2, 15, 1.0f);
    Canvas canvas(kGlyphColumns * kGlyphCell, kGlyphRows * kGlyphCell);
    for (int row = 0; row < kGlyphRows; ++row)
        for (int column = 0; column < kGlyphColumns; ++column)
        {
            const float ripple = 0.3f * (0.5f + 0.5f * std::sin(0.31f * float(column)) * std::cos(0.55f * float(row)));
            const float level = std::fmax(mask.at(column, row), ripple);
            const int step = int(level * float(kRamp.size() - 1) + 0.5f);
            mono.drawGlyph(canvas, kRamp[size_t(step)], kGlyphCell, column * kGlyphCell + 1, row * kGlyphCell + 7);
        }
    canvas.save(fileName);
}
}

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s FONTFOLDER ARCHIVEFOLDER\n", argv[0]);
        return 2;
    }
    try
    {
        const std::string fonts = std::string(argv[1]) + "/";
        const std::string archive = std::string(argv[2]) + "/";
        Font bold(fonts + "DejaVuSans-Bold.ttf");
        Font plain(fonts + "DejaVuSans.ttf");
        Font mono(fonts + "DejaVuSansMono.ttf");
        drawLogo(bold, plain, "KESTRUNE", "presents", archive + "plasma/intro.png");
        drawLogo(bold, plain, "PLASMA", "a field of light", archive + "plasma/intro2.png");
        drawInvitation(bold, plain, archive + "plasma/invites.png");
        drawGlyphPicture(bold, mono, archive + "ascii/ascii.png");
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
