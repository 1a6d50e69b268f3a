#ifndef POSTPROCESS_H
#define POSTPROCESS_H

#include "common.h"
#include "corv_plugin_spline.h"

#include <string>

namespace kestrune
{
namespace display
{
class Shader;
class Texture;
}
}

// Puts the shared full-size target on the window with a glow: minified into the first
// half-size target, blurred along x into the second and along y back into the first, then
// combined with the scene frame. The tracks "glow" and "glownoise" steer the combination,
// mapped from [-1, 1] to [0, 1].
class PostProcess : public CommonEffect
{
public:
    PostProcess();

    using kestrune::corvastelle::Effect::draw;
    void setup() override;
    void draw(float pTimer, float pDelta, float pPercent) override;

    // The screen-filling quad of every pass, texture row 0 at its top edge.
    static void drawQuad();
    // Where a track's [-1, 1] lands in the combine program's [0, 1].
    static float toUnit(float pTrackValue) { return (pTrackValue + 1.0f) * 0.5f; }

    kestrune::display::Shader* mGlowHor;
    kestrune::display::Shader* mGlowVer;
    kestrune::display::Shader* mCombineShader;
    kestrune::display::Shader* mMinifyShader;
    kestrune::corvastelle::Spline mGlow;
    kestrune::corvastelle::Spline mGlowNoise;
    // The filter of the reads that hit their source's texel centres (the glow passes and the
    // scene frame in the combination); nearest gives linear's picture with far less work.
    int mTexelCentreFilter;

private:
    // Binds pTexture on pUnit with pFilter for magnification and minification.
    void bindSource(kestrune::display::Texture* pTexture, int pUnit, int pFilter);
    void minify();
    void blur(kestrune::display::Shader* pShader, const char* pSizeUniform, float pSize, int pFrom,
              int pTo);
    void combine(float pTimer);
};

#endif
