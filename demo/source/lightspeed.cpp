/*
 * Draws a flight at high speed in three additive layers: streaks rushing past a fixed camera, a
 * row of glowing slabs that a second camera flies through, and a greetings picture laid flat over
 * the window. setup() loads the pictures and lays out streaks and slabs, so it has to run before
 * draw(). The streaks move by the frame's delta and keep their depths between frames, while the
 * slabs and the picture follow from the timer alone. The layers share GL state: drawOverlay()
 * relies on the texturing that drawSlabs() switched on, and switches it off at the end.
 */
#include "lightspeed.h"

#include "dis_display.h"
#include "dis_glinclude.h"
#include "mb_euler.h"
#include "mb_matrix4x4col.h"
#include "mb_quat.h"
#include "overlayquad.h"

#include <array>
#include <cmath>
#include <ctime>

using kestrune::display::DisplayObsolete;
using kestrune::mathbase::Eulerf;
using kestrune::mathbase::MatrixGL;
using kestrune::mathbase::Quatf;
using kestrune::mathbase::RotationOrder;
using kestrune::mathbase::Vector3f;

namespace
{
const float kPi = 3.14159265f;
const float kTwoPi = 6.2831853f;
const float kStreakSpeed = 34.0f;
const float kSlabReach = 20.0f;
// Below this depth a streak is as bright as at this depth: the colour saturates long before.
const float kNearestDepth = 1.0e-3f;
// Nearer than this a slab glows as at this distance, 25 / 2.5 = 10: every channel of its colours
// (0.1 of the glow at least) saturates there already, and a camera flying through a slab's
// centre gets a finite glow.
const float kNearestSlab = 1.5811388f;

MatrixGL placement(const Vector3f& pPos, const Vector3f& pAngles, RotationOrder pOrder, const Vector3f& pScale)
{
    MatrixGL transform;
    transform.buildPRS(pPos, Quatf(Eulerf(pAngles, pOrder)), pScale);
    return transform;
}
}

const std::array<Vector3f, 4> kStreakRibbon = {Vector3f(0.0f, -0.1f, 1.5f), Vector3f(0.0f, 0.1f, 1.5f),
                                               Vector3f(0.0f, 0.1f, -1.5f), Vector3f(0.0f, -0.1f, -1.5f)};

// The spread widens x and y alone, so opening the tunnel leaves a streak's depth, and with it its
// brightness, unchanged. The roll atan2(y, x) is the streak's own angle round the flight axis: one
// at x = 1, y = 1 is rolled by pi / 4.
MatrixGL Lightspeed::streakPlacement(const Vector3f& pPos, float pRotX, float pRotY, float pSpread)
{
    return placement(Vector3f(pSpread * pPos.x, pSpread * pPos.y, pPos.z),
                     Vector3f(pRotX, pRotY, std::atan2(pPos.y, pPos.x)), RotationOrder::ZXY,
                     Vector3f(1.0f, 1.0f, 1.0f));
}

// Gives 0.5 at depth 6 and 3 at depth 1. The floor also keeps a streak exactly at depth 0 from
// dividing by zero.
float streakNearness(float pDepth)
{
    if (std::fabs(pDepth) < kNearestDepth)
        return 3.0f / kNearestDepth;
    return 3.0f / pDepth;
}

// Falls with the square of the distance: 1 at distance 5, 0.0625 at 20, and exactly 0 beyond.
// drawSlabs() compares with that exact 0 to skip a slab.
float slabBrightness(float pDistance)
{
    if (pDistance > kSlabReach)
        return 0.0f;
    const float distance = std::fmax(pDistance, kNearestSlab);
    return 25.0f / (distance * distance);
}

Lightspeed::Lightspeed()
    : VolumetricEffect(kIntensity), mTexture(nullptr), mGreetings(nullptr), mRandom(static_cast<kestrune::uint32>(clock()))
{
    addPlugin("not fast enough", mNotFastEnough);
    addPlugin("greetings (to)", mSplineGreetings);
    addPlugin("explode", mExplode);
    addPlugin("rot x", mSplineRotX);
    addPlugin("rot y", mSplineRotY);
    addPlugin("triggerexplode", mTriggerExplode);
}

void Lightspeed::setup()
{
    setupVolumetricProgram();
    mTexture = mDisplay->createTexture("lightspeed/greets.png", false);
    mGreetings = mDisplay->createTexture("lightspeed/greetings.png", false);

    mStar.assign(kStreakCount, Star());
    for (Star& star : mStar)
    {
        star.mColor = Vector3f(1.0f, 1.0f, 1.0f);
        const float angle = mRandom.uniform(0.0f, kTwoPi);
        const float radius = mRandom.uniform(3.0f, 16.0f);
        const float depth = mRandom.uniform(0.0f, 20.0f);
        star.mPos = Vector3f(radius * std::sin(angle), radius * std::cos(angle), depth);
    }
    mCube.assign(kSlabCount, Star());
    for (int i = 0; i < kSlabCount; ++i)
    {
        mCube[i].mColor = Vector3f(1.0f, 0.5f, 0.2f);
        // The slab camera stands at z = 5 * t - 10, so slab 0 comes within the reach of 20 at t =
        // 7.7 and is passed at t = 11.7. Each later slab follows 0.95 seconds after the one before
        // it.
        mCube[i].mPos = Vector3f(0.0f, 0.0f, 48.5f + 4.75f * static_cast<float>(i));
    }
}

void Lightspeed::draw(float pTimer, float pDelta, float)
{
    beginPlainState();
    drawStreaks(pTimer, pDelta);
    drawSlabs(pTimer);
    drawOverlay(pTimer);
}

