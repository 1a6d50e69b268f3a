// The houses of the city flight, each building itself up as the camera nears it.
#include "volumetric.h"

#include "dis_display.h"
#include "dis_glinclude.h"
#include "dis_shader.h"
#include "mb_matrix4x4col.h"
#include "mb_quat.h"

#include <algorithm>
#include <cmath>

using kestrune::display::DisplayObsolete;
using kestrune::mathbase::MatrixGL;
using kestrune::mathbase::Quatf;
using kestrune::mathbase::Vector3f;

namespace
{
const float kHalfPi = 1.5707963f;
// The bottom of every house, whatever its height and bob.
const float kGroundLevel = -19.9f;

void edge(const Vector3f& pFrom, const Vector3f& pTo)
{
    glVertex3f(pFrom.x, pFrom.y, pFrom.z);
    glVertex3f(pTo.x, pTo.y, pTo.z);
}
}

void Volumetric::drawHouses(float pTimer)
{
    // The same point as the eye in moveCamera(), but it goes on along the path after that camera
    // has stopped.
    const Vector3f camera = pathAt(pTimer) + Vector3f(0.0f, 0.4f, 0.0f);
    for (int h = 0; h < static_cast<int>(mHouse.size()); ++h)
    {
        const Star& house = mHouse[h];
        Vector3f pos = house.mPos;
        const float bob = (std::sin(0.2f * pTimer + (pos.z - camera.z)) + 2.0f) * 0.3f;
        const float halfHeight = house.mSize.y + bob + 0.7f;
        // Raising the centre by the half height keeps the bottom on the ground while the bob,
        // between 0.3 and 0.9, moves the roof alone.
        pos.y = kGroundLevel + halfHeight;
        const float distance = (pos - camera).length();
        // House 0 starts to build at distance 25 and reaches 1 at about 8.3; at 20 it stands at
        // 0.3. The sine of the index holds other houses back by up to 0.2, so that neighbours do
        // not rise in step.
        const float buildUp =
            std::min(1.0f, (1.5f - 0.06f * distance) - std::fabs(0.2f * std::sin(static_cast<float>(h))));
        if (buildUp < 0.0f)
            continue;
        MatrixGL transform;
        transform.buildPRS(pos, Quatf(), Vector3f(house.mSize.x, halfHeight, house.mSize.z));
        ds.setTransform(transform);
        draw(buildUp);
    }
}

// Splits the build-up into three stages, one after the other. At 0.15 the glow is complete, the
// textured body is halfway and the outline has not begun; from 0.5 on all three are complete. They
// share the transform that drawHouses() set.
void Volumetric::draw(float pBuildUp)
{
    drawVol(getSlice(pBuildUp, 0.0f, 0.1f));
    drawMain(getSlice(pBuildUp, 0.1f, 0.2f));
    drawOutline(getSlice(pBuildUp, 0.2f, 0.5f));
}

// The block grows in height with an eased s and is 1.15 times the body's size, so it surrounds the
// body. The same box has to be drawn on both sides of changeVolumetric().
void Volumetric::drawVol(float f)
{
    const float s = std::sin(kHalfPi * f);
    setupVolumetric();
    // The colour runs through the track as the house builds up.
    const Vector3f color = mColorHouse.get((mEnd - mStart) * f) * 0.3f;
    glColor3f(color.x, color.y, color.z);
    const Vector3f block(1.15f, 1.15f * s, 1.15f);
    DisplayObsolete::drawBox(Vector3f(0.0f, 0.0f, 0.0f), block);
    changeVolumetric();
    DisplayObsolete::drawBox(Vector3f(0.0f, 0.0f, 0.0f), block);
    endVolumetric();
}

// Fades the textured body in additively, up to a grey of 0.08. The shader and texture are released
// at the end because drawOutline() draws with plain colour.
void Volumetric::drawMain(float f)
{
    const float s = std::sin(kHalfPi * f);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    mDisplay->setTexture(mIce, 0);
    mDisplay->setShader(mTexShader);
    mTexShader->set(mTexShader->getUniformLocation("texture"), 0, 1);
    mTexShader->set(mTexShader->getUniformLocation("percent"), mTime, 1);
    glColor3f(0.08f * s, 0.08f * s, 0.08f * s);
    DisplayObsolete::drawBox(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));
    mDisplay->setTexture(nullptr, 0);
    mDisplay->setShader(nullptr);
    glDisable(GL_TEXTURE_2D);
}

void Volumetric::drawOutline(float f)
{
    glColor3f(0.18f, 0.09f, 0.0f);
    glLineWidth(3.0f);
    // Each edge grows from one of its corners: none at f = 0, all of it at f = 1.
    const float a = 2.0f * f - 1.0f;
    // The mirror of a, for edges that grow from the corner at 1: at f = 0.25, a is -0.5 and b is
    // 0.5, so each edge shows a quarter of its length.
    const float b = 1.0f - 2.0f * f;
    glBegin(GL_LINES);
    edge(Vector3f(-1, -1, -1), Vector3f(a, -1, -1));
    edge(Vector3f(1, -1, 1), Vector3f(b, -1, 1));
    edge(Vector3f(-1, -1, -1), Vector3f(-1, -1, a));
    edge(Vector3f(1, -1, 1), Vector3f(1, -1, b));
    edge(Vector3f(-1, 1, -1), Vector3f(a, 1, -1));
    edge(Vector3f(1, 1, 1), Vector3f(b, 1, 1));
    edge(Vector3f(-1, 1, -1), Vector3f(-1, 1, a));
    edge(Vector3f(1, 1, 1), Vector3f(1, 1, b));
    // The uprights alternate, two growing from the bottom and two from the top.
    edge(Vector3f(-1, -1, -1), Vector3f(-1, a, -1));
    edge(Vector3f(1, 1, -1), Vector3f(1, b, -1));
    edge(Vector3f(1, -1, 1), Vector3f(1, a, 1));
    edge(Vector3f(-1, 1, 1), Vector3f(-1, b, 1));
    glEnd();
}
