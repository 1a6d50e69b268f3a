/*
 * Flies a camera along a path read from three tracks, past houses placed beside that path, and
 * draws the scene, a grid, the houses and the credits. pathAt() serves both the camera and
 * placeHouses(), which keeps the houses next to the flight. moveCamera() stores the camera in
 * Common, where other effects can read it. draw() also keeps the timer in mTime for drawMain(), so
 * it must be set before the houses are drawn.
 */
#include "volumetric.h"

#include "dis_display.h"
#include "mb_random.h"

#include <cmath>
#include <ctime>

using kestrune::mathbase::Vector3f;

namespace
{
const float kHalfPi = 1.5707963f;
// Paired by index with kCreditFiles: entry i names the track that goes with picture i.
const char* const kCreditNames[Volumetric::kCreditCount] = {"code", "graphics", "music", "support"};
const char* const kCreditFiles[Volumetric::kCreditCount] = {"creds/code.png", "creds/graphics.png",
                                                           "creds/music.png", "creds/support.png"};
}

Volumetric::Volumetric()
    : VolumetricEffect(kIntensity), mTexShader(nullptr), mIce(nullptr), mCredits{nullptr, nullptr, nullptr, nullptr}, mTime(0.0f)
{
    addPlugin("color", mColorRoad);
    addPlugin("color_house_create", mColorHouse);
    addPlugin("path x", mX);
    addPlugin("path y", mY);
    addPlugin("path z", mZ);
    for (int i = 0; i < kCreditCount; ++i)
        addPlugin(kCreditNames[i], mCreditsSpline[i]);
}

void Volumetric::setup()
{
    setupVolumetricProgram();
    mTexShader = mDisplay->createShader(nullptr);
    mTexShader->attach("volumetric/tex.vert", "volumetric/tex.frag");
    for (int i = 0; i < kCreditCount; ++i)
        mCredits[i] = mDisplay->createTexture(kCreditFiles[i], false);
    placeHouses();
    mIce = mDisplay->createTexture("volumetric/threads.png", false);
}

// Spreads the houses evenly over the path's time.
void Volumetric::placeHouses()
{
    kestrune::mathbase::Random random(static_cast<kestrune::uint32>(clock()));
    mHouse.assign(kHouseCount, Star());
    for (int j = 0; j < kHouseCount; ++j)
    {
        Star& house = mHouse[j];
        const float along = static_cast<float>(j) / kHouseCount;
        const float sign = j % 2 == 0 ? 1.0f : -1.0f;
        const float grey = random.uniform(0.2f, 0.8f);
        house.mColor = Vector3f(grey, grey, grey);
        const Vector3f path = pathAt((mEnd - mStart) * along);
        // Alternately left and right of the path, at three distances.
        const float lane = (static_cast<float>(j % 3) * 1.7f + 1.0f) * sign * random.uniform(2.5f, 4.0f);
        house.mPos = Vector3f(path.x + lane, path.y, path.z);
        // Taller along the path.
        house.mSize = Vector3f(1.0f, std::sin(kHalfPi * along) * random.uniform(0.5f, 5.5f) + 0.5f, 1.0f);
    }
}

Vector3f Volumetric::pathAt(float s) const
{
    return Vector3f(20.0f * mX.get(s), 20.0f * mY.get(s), 100.0f * mZ.get(s));
}

// Maps t from the range a to b onto 0 to 1 and holds the ends: 0.35 between 0.2 and 0.5 gives 0.5.
// Equal a and b cannot divide by zero, since one of the two tests returns first.
float Volumetric::getSlice(float t, float a, float b)
{
    if (t <= a)
        return 0.0f;
    if (t > b)
        return 1.0f;
    return (t - a) / (b - a);
}

void Volumetric::draw(float pTimer, float, float pPercent)
{
    beginPlainState();
    // From kCameraEnd on, the camera in Common keeps its last position.
    if (pPercent < kCameraEnd)
        moveCamera(pTimer);
    mTime = pTimer;

    setupVolumetric();
    drawScene(pTimer, false);
    changeVolumetric();
    drawScene(pTimer, false);
    endVolumetric();
    drawScene(pTimer, true);

    drawGrid();
    drawHouses(pTimer);
    drawCredits(pTimer);
}

void Volumetric::moveCamera(float pTimer)
{
    // One second ahead along the path, rolled by its sideways change a little further on.
    mCommon->from = pathAt(pTimer) + Vector3f(0.0f, 0.4f, 0.0f);
    mCommon->to = pathAt(pTimer + 1.0f) + Vector3f(0.0f, 1.8f, 0.0f);
    mCommon->roll = -8.0f * (mX.get(pTimer + 1.0f) - mX.get(pTimer + 1.5f));
}
