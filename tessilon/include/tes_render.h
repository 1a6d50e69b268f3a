#ifndef TES_RENDER_H
#define TES_RENDER_H

#include <string>

#include "mb_box2.h"
#include "mb_vector2.h"
#include "mb_vector4.h"

namespace kestrune
{
namespace display
{
class DisplayGL;
class Font;
}

namespace tessilon
{
// The second colour of a one-colour request to Render::setColor.
inline const mathbase::Vector4f flatColor(0.0f, 0.0f, 0.0f, -1.0f);

// A GL scissor rectangle in window pixels, origin at the bottom left.
struct ScissorBox
{
    int x;
    int y;
    int width;
    int height;
};

// Immediate-mode drawing for controls in window pixels, y down. Without a display (before a
// workspace was loaded) it draws nothing and measures every text as 0 pixels wide.
class Render
{
public:
    Render();
    Render(const Render&) = delete;
    Render& operator=(const Render&) = delete;
    virtual ~Render();

    // Replaces (and releases) any font loaded before.
    void setup(display::DisplayGL* pDisplay, const std::string& pFontName);
    bool hasDisplay() const { return mDisplay != nullptr; }
    void setupDraw(mathbase::Vector2f pWindowSize, mathbase::Vector2f pPan, float pZoom);
    // A second colour with negative alpha asks for the flat colour pColor.
    void setColor(const mathbase::Vector4f& pColor, const mathbase::Vector4f& pColor2);
    // pDir 1 runs the gradient left to right, any other value top to bottom.
    void drawBox(const mathbase::Area& pArea, int pDir);
    void drawBorder(const mathbase::Area& pArea);
    void drawLine(const mathbase::Vector2f& pFrom, const mathbase::Vector2f& pTo);
    // pVertices -1 chooses about one segment per pixel of perimeter; pRotation is in turns.
    void drawCircle(const mathbase::Area& pArea, int pVertices, float pRotation);
    // A rectangle whose max.y is -1 switches clipping off.
    void setClipArea(const mathbase::Area& pClipArea);
    void drawText(const std::string& pText, const mathbase::Vector2f& pPos);
    float getTextLength(const std::string& pText);
    // The font's glyph cell height in pixels; 0 without a font.
    float getCharHeight() const;
    void setAlign(int pAlign);
    float getTime();

    const mathbase::Vector4f& getColor() const { return mColor; }
    const mathbase::Vector4f& getColor2() const { return mColor2; }

    static ScissorBox scissorBox(const mathbase::Area& pClipArea, const mathbase::Vector2f& pWindowSize,
                                 const mathbase::Vector2f& pPan);
    static int circleSegments(const mathbase::Area& pArea, int pVertices);

private:
    display::DisplayGL* mDisplay;
    mathbase::Vector2f mWindowSize;
    mathbase::Vector2f mPan;
    mathbase::Vector4f mColor;
    mathbase::Vector4f mColor2;
    display::Font* mFont;
};
}
}

#endif
