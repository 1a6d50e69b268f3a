/*
 * Draws text from a bitmap font: one image cut into 16 by 16 cells, one for each byte value.
 * Loading turns the image into a white texture with alpha and measures from that alpha how far
 * each character advances. getLength adds up these advances, and draw uses it for alignment before
 * it sends one quad per character. Sizes are kept in units of the perspective given to load, and
 * until a load succeeds draw shows nothing.
 */
#include "dis_font.h"

#include "am.h"
#include "dis_display.h"
#include "dis_glinclude.h"
#include "dis_texture.h"

namespace kestrune
{
namespace display
{
namespace
{
const int kGridCells = 16;
const unsigned char kOpaqueAlpha = 200;
const unsigned char kSpace = 32;
}

Font::Font(DisplayGL* pDisplay)
    : mWidth(0), mHeight(0), mCharWidth(0), mCharHeight(0), mKerning{}, mAlign(ALIGN_LEFT),
      mUnitSizeX(1.0f), mUnitSizeY(1.0f), mLetterWidth(1.0f / kGridCells),
      mLetterHeight(1.0f / kGridCells), mDisplay(pDisplay), mTexture(nullptr)
{
    if (pDisplay == nullptr)
        throw Exception("Font::Font; No display to draw on");
}

Font::~Font()
{
    if (mTexture)
        mTexture->destroy();
}

void Font::load(const std::string& pFilename, bool /*pUseMipmaps*/, const mathbase::Vector2f& pPerspective)
{
    am::ArchiveManager* archive = mDisplay->getArchive();
    if (!archive)
        throw Exception("Cannot load font from '%s', no archive added to the display!", pFilename.c_str());
    am::Image image;
    try
    {
        image = archive->loadImage(pFilename, -1, true);
    }
    catch (const Exception& error)
    {
        throw Exception("Could not load font from '%s': %s", pFilename.c_str(), error.what());
    }
    if (image.isNull())
        throw Exception("Could not load font from '%s'!", pFilename.c_str());

    mWidth = uint32(image->getWidth());
    mHeight = uint32(image->getHeight());
    mCharWidth = int(mWidth) / kGridCells;
    mCharHeight = int(mHeight) / kGridCells;
    mLetterWidth = mLetterHeight = 1.0f / kGridCells;
    const WindowMode& window = mDisplay->getWindowMode();
    // Units per window pixel: a perspective of 640 across a 1280 pixel window gives 0.5. A later
    // change of window size is not followed until the next load.
    mUnitSizeX = pPerspective.x / float(window.width);
    mUnitSizeY = pPerspective.y / float(window.height);

    unsigned char* pixels = image->getWriteData();
    const size_t pixelCount = size_t(mWidth) * mHeight;
    for (size_t i = 0; i < pixelCount; ++i)
    {
        unsigned char* pixel = pixels + i * 4;
        // The third channel becomes the alpha, so it must be copied before the colour is set to
        // white.
        pixel[3] = pixel[2];
        pixel[0] = pixel[1] = pixel[2] = 255;
    }
    measureAdvances(pixels);

    // Made before the old texture is destroyed, so mTexture still points to the old one if this
    // throws.
    Texture* texture = mDisplay->createTexture(image, Texture::TextureDeclaration());
    // A reload replaces the glyphs; the previous texture is not needed any more.
    if (mTexture)
        mTexture->destroy();
    mTexture = texture;
}

void Font::measureAdvances(const unsigned char* pixels)
{
    for (int cell = 0; cell < kGridCells * kGridCells; ++cell)
    {
        // Cell 65 with 16-pixel cells lies in column 1 of row 4, so left is 16 and top is 64.
        const int left = (cell % kGridCells) * mCharWidth;
        const int top = (cell / kGridCells) * mCharHeight;
        float lastOpaqueColumn = 0.0f;
        bool found = false;
        // The scan runs from the right edge inwards, and the first pixel above the alpha limit
        // marks the glyph's end; a blank cell keeps 0.
        for (int column = mCharWidth - 1; column >= 0 && !found; --column)
            for (int row = 0; row < mCharHeight && !found; ++row)
            {
                const size_t index = (size_t(top + row) * mWidth + size_t(left + column)) * 4;
                if (pixels[index + 3] > kOpaqueAlpha)
                {
                    lastOpaqueColumn = float(column);
                    found = true;
                }
            }
        if (cell == kSpace)
            lastOpaqueColumn = 0.3f * float(mCharWidth);
        // Two pixels are added after the last opaque column: column 9 at 0.5 units a pixel gives
        // (9 + 2) * 0.5 = 5.5. A blank cell still advances by 2 pixels.
        mKerning[cell] = (lastOpaqueColumn + 2.0f) * mUnitSizeX;
    }
}

float Font::getLength(const std::string& pText, float pZoom) const
{
    float length = 0.0f;
    // A char may be signed; the cast keeps bytes above 127 from becoming negative indices.
    for (const char c : pText)
        length += mKerning[static_cast<unsigned char>(c)] * pZoom;
    return length;
}

void Font::draw(const std::string& pOutput, const mathbase::Vector2f& pZoom,
                const mathbase::Vector4f& pColor)
{
    if (!mTexture || pOutput.empty())
        return;
    // Bound outside the attribute push: popping would silently move the active unit and the
    // binding away from what the display has recorded.
    mDisplay->setTexture(mTexture, 0);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);

