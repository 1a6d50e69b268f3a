#ifndef VOLUMETRIC_H
#define VOLUMETRIC_H

#include "corv_plugin_color.h"
#include "corv_plugin_spline.h"
#include "dis_obsolete.h"
#include "mb_vector3.h"
#include "star.h"
#include "volumetriceffect.h"

#include <vector>

namespace kestrune
{
namespace display
{
class Shader;
class Texture;
}
}

// The city flight: the shared camera flies along the path tracks over a glowing road through
// 600 houses, each building itself up as the camera nears it (a growing volumetric block, a
// textured block, then an outline drawing its edges), with four credits fading over the frame.
// The only writer of the shared camera.
class Volumetric : public VolumetricEffect
{
public:
    // A house: mColor is a grey drawing does not read, mPos the ground position (only x and z
    // are read), mSize (1, height factor, 1).
    using Star = ::Star;

    static constexpr int kHouseCount = 600;
    static constexpr int kRoadSegments = 400;
    static constexpr int kCreditCount = 4;
    static constexpr float kIntensity = 0.4f;
    // Over the last 0.45 % of the span the shared camera keeps its last position.
    static constexpr float kCameraEnd = 0.9955f;

    Volumetric();

    using kestrune::corvastelle::Effect::draw;
    // Refuses a driver without blend equations; then places the houses along the path tracks
    // as loaded, so the scripts must be read first.
    void setup() override;
    void draw(float pTimer, float pDelta, float pPercent) override;

    // 0 up to a, 1 past b, linear between.
    static float getSlice(float t, float a, float b);
    // One house at build-up state pBuildUp, its transform loaded: all three stages, each
    // clamped to its band.
    void draw(float pBuildUp);
    void drawVol(float f);
    void drawMain(float f);
    void drawOutline(float f);
    // The road; solid draws the wire outlines after the volumetric passes.
    void drawScene(float pTimer, bool solid);
    void drawCredits(float pTimer);

    // World position of path time s.
    kestrune::mathbase::Vector3f pathAt(float s) const;

    // Empty until setup.
    std::vector<Star> mHouse;
    kestrune::corvastelle::Color mColorRoad;
    kestrune::corvastelle::Color mColorHouse;
    kestrune::corvastelle::Spline mX;
    kestrune::corvastelle::Spline mY;
    kestrune::corvastelle::Spline mZ;
    kestrune::display::DisplayObsolete ds;
    kestrune::display::Shader* mTexShader;
    kestrune::display::Texture* mIce;
    kestrune::display::Texture* mCredits[kCreditCount];
    kestrune::corvastelle::Spline mCreditsSpline[kCreditCount];
    // The time of the current draw, for the textured blocks.
    float mTime;

private:
    void placeHouses();
    void moveCamera(float pTimer);
    void drawGrid();
    void drawHouses(float pTimer);
};

#endif
