/*
 * Draws a cube of pulsing cells into the shared scene target, then two logo planes and an
 * invitation picture over it. Each frame draw() updates the beat and the phase mCurrent, places
 * the camera, advances the cells' energies and lays the visible cells into mField, which is then
 * drawn. mPlasma, mCurrent and mBeatTime carry over between frames, so the picture depends on the
 * frames before it and not only on the timer. The steps after placeField() use the camera it sets,
 * and the invitation is drawn with the shader, blending and texturing that drawLogos() left on.
 */
#include "plasma.h"

#include "dis_display.h"
#include "dis_glinclude.h"
#include "mb_euler.h"
#include "mb_quat.h"
#include "overlayquad.h"

#include <cmath>

using kestrune::display::DisplayObsolete;
using kestrune::mathbase::MatrixGL;
using kestrune::mathbase::Quatf;
using kestrune::mathbase::Vector3f;

namespace
{
const float kHalfPi = 1.5707963f;
const float kCameraDistance = 40.0f;
const float kDrawnEnergy = 0.01f;
const float kWiredEnergy = 0.7f;

// The excitation's waves along each axis.
float waveX(float pX, float pPhase)
{
    return std::sin(0.15f * pX + 2.0f * pPhase) * std::cos(0.3f * pPhase + 0.2f * pX + 1.0f);
}

float waveY(float pY, float pPhase)
{
    return std::sin(0.12f * pY + 1.0f + 3.0f * pPhase) * std::cos(0.2f * pPhase + 0.3f * pY + 3.0f);
}

float waveZ(float pZ, float pPhase)
{
    return std::sin(0.11f * pZ + 2.0f + 4.0f * pPhase) * std::cos(0.4f * pZ + 5.0f + 0.1f * pPhase);
}

// The cells' place in the field before the energy moves them, and the swell it moves them by.
struct CellPlaces
{
    std::array<Vector3f, Plasma::kCells> place;
    std::array<float, Plasma::kCells> swell;
};

// Built once, on the first call, and shared from then on: places and swells depend only on the
// cell's index. The swell is 0 at the cube's centre and peaks at 1 about 7.85 units from it.
const CellPlaces& cellPlaces()
{
    static const CellPlaces places = [] {
        CellPlaces laid{};
        for (int x = 0; x < Plasma::kSide; ++x)
            for (int y = 0; y < Plasma::kSide; ++y)
                for (int z = 0; z < Plasma::kSide; ++z)
                {
                    const int cell = Plasma::cellIndex(x, y, z);
                    laid.place[cell] = Vector3f(x - 12.5f, y - 12.5f, z - 12.5f);
                    laid.swell[cell] = std::sin(laid.place[cell].length() / 5.0f);
                }
        return laid;
    }();
    return places;
}
}

Plasma::Plasma()
{
    addPlugin("invite", mSplineInvite);
    addPlugin("color", mColor);
    addPlugin("stop", mStop);
    addPlugin("drop", mDrop);
    addPlugin("camera", mCamera);
    addPlugin("logo1", mLogo1);
    addPlugin("logo2", mLogo2);
    addPlugin("beat trigger", mBeatTrigger);
    addPlugin("beat spline", mBeatSpline);
    addPlugin("hammertime", mHammertime);
}

void Plasma::setup()
{
    mLogoTexture[0] = mDisplay->createTexture("plasma/intro.png", false);
    mLogoTexture[1] = mDisplay->createTexture("plasma/intro2.png", false);
    mInvite = mDisplay->createTexture("plasma/invites.png", false);
    mShader = mDisplay->createShader(nullptr);
    mShader->attach("plasma/plasma.vert", "plasma/plasma.frag");
}