    float x = 0.0f;
    if (mAlign == ALIGN_RIGHT)
        x = -getLength(pOutput, pZoom.x);
    else if (mAlign == ALIGN_CENTER)
        x = -0.5f * getLength(pOutput, pZoom.x);
    const float height = float(mCharHeight) * mUnitSizeY * pZoom.y;
    const float width = float(mCharWidth) * mUnitSizeX * pZoom.x;
    const float y0 = float(int(-0.5f * height));
    const float y1 = float(int(-0.5f * height + height));

    glBegin(GL_QUADS);
    for (const char character : pOutput)
    {
        const unsigned char c = static_cast<unsigned char>(character);
        const float u0 = float(c % kGridCells) / kGridCells;
        // Integer division picks the row: 'A' is 65, so u0 is 1/16 and t0 is 4/16.
        const float t0 = float(c / kGridCells) / kGridCells;
        const float u1 = u0 + mLetterWidth;
        const float t1 = t0 + mLetterHeight;
        // Only the corners are cut to whole units; x itself keeps its fraction, so the rounding
        // does not add up along the line.
        const float x0 = float(int(x));
        const float x1 = float(int(x + width));
        glColor4fv(pColor);
        glTexCoord2f(u0, t1);
        glVertex3f(x0, y0, 0.0f);
        glTexCoord2f(u1, t1);
        glVertex3f(x1, y0, 0.0f);
        glTexCoord2f(u1, t0);
        glVertex3f(x1, y1, 0.0f);
        glTexCoord2f(u0, t0);
        glVertex3f(x0, y1, 0.0f);
        x += mKerning[c] * pZoom.x;
    }
    glEnd();
    glPopAttrib();
    mDisplay->setTexture(nullptr, 0);
    GL_REPORT_ERROR(__FILE__, __LINE__, "Font::draw");
}

void Font::setAlignment(int align)
{
    mAlign = align;
}

int Font::getAlignment() const
{
    return mAlign;
}

void Font::setSizeOfSpace(float width)
{
    // Taken in the same units as the measured advances, not in pixels, and overwritten by the next
    // load.
    mKerning[kSpace] = width;
}

float Font::getHeight() const
{
    return float(mCharHeight) * mUnitSizeY;
}

int Font::getCharWidth() const
{
    return mCharWidth;
}

int Font::getCharHeight() const
{
    return mCharHeight;
}

const Texture* Font::getTexture() const
{
    return mTexture;
}
}
}