void Lightspeed::drawStreaks(float pTimer, float pDelta)
{
    setSceneProjection(10000.0f);
    ds.setCamera(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 10.0f), 0.0f);
    ds.setTransform(MatrixGL());

    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glDisable(GL_CULL_FACE);
    glPointSize(2.0f);

    const float brightness = (1.0f + mNotFastEnough.get(pTimer)) * 0.5f;
    const float rotX = mSplineRotX.get(pTimer);
    const float rotY = mSplineRotY.get(pTimer);
    // An explode value of 0 gives 3, which draws the radii of 3 to 16 at 9 to 48.
    const float spread = 2.0f * mExplode.get(pTimer) + 3.0f;
    // Each streak's ribbon is placed here, so that all of them go to GL in one call under the
    // camera alone.
    mStreakCorners.clear();
    for (const Star& star : mStar)
    {
        const MatrixGL place = streakPlacement(star.mPos, rotX, rotY, spread);
        const Vector3f color = star.mColor * (brightness * streakNearness(star.mPos.z));
        for (const Vector3f& corner : kStreakRibbon)
            mStreakCorners.emplace_back(place * corner, color);
    }
    drawColorVertices(*mDisplay, GL_QUADS, mStreakCorners);
    // Moved after drawing, so the first frame shows the depths that setup() laid out.
    moveStreaks(pDelta);
}

void Lightspeed::moveStreaks(float pDelta)
{
    // Written so that a NaN fails as well. A paused frame, a step backwards or a jump of a second
    // or more leaves the streaks where they are, which also bounds the wrapping loop below.
    if (!(pDelta > 0.0f && pDelta < 1.0f))
        return;
    for (Star& star : mStar)
    {
        star.mPos.z -= kStreakSpeed * pDelta;
        // One wrap for steps up to about half a second; a longer one can take two.
        while (star.mPos.z < 0.0f)
            star.mPos.z += mRandom.uniform(18.0f, 22.0f);
    }
}

void Lightspeed::drawSlabs(float pTimer)
{
    ds.setTransform(MatrixGL());
    const Vector3f eye(0.0f, 0.0f, 5.0f * pTimer - 10.0f);
    ds.setCamera(eye, Vector3f(0.0f, 0.0f, 5.0f * pTimer), 0.0f);
    glEnable(GL_TEXTURE_2D);
    mDisplay->setTexture(mTexture, 0);
    const float tumble = std::sin(pTimer);

    // Passes 0 and 1 draw plain boxes and the last one textured quads, with the volumetric calls
    // made in the order setup, change, end. A slab's placement depends only on the timer and its
    // index, so it is the same in all three passes.
    for (int pass = 0; pass < 3; ++pass)
    {
        if (pass == 0)
            setupVolumetric();
        else if (pass == 1)
            changeVolumetric();
        else
            endVolumetric();
        for (int i = 0; i < kSlabCount; ++i)
        {
            const Vector3f& pos = mCube[i].mPos;
            const float distance = (pos - eye).length();
            // At distances under 2 the sine is negative and the tumble is clamped to 0, so a slab
            // comes to rest before the camera passes through it. At distance 5.14 the sine peaks
            // and the tumble is 4 radians.
            const float w = std::fmax(0.0f, 4.0f * std::sin(distance * 0.5f - 1.0f));
            const float fi = static_cast<float>(i);
            ds.setTransform(placement(pos,
                                      Vector3f(kPi / 2.0f + w * std::sin(fi), w * std::cos(fi),
                                               kPi + w * tumble),
                                      RotationOrder::XYZ, Vector3f(1.0f, 0.1f, 0.1f)));
            const float f = slabBrightness(distance);
            if (f == 0.0f)
                continue;
            if (pass < 2)
            {
                glColor3f(0.6f * f, 0.2f * f, 0.1f * f);
                DisplayObsolete::drawBox(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));
                continue;
            }
            glBlendFunc(GL_ONE, GL_ONE);
            glEnable(GL_BLEND);
            glColor3f(0.1f * f, 0.1f * f, 0.1f * f);
            // Each slab carries one horizontal strip of the picture: slab 0 the first of
            // kSlabCount equal strips, slab 1 the next, so flying along the row shows it from top
            // to bottom.
            const float top = fi / kSlabCount;
            const float bottom = (fi + 1.0f) / kSlabCount;
            glBegin(GL_QUADS);
            glTexCoord2f(0.0f, top);
            glVertex3f(-1.0f, 1.0f, -1.0f);
            glTexCoord2f(1.0f, top);
            glVertex3f(1.0f, 1.0f, -1.0f);
            glTexCoord2f(1.0f, bottom);
            glVertex3f(1.0f, 1.0f, 1.0f);
            glTexCoord2f(0.0f, bottom);
            glVertex3f(-1.0f, 1.0f, 1.0f);
            glEnd();
        }
    }
}

void Lightspeed::drawOverlay(float pTimer)
{
    mDisplay->setTexture(mGreetings, 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    DisplayObsolete::setProject(MatrixGL());
    ds.setCamera(MatrixGL());
    ds.setTransform(MatrixGL());

    const kestrune::display::WindowMode& mode = mDisplay->getWindowMode();
    const kestrune::display::Texture::TextureDeclaration& image = mGreetings->getDeclaration();
    // One texel per window pixel: a picture 640 wide in a window 1280 wide gives 0.5 and covers
    // the middle half.
    const float sx = static_cast<float>(image.width) / static_cast<float>(mode.width);
    const float sy = static_cast<float>(image.height) / static_cast<float>(mode.height);
    const float g = mSplineGreetings.get(pTimer);
    glColor3f(g, g, g);
    drawOverlayQuad(-sx, sy, sx, -sy);

    mDisplay->setTexture(nullptr, 0);
    glDisable(GL_TEXTURE_2D);
}
