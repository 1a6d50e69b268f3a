/*
 * Provides what the effects share: the projection and the neutral GL state they start from, and
 * the render targets and camera held by Common. Common's setup creates one window-sized target and
 * two of half that size, which other effects reach through mCommon; its own draw does nothing.
 */
#include "common.h"

#include "dis_display.h"
#include "dis_fbo.h"
#include "dis_glinclude.h"
#include "dis_obsolete.h"
#include "dis_texture.h"

#include <algorithm>

using kestrune::display::FBO;
using kestrune::display::Texture;

// Stays null until the effect is linked to the common one, so code using the shared targets must
// not run before that.
CommonEffect::CommonEffect() : mCommon(nullptr) {}

CommonEffect::~CommonEffect() = default;

void CommonEffect::setSceneProjection(float pFar) const
{
    // The casts keep the aspect ratio fractional: 1280 x 720 gives 1.78, where integer division
    // would give 1.
    const kestrune::display::WindowMode& mode = mDisplay->getWindowMode();
    kestrune::display::DisplayObsolete::setProject(
        1.3962634f, static_cast<float>(mode.width) / static_cast<float>(mode.height), 0.1f, pFar);
}

// Effects may leave blending, depth writes or a program behind, so an effect calls this first and
// then enables what it needs. Bound target and matrices are not reset here.
void CommonEffect::beginPlainState() const
{
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    mDisplay->setShader(nullptr);
    mDisplay->setTexture(nullptr, 0);
    glDisable(GL_TEXTURE_2D);
}

Common::Common()
    : mVaddr{nullptr},
      mVaddr_Texture{nullptr},
      mVaddrHalf{nullptr, nullptr},
      mVaddrHalf_Texture{nullptr, nullptr},
      from(0.0f, 0.0f, -10.0f),
      to(0.0f, 0.0f, 0.0f),
      roll(0.0f)
{
}

Common::~Common() = default;

namespace
{
Texture::TextureDeclaration targetDeclaration(int pWidth, int pHeight)
{
    Texture::TextureDeclaration declaration;
    declaration.width = pWidth;
    declaration.height = pHeight;
    // Floating-point channels let additive effects sum past 1 without being clamped in the target.
    declaration.channelType = Texture::CHAN_RGB;
    declaration.channelFormat = Texture::FORMAT_F16;
    declaration.target = Texture::TARGET_2D;
    declaration.repeatMode = 0;
    declaration.useMipmaps = false;
    return declaration;
}
}

void Common::setup()
{
    // The window's size, not the letterboxed active area.
    const int width = mDisplay->getWindowMode().width;
    const int height = mDisplay->getWindowMode().height;

    // The pointers are null until here, so setup must precede any effect that draws into the
    // targets.
    mVaddr_Texture[0] = mDisplay->createTexture(targetDeclaration(width, height));
    mVaddr[0] = mDisplay->createFBO(width, height, true);
    mVaddr[0]->attach(FBO::COLOR0, mVaddr_Texture[0]);

    const int halfWidth = halfSize(width);
    const int halfHeight = halfSize(height);
    for (int i = 0; i < 2; ++i)
    {
        mVaddrHalf_Texture[i] = mDisplay->createTexture(targetDeclaration(halfWidth, halfHeight));
        mVaddrHalf[i] = mDisplay->createFBO(halfWidth, halfHeight, false);
        mVaddrHalf[i]->attach(FBO::COLOR0, mVaddrHalf_Texture[i]);
    }
}

void Common::draw(float, float, float) {}

int Common::halfSize(int pWindowSize)
{
    // Halves round down, 1281 to 640, and a size of 1 stays 1 because a target needs at least one
    // pixel.
    return std::max(1, pWindowSize / 2);
}
