#ifndef DIS_FONT_H
#define DIS_FONT_H

#include "kst_system.h"
#include "mb_vector2.h"
#include "mb_vector4.h"

#include <string>

namespace kestrune
{
namespace display
{
class DisplayGL;
class Texture;

// Single-byte text from one image of 16 x 16 glyph cells (byte c in column c % 16, row c / 16),
// with advances measured from the image. Coverage is read from the red channel, so the text
// takes the colour it is drawn with.
class Font
{
public:
    enum Align
    {
        ALIGN_LEFT = 0,
        ALIGN_RIGHT = 1,
        ALIGN_CENTER = 2
    };

    explicit Font(DisplayGL* pDisplay);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // pPerspective is the size in drawing units that the whole window spans. The texture is
    // always mipmapped; pUseMipmaps is kept for the callers.
    void load(const std::string& pFilename, bool pUseMipmaps, const mathbase::Vector2f& pPerspective);
    float getLength(const std::string& pText, float pZoom) const;
    // Draws at the origin of the current modelview, glyphs centred vertically on it.
    void draw(const std::string& pOutput, const mathbase::Vector2f& pZoom,
              const mathbase::Vector4f& pColor);

    void setAlignment(int align);
    int getAlignment() const;
    void setSizeOfSpace(float width);
    // The glyph cell height in drawing units.
    float getHeight() const;
    int getCharWidth() const;
    int getCharHeight() const;
    const Texture* getTexture() const;

private:
    void measureAdvances(const unsigned char* pixels);

    uint32 mWidth;
    uint32 mHeight;
    int mCharWidth;
    int mCharHeight;
    float mKerning[256];
    int mAlign;
    float mUnitSizeX;
    float mUnitSizeY;
    float mLetterWidth;
    float mLetterHeight;
    DisplayGL* mDisplay;
    Texture* mTexture;
};
}
}

#endif
