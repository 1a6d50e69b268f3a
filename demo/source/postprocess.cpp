/*
 * Turns the finished scene frame into the window's picture with an added glow. draw() runs four
 * passes in a fixed order: shrink the scene to half size, blur it horizontally, blur it
 * vertically, then combine the result with the full-size scene. The two half-size targets are used
 * in turn, 0 to 1 and back to 0, so the glow ends up in target 0, where combine() reads it. All
 * passes draw the same quad under the identity matrices that draw() sets first.
 */
#include "postprocess.h"

#include "dis_display.h"
#include "dis_fbo.h"
#include "dis_glinclude.h"
#include "dis_obsolete.h"
#include "dis_shader.h"
#include "dis_texture.h"

#include <cstdlib>

using kestrune::display::DisplayObsolete;
using kestrune::display::Shader;
using kestrune::display::Texture;
using kestrune::mathbase::MatrixGL;

namespace
{
// The callers make pShader current before setting its uniforms; keep that order in a new pass.
void setFloat(Shader* pShader, const char* pName, float pValue)
{
    pShader->set(pShader->getUniformLocation(pName), pValue, 1);
}

// Used for the samplers, because GL takes a sampler's texture unit only as an integer.
void setInt(Shader* pShader, const char* pName, int pValue)
{
    pShader->set(pShader->getUniformLocation(pName), pValue, 1);
}

// rand() scaled by 2^-31: [0, 1) for glibc's 31-bit generator.
float nextRandom()
{
    return static_cast<float>(std::rand()) * 4.656613e-10f;
}
}

PostProcess::PostProcess()
    : mGlowHor(nullptr),
      mGlowVer(nullptr),
      mCombineShader(nullptr),
      mMinifyShader(nullptr),
      mTexelCentreFilter(GL_NEAREST)
{
    addPlugin("glow", mGlow);
    addPlugin("glownoise", mGlowNoise);
}

void PostProcess::setup()
{
    mGlowHor = mDisplay->createShader("postprocess/glow.vert", "postprocess/glow_hor.frag", nullptr);
    mGlowVer =
        mDisplay->createShader("postprocess/glow.vert", "postprocess/glow_vertical.frag", nullptr);
    mCombineShader =
        mDisplay->createShader("postprocess/combine.vert", "postprocess/combine.frag", nullptr);
    mMinifyShader =
        mDisplay->createShader("postprocess/minify.vert", "postprocess/minify.frag", nullptr);
}

// Sets white itself, so that a colour left by an earlier effect does not reach the passes. The
// corners at -1 and 1 cover the whole target.
void PostProcess::drawQuad()
{
    glColor3f(1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(-1.0f, 1.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(1.0f, 1.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(1.0f, -1.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(-1.0f, -1.0f);
    glEnd();
}

void PostProcess::draw(float pTimer, float, float)
{
    DisplayObsolete matrices;
    DisplayObsolete::setProject(MatrixGL());
    matrices.setTransform(MatrixGL());
    matrices.setCamera(MatrixGL());

    beginPlainState();

    minify();
    const float halfWidth = static_cast<float>(mCommon->mVaddrHalf[0]->getWidth());
    const float halfHeight = static_cast<float>(mCommon->mVaddrHalf[0]->getHeight());
    blur(mGlowHor, "width", halfWidth, 0, 1);
    blur(mGlowVer, "height", halfHeight, 1, 0);
    combine(pTimer);

    mDisplay->setShader(nullptr);
    mDisplay->setTexture(nullptr, 0);
}

// The filter is stored in the texture, not in the unit, so the bind has to come first and each
// pass sets the filter it needs. The scene texture shows why: minify() leaves it linear and
// combine() may want it nearest.
void PostProcess::bindSource(Texture* pTexture, int pUnit, int pFilter)
{
    mDisplay->setTexture(pTexture, pUnit);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, pFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, pFilter);
}

void PostProcess::minify()
{
    mDisplay->setFBO(mCommon->mVaddrHalf[0]);
    // Its taps lie between texels.
    bindSource(mCommon->mVaddr_Texture[0], 0, GL_LINEAR);
    mDisplay->setShader(mMinifyShader);
    setFloat(mMinifyShader, "width", static_cast<float>(mCommon->mVaddr[0]->getWidth()));
    setFloat(mMinifyShader, "cutoff", 1.0f);
    setInt(mMinifyShader, "tex", 0);
    drawQuad();
}

// pFrom and pTo must differ, since GL leaves the result undefined when a pass reads the texture it
// is drawing into. pSize is the half-size target's width or height, matching the direction of the
// blur.
void PostProcess::blur(Shader* pShader, const char* pSizeUniform, float pSize, int pFrom, int pTo)
{
    mDisplay->setShader(pShader);
    setFloat(pShader, pSizeUniform, pSize);
    setFloat(pShader, "sampleWidth", 1.0f);
    mDisplay->setFBO(mCommon->mVaddrHalf[pTo]);
    bindSource(mCommon->mVaddrHalf_Texture[pFrom], 0, mTexelCentreFilter);
    drawQuad();
}

void PostProcess::combine(float pTimer)
{
    mDisplay->setShader(mCombineShader);
    mDisplay->setFBO(nullptr);
    // After a window resize the scene frame no longer meets the window texel for texel.
    const kestrune::display::WindowMode& mode = mDisplay->getWindowMode();
    // A 1280 by 720 scene in a window of the same size is read with the texel-centre filter; once
    // the window is 1920 by 1080 it is read linearly.
    const bool texelForTexel = mode.width == mCommon->mVaddr[0]->getWidth() &&
                               mode.height == mCommon->mVaddr[0]->getHeight();
    bindSource(mCommon->mVaddr_Texture[0], 0, texelForTexel ? mTexelCentreFilter : GL_LINEAR);
    setInt(mCombineShader, "originalTexture", 0);
    // The half-size glow is stretched over the window.
    bindSource(mCommon->mVaddrHalf_Texture[0], 1, GL_LINEAR);
    setInt(mCombineShader, "glowTexture", 1);
    setFloat(mCombineShader, "time", pTimer);
    setFloat(mCombineShader, "r", nextRandom());
    setFloat(mCombineShader, "glow", toUnit(mGlow.get(pTimer)));
    setFloat(mCombineShader, "glownoise", toUnit(mGlowNoise.get(pTimer)));
    drawQuad();
}
