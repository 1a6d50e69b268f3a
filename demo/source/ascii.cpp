/*
 * Draws an image as a grid of textured cells that rise into place from below, upper rows first,
 * and adds them onto the frame. setup loads the image and gives every cell a random start offset;
 * draw asks fallOffset how much of that offset is left at the current time. The position follows
 * from the time alone, so going back in time brings the earlier picture back. setup has to run
 * before draw, which reads both the texture and the cells.
 */
#include "ascii.h"

#include "dis_display.h"
#include "dis_glinclude.h"
#include "mb_random.h"

#include <algorithm>

using kestrune::display::Texture;
using kestrune::mathbase::MatrixGL;
using kestrune::mathbase::Vector3f;

namespace
{
const float kCellTexels = 8.0f;
}

Ascii::Ascii()
{
    addPlugin("done", mDone);
}

void Ascii::setup()
{
    Texture::TextureDeclaration declaration;
    declaration.repeatMode = Texture::REPEAT_XYZ;
    declaration.useMipmaps = false;
    mTexture = mDisplay->createTexture("ascii/ascii.png", declaration, false);

    mChar.assign(kRows * kColumns, Char());
    kestrune::mathbase::Random random(mSeed.get());
    // Row 4 gets offsets from 2.0 to 2.5 and row 5 from 2.5 to 3.0, so the rows settle in order
    // while the cells within a row arrive scattered.
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            mChar[row * kColumns + column].mOffset = 0.5f * row + random.uniform(0.0f, 0.5f);
}

float Ascii::fallOffset(int pRow, int pColumn, float pTimer) const
{
    // An offset of 2.0 is used up at time 2.0 / kRiseSpeed; the clamp then holds the cell in its
    // place instead of letting it rise further.
    return std::max(0.0f, mChar[pRow * kColumns + pColumn].mOffset - kRiseSpeed * pTimer);
}

void Ascii::draw(float pTimer, float, float)
{
    // Culling off matters here: the flip winds the cells clockwise.
    beginPlainState();
    kestrune::display::DisplayObsolete::setProject();
    ds.setCamera();
    MatrixGL flip;
    // Row 0 at the top of the frame; z flattened.
    flip.setScale(Vector3f(1.0f, -1.0f, 0.0f));
    ds.setTransform(flip);

    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_TEXTURE_2D);
    mDisplay->setTexture(mTexture, 0);

    const Texture::TextureDeclaration& image = mTexture->getDeclaration();
    const kestrune::display::WindowMode& mode = mDisplay->getWindowMode();
    const float imageWidth = static_cast<float>(image.width);
    const float imageHeight = static_cast<float>(image.height);
    // The grid covers the image's size in window pixels, in device units.
    const float cellWidth = 2.0f * (imageWidth / static_cast<float>(mode.width)) / kColumns;
    const float cellHeight = 2.0f * (imageHeight / static_cast<float>(mode.height)) / kRows;
    // One cell covers 8 texels, so a 256 texel wide image gives a step of 1/32.
    const float cellU = 1.0f / (imageWidth / kCellTexels);
    const float cellV = 1.0f / (imageHeight / kCellTexels);

    glBegin(GL_QUADS);
    for (int row = 0; row < kRows; ++row)
    {
        for (int column = 0; column < kColumns; ++column)
        {
            glColor3f(1.0f, 1.0f, 1.0f);
            const float x = cellWidth * static_cast<float>(column - kColumns / 2);
            // After the flip, larger y is lower on the screen, so a remaining offset puts the cell
            // below its place.
            const float y = cellHeight * static_cast<float>(row - kRows / 2) + fallOffset(row, column, pTimer);
            const float s = static_cast<float>(column) * cellU;
            const float t = static_cast<float>(row) * cellV;
            glTexCoord2f(s, t);
            glVertex2f(x, y);
            glTexCoord2f(s + cellU, t);
            glVertex2f(x + cellWidth, y);
            glTexCoord2f(s + cellU, t + cellV);
            glVertex2f(x + cellWidth, y + cellHeight);
            glTexCoord2f(s, t + cellV);
            glVertex2f(x, y + cellHeight);
        }
    }
    glEnd();

    mDisplay->setTexture(nullptr, 0);
    glDisable(GL_TEXTURE_2D);
}
