#ifndef COMMON_H
#define COMMON_H

#include "corv_effect.h"
#include "mb_vector3.h"

namespace kestrune
{
namespace display
{
class FBO;
class Texture;
}
}

class Common;

// The base of the production's effects: an effect that reaches the shared render targets and
// camera through mCommon, which main sets after adding the effect.
class CommonEffect : public kestrune::corvastelle::Effect
{
public:
    CommonEffect();
    ~CommonEffect() override;

    void setCommon(Common* pCommon) { mCommon = pCommon; }
    // Loads the scenes' lens as the GL projection: 80 degrees high at the window's aspect, the
    // near plane at 0.1 and the far one at pFar.
    void setSceneProjection(float pFar) const;
    // Sets the GL state an effect's drawing starts from to the display's reset values, whatever
    // the effect drawn before left: no culling with counter-clockwise front faces, no depth test
    // with depth writes on, blending off with the alpha factors, no program, 2D texturing off
    // with no texture on unit 0 (the active unit). The bound render target stays.
    void beginPlainState() const;

    Common* mCommon;
};

// Draws nothing: owns the render targets the scene effects share (a window-sized one with depth
// that the scene draws into, two half-sized ones for the glow) and the shared camera. The
// targets belong to the display and keep the size the window had at setup.
class Common : public kestrune::corvastelle::Effect
{
public:
    Common();
    ~Common() override;

    using kestrune::corvastelle::Effect::draw;
    void setup() override;
    void draw(float pTimer, float pDelta, float pPercent) override;

    // The glow targets' side for a window side: half, rounded down, but never 0, which no
    // driver can build (a window one pixel high would end the run at its first frame).
    static int halfSize(int pWindowSize);

    kestrune::display::FBO* mVaddr[1];
    kestrune::display::Texture* mVaddr_Texture[1];
    kestrune::display::FBO* mVaddrHalf[2];
    kestrune::display::Texture* mVaddrHalf_Texture[2];

    // The shared camera, written by the city flight and read by the star field and the road.
    kestrune::mathbase::Vector3f from;
    kestrune::mathbase::Vector3f to;
    float roll;
};

#endif