// Evaluates the waves once per index along each axis, 3 * kSide times in all, so that
// advanceField() need not compute sines and cosines for each cell.
Plasma::Excitation::Excitation(float pPhase)
{
    for (int i = 0; i < kSide; ++i)
    {
        const float along = static_cast<float>(i);
        mAlongX[i] = waveX(along, pPhase);
        mAlongY[i] = waveY(along, pPhase);
        mAlongZ[i] = waveZ(along, pPhase);
    }
}

// Lets each cell's energy fade and sets it afresh where the wave is above 0.1. With a stop of 1 a
// cell left alone loses 0.3 per second, so 0.6 is gone after two seconds. The new energy replaces
// the old one instead of adding to it: a wave of 0.5 with a hammer of 1 gives 0.5 whatever was
// there before.
void Plasma::advanceField(float pPhase, float pStop, float pDelta, float pHammer)
{
    const Excitation waves(pPhase);
    for (int x = 0; x < kSide; ++x)
        for (int y = 0; y < kSide; ++y)
            for (int z = 0; z < kSide; ++z)
            {
                float& energy = mPlasma[cellIndex(x, y, z)];
                // A step backwards in time would otherwise raise the energy.
                if (pDelta > 0.0f)
                    energy -= 0.3f * pStop * pDelta;
                const float wave = waves.at(x, y, z);
                if (wave > 0.1f)
                    energy = wave * pHammer;
                if (energy < 0.0f)
                    energy = 0.0f;
            }
}

void Plasma::followBeat(float pTimer)
{
    // After a seek back before the last beat, the envelope would be read at a negative time and
    // hold the field pulsed until the next beat.
    if (pTimer < mBeatTime)
        mBeatTime = kNoBeat;
    if (mBeatTrigger.get(pTimer) != 0)
        mBeatTime = pTimer;
}

// With an effect 30 seconds long and a beat 2 seconds ago the argument is 60, which get() divides
// by 30 to read the curve at 2.
float Plasma::beatLevel(float pTimer)
{
    // get() divides by the effect's length: this reads the curve at the seconds since the beat.
    return 0.1f * mBeatSpline.get((mEnd - mStart) * (pTimer - mBeatTime));
}

void Plasma::draw(float pTimer, float pDelta, float)
{
    // The beat time has to be up to date before beatLevel() measures from it.
    followBeat(pTimer);
    const float beat = beatLevel(pTimer);
    const float stop = mStop.get(pTimer);
    // The phase gathers scaled time, so a stop of 0 holds the waves and the cube's turning still,
    // and stops the fading in advanceField() too.
    mCurrent += stop * pDelta;

    // Culling off matters here: the additive boxes show their back faces as well.
    beginPlainState();
    mDisplay->setFBO(mCommon->mVaddr[0]);
    mField.viewFrom(placeField(pTimer));

    glBlendFunc(GL_ONE, GL_ONE);
    glLineWidth(1.0f);
    const float hammer = mHammertime.get(pTimer);
    advanceField(mCurrent, stop, pDelta, hammer);
    glEnable(GL_BLEND);
    layField(beat, mColor.get(pTimer), mField);
    mField.draw(*mDisplay);
    drawLogos(pTimer);
    drawInvitation(pTimer);

    mDisplay->setTexture(nullptr, 0);
    mDisplay->setShader(nullptr);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}

