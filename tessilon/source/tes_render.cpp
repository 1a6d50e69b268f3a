/*
 * Wraps immediate mode OpenGL and one font for drawing flat shapes and text in window coordinates.
 * setup() provides the display and font, setupDraw() prepares the GL state and stores the window
 * size and pan that setClipArea() needs, and the draw calls follow. setColor() keeps a pair of
 * colours that later calls read, so it has to come before the shape it is meant for. Without a
 * font, text calls draw nothing and measurements are zero.
 */
#include "tes_render.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "dis_display.h"
#include "dis_font.h"
#include "dis_glinclude.h"

namespace kestrune
{
namespace tessilon
{
using mathbase::Area;
using mathbase::Vector2f;
using mathbase::Vector4f;

namespace
{
const float pi = 3.14159265358979f;

void vertex(float pX, float pY)
{
    glVertex2f(pX, pY);
}

Vector2f windowSize(display::DisplayGL* pDisplay)
{
    const display::WindowMode& mode = pDisplay->getWindowMode();
    return Vector2f(float(mode.width), float(mode.height));
}
}

Render::Render() : mDisplay(nullptr), mFont(nullptr)
{
}

// The font is owned here; the display is only borrowed.
Render::~Render()
{
    delete mFont;
}

void Render::setup(display::DisplayGL* pDisplay, const std::string& pFontName)
{
    delete mFont;
    // Cleared before the new font is loaded, so that a load that throws leaves no pointer to the
    // deleted font.
    mFont = nullptr;
    mDisplay = pDisplay;
    if (mDisplay == nullptr)
    {
        return;
    }
    display::Font* font = new display::Font(mDisplay);
    try
    {
        font->load(pFontName, false, windowSize(mDisplay));
    }
    catch (...)
    {
        // mFont has not been set yet, so the destructor would not free this font.
        delete font;
        throw;
    }
    font->setSizeOfSpace(3.0f);
    font->setAlignment(display::Font::ALIGN_CENTER);
    mFont = font;
}

void Render::setupDraw(Vector2f pWindowSize, Vector2f pPan, float)
{
    mWindowSize = pWindowSize;
    mPan = pPan;
    assert(mDisplay);
    // Comes first, since the states below would otherwise be reset again.
    mDisplay->resetStates();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    const int width = int(pWindowSize.x);
    const int height = int(pWindowSize.y);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom is the height and top is 0, which puts the origin in the upper left corner with y
    // growing downwards.
    gluOrtho2D(0, width, height, 0);
    glViewport(0, 0, width, height);
    glScissor(0, 0, width, height);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// A negative alpha in pColor2 is a marker for a single colour, not a colour itself: 0, 0, 0, -1
// makes mColor2 a copy of pColor.
void Render::setColor(const Vector4f& pColor, const Vector4f& pColor2)
{
    mColor2 = pColor2.w < 0.0f ? pColor : pColor2;
    mColor = pColor;
    glColor4f(mColor.x, mColor.y, mColor.z, mColor.w);
}

// With pDir 1 the colours run from left to right: both left corners take mColor and both right
// ones mColor2. With other values they run from top to bottom.
void Render::drawBox(const Area& pArea, int pDir)
{
    const Vector4f& topRight = pDir == 1 ? mColor2 : mColor;
    glBegin(GL_POLYGON);
    glColor4f(mColor.x, mColor.y, mColor.z, mColor.w);
    vertex(pArea.mMin.x, pArea.mMin.y);
    glColor4f(topRight.x, topRight.y, topRight.z, topRight.w);
    vertex(pArea.mMax.x, pArea.mMin.y);
    glColor4f(mColor2.x, mColor2.y, mColor2.z, mColor2.w);
    vertex(pArea.mMax.x, pArea.mMax.y);
    const Vector4f& bottomLeft = pDir == 1 ? mColor : mColor2;
    glColor4f(bottomLeft.x, bottomLeft.y, bottomLeft.z, bottomLeft.w);
    vertex(pArea.mMin.x, pArea.mMax.y);
    glEnd();
}

void Render::drawBorder(const Area& pArea)
{
    glLineWidth(1.0f);
    glBegin(GL_LINE_LOOP);
    glColor4f(mColor.x, mColor.y, mColor.z, mColor.w);
    // The half pixel inset puts the lines on pixel centres just inside the area.
    vertex(pArea.mMin.x + 0.5f, pArea.mMin.y + 0.5f);
    vertex(pArea.mMax.x - 0.5f, pArea.mMin.y + 0.5f);
    glColor4f(mColor2.x, mColor2.y, mColor2.z, mColor2.w);
    vertex(pArea.mMax.x - 0.5f, pArea.mMax.y - 0.5f);
    vertex(pArea.mMin.x + 0.5f, pArea.mMax.y - 0.5f);
    glEnd();
}

void Render::drawLine(const Vector2f& pFrom, const Vector2f& pTo)
{
    glBegin(GL_LINES);
    glColor4f(mColor.x, mColor.y, mColor.z, mColor.w);
    vertex(pFrom.x, pFrom.y);
    glColor4f(mColor2.x, mColor2.y, mColor2.z, mColor2.w);
    vertex(pTo.x, pTo.y);
    glEnd();
}

// A count of -1 means about one segment per pixel of circumference: a 20 by 20 area gives 40 * pi
// / 2 = 62.8, so 62. Explicit counts are not capped, but no result is below 3, the fewest that
// enclose an area.
int Render::circleSegments(const Area& pArea, int pVertices)
{
    // An area of absurd or undefined size (a curve key at 1e38) must not turn into an
    // unrepresentable segment count.
    const float maxSegments = 4096.0f;
    int segments = pVertices;
    if (segments == -1)
    {
        const float width = pArea.mMax.x - pArea.mMin.x;
        const float height = pArea.mMax.y - pArea.mMin.y;
        const float perimeterSegments = (height + width) * pi * 0.5f;
        if (!std::isfinite(perimeterSegments))
            return 3;
        segments = int(std::min(perimeterSegments, maxSegments));
    }
    return segments < 3 ? 3 : segments;
}

// pRotation is a fraction of a full turn, so 0.25 turns the shape by 90 degrees. Only mColor is
// used.
void Render::drawCircle(const Area& pArea, int pVertices, float pRotation)
{
    const int segments = circleSegments(pArea, pVertices);
    const float width = pArea.mMax.x - pArea.mMin.x;
    const float height = pArea.mMax.y - pArea.mMin.y;
    const float centerX = (pArea.mMin.x + pArea.mMax.x) * 0.5f;
    const float centerY = (pArea.mMin.y + pArea.mMax.y) * 0.5f;
    glBegin(GL_TRIANGLE_FAN);
    glColor4f(mColor.x, mColor.y, mColor.z, mColor.w);
    vertex(centerX, centerY);
    for (int i = 0; i <= segments; ++i)
    {
        // The modulo brings the last step back to angle zero plus rotation, so the fan closes on
        // exactly its first rim point.
        const float angle = (float(i % segments) / float(segments) + pRotation) * 2.0f * pi;
        vertex(centerX + std::sin(angle) * width * 0.5f, centerY + std::cos(angle) * height * 0.5f);
    }
    glEnd();
}

ScissorBox Render::scissorBox(const Area& pClipArea, const Vector2f& pWindowSize, const Vector2f& pPan)
{
    ScissorBox box;
    box.x = int(pClipArea.mMin.x - pPan.x);
    // glScissor counts y from the bottom of the window, so the area's lower edge is flipped. In a
    // window 600 high without pan, a clip from y 100 to 200 gives y 400 and height 100. The flip
    // is also why the pan is added here but subtracted from x.
    box.y = int(pWindowSize.y - pClipArea.mMax.y + pPan.y);
    box.width = int(pClipArea.mMax.x - pClipArea.mMin.x);
    box.height = int(pClipArea.mMax.y - pClipArea.mMin.y);
    return box;
}

void Render::setClipArea(const Area& pClipArea)
{
    if (mDisplay == nullptr)
    {
        return;
    }
    // A lower edge of exactly -1 is the marker for no clipping.
    if (pClipArea.mMax.y == -1.0f)
    {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const ScissorBox box = scissorBox(pClipArea, mWindowSize, mPan);
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x, box.y, box.width, box.height);
}

void Render::drawText(const std::string& pText, const Vector2f& pPos)
{
    if (mFont == nullptr)
    {
        return;
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Rounded down so that text starts on a whole pixel.
    glTranslatef(std::floor(pPos.x), std::floor(pPos.y), 0.0f);
    mFont->draw(pText, Vector2f(1.0f, -1.0f), mColor);
    // The other shapes are given in window coordinates and would be shifted by a translation left
    // behind here.
    glLoadIdentity();
}

float Render::getTextLength(const std::string& pText)
{
    return mFont ? mFont->getLength(pText, 1.0f) : 0.0f;
}

float Render::getCharHeight() const
{
    return mFont ? float(mFont->getCharHeight()) : 0.0f;
}

void Render::setAlign(int pAlign)
{
    if (mFont)
    {
        mFont->setAlignment(pAlign);
    }
}

float Render::getTime()
{
    return mDisplay ? mDisplay->getTime() : 0.0f;
}
}
}
