#ifndef LIGHTSPEED_H
#define LIGHTSPEED_H

#include "colorvertices.h"
#include "corv_plugin_spline.h"
#include "corv_plugin_trigger.h"
#include "dis_obsolete.h"
#include "mb_matrix4x4col.h"
#include "mb_random.h"
#include "mb_vector3.h"
#include "star.h"
#include "volumetriceffect.h"

#include <array>
#include <vector>

namespace kestrune
{
namespace display
{
class Texture;
}
}

// The light-speed tunnel: a thousand light streaks rushing past a camera at the origin, a row
// of 35 glowing slabs along the viewing axis that a camera flying forward passes through, each
// labelled with one strip of the greetings image, and the greetings title over the frame. It
// adds everything onto the shared target.
class Lightspeed : public VolumetricEffect
{
public:
    // Streaks and slabs; mSize is unused.
    using Star = ::Star;

    static constexpr int kStreakCount = 1000;
    static constexpr int kSlabCount = 35;
    static constexpr float kIntensity = 1.4f;

    Lightspeed();

    using kestrune::corvastelle::Effect::draw;
    // Also refuses a driver without blend equations, which the slabs need.
    void setup() override;
    void draw(float pTimer, float pDelta, float pPercent) override;

    // Where the streak at pPos stands in the tunnel, spread out from the axis by pSpread and
    // turned by the tracks' angles.
    static kestrune::mathbase::MatrixGL streakPlacement(const kestrune::mathbase::Vector3f& pPos, float pRotX,
                                                        float pRotY, float pSpread);

    // Empty until setup.
    std::vector<Star> mStar;
    std::vector<Star> mCube;
    kestrune::display::Texture* mTexture;
    kestrune::display::Texture* mGreetings;
    kestrune::corvastelle::Spline mSplineGreetings;
    // Shown in the editor and kept in the script; the picture does not follow it.
    kestrune::corvastelle::Trigger mTriggerExplode;
    kestrune::mathbase::Random mRandom;
    kestrune::display::DisplayObsolete ds;
    kestrune::corvastelle::Spline mNotFastEnough;
    kestrune::corvastelle::Spline mSplineRotX;
    kestrune::corvastelle::Spline mSplineRotY;
    kestrune::corvastelle::Spline mExplode;

private:
    // The frame's streak ribbons, placed in the tunnel.
    std::vector<ColorVertex> mStreakCorners;

    void drawStreaks(float pTimer, float pDelta);
    // Streams the streaks towards the camera, each passing it re-entering at the far end as often
    // as it takes to be in front again; a paused, backward or overlong step leaves them.
    void moveStreaks(float pDelta);
    void drawSlabs(float pTimer);
    void drawOverlay(float pTimer);
};

// A streak in its own frame: a ribbon 0.2 wide and 3 long along z, as a quad.
extern const std::array<kestrune::mathbase::Vector3f, 4> kStreakRibbon;
// The brightness factor of a streak at depth z: nearer is brighter. Finite at z = 0, so a
// streak on the camera plane saturates rather than turning the colour into inf or NaN.
float streakNearness(float pDepth);
// The glow factor of a slab at this distance from the camera: 25 / d², 0 beyond 20 units, and
// no more than 10 (its value at 1.58 units) nearer, so it stays finite through the slab's centre.
float slabBrightness(float pDistance);

#endif