// Sets the camera and the cube's rotation, and returns the eye in the cube's own coordinates by
// applying the inverse rotation. The transform it leaves current is the one mField is drawn under.
Vector3f Plasma::placeField(float pTimer)
{
    setSceneProjection(10000.0f);
    const float swing = std::sin(kHalfPi * mCamera.get(pTimer));
    // The camera stays on a circle of radius 40 around the y axis. A track value of 0 gives the
    // angle pi / 2 and the eye (40, 0, 0); 1 gives pi and (0, 0, -40); -1 gives 0 and (0, 0, 40).
    // The sine flattens at both ends, which eases the swing.
    const float angle = kHalfPi * swing + kHalfPi;
    const Vector3f eye(kCameraDistance * std::sin(angle), 0.0f, kCameraDistance * std::cos(angle));
    ds.setCamera(eye, Vector3f(0.0f, 10.0f * mDrop.get(pTimer), 0.0f), 0.0f);
    const float m = mCurrent;
    const Quatf turn(kestrune::mathbase::Euler(Vector3f(0.5f * m, std::sin(0.6f * m), 0.7f * m),
                                               kestrune::mathbase::RotationOrder::XYZ));
    const Vector3f origin(0.0f, 0.0f, 0.0f);
    const Vector3f unit(1.0f, 1.0f, 1.0f);
    MatrixGL rotation;
    rotation.buildPRS(origin, turn, unit);
    ds.setTransform(rotation);
    MatrixGL toField;
    toField.buildPRSinverse(origin, turn, unit);
    return toField * eye;
}

void Plasma::layField(float pBeat, const Vector3f& pColor, BoxSink& pSink) const
{
    const float grow = pBeat + 1.01f;
    const Vector3f wireColor(0.02f, 0.02f, 0.02f);
    const CellPlaces& cells = cellPlaces();
    for (int cell = 0; cell < kCells; ++cell)
    {
        const float energy = mPlasma[cell];
        // Also skips a NaN energy, for which the comparison is false.
        if (!(energy > kDrawnEnergy))
            continue;
        // With an energy of 0.5, a swell of 1 and no beat, the cell moves out to 0.5 + 1 = 1.5
        // times 1.01, so 1.515 times its resting place.
        const Vector3f pos = cells.place[cell] * ((energy * cells.swell[cell] + 1.0f) * grow);
        const float shade = std::sin(pos.length() / 2.5f) + 0.5f;
        // The beat tints the field blue.
        pSink.box(pos, Vector3f(energy, energy, energy),
                  Vector3f(0.05f * shade * pColor.r + 0.02f * pBeat, 0.05f * shade * pColor.g + 0.02f * pBeat,
                           0.05f * shade * pColor.b + 0.2f * pBeat));
        if (energy > kWiredEnergy)
        {
            const float wire = 1.4f * energy;
            pSink.wire(pos, Vector3f(wire, wire, wire), wireColor);
        }
    }
}

void Plasma::drawLogos(float pTimer)
{
    glBlendFunc(GL_ONE, GL_ONE);
    mDisplay->setShader(mShader);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    for (int i = 0; i < 2; ++i)
    {
        // The far logo is mirrored in x, so that it reads right from its side.
        const float side = 1.0f - 2.0f * static_cast<float>(i);
        MatrixGL place;
        // The quad is 40 wide and 20 high. The negative y scale turns the quad's top edge, given
        // as -1 below, up to y = 10.
        place.buildPRS(Vector3f(0.0f, 0.0f, 22.0f * side), Quatf(), Vector3f(20.0f * side, -10.0f, 1.0f));
        ds.setTransform(place);
        mDisplay->setTexture(mLogoTexture[i], 0);
        const float grey = (i == 0 ? mLogo1 : mLogo2).get(pTimer);
        glColor3f(grey, grey, grey);
        drawOverlayQuad(-1.0f, -1.0f, 1.0f, 1.0f);
    }
}

void Plasma::drawInvitation(float pTimer)
{
    mDisplay->setTexture(mInvite, 0);
    DisplayObsolete::setProject();
    ds.setCamera();
    ds.setTransform();
    const kestrune::display::Texture::TextureDeclaration& image = mInvite->getDeclaration();
    const kestrune::display::WindowMode& mode = mDisplay->getWindowMode();
    // One texel per window pixel, centred.
    const float sx = static_cast<float>(image.width) / static_cast<float>(mode.width);
    const float sy = static_cast<float>(image.height) / static_cast<float>(mode.height);
    const float grey = mSplineInvite.get(pTimer);
    glColor3f(grey, grey, grey);
    drawOverlayQuad(-sx, sy, sx, -sy);
}
