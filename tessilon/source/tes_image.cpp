/*
 * Stretches a texture over the control's area. The texture is either loaded by file name and
 * owned, or handed in through setTexture and left to its giver; mOwnTexture tells the two apart.
 * An owned one goes back to mTextureDisplay, the display that created it, and not to whatever
 * getDisplay returns later.
 */
#include "tes_image.h"

#include "dis_display.h"
#include "dis_glinclude.h"
#include "xml_tag.h"

namespace kestrune
{
namespace tessilon
{
Image::Image() : mTexture(nullptr), mOwnTexture(false), mTextureDisplay(nullptr)
{
    mType = mId = "image";
}

Control* Image::clone()
{
    return new Image();
}

void Image::load(xml::IteratorConst& pTag)
{
    Control::load(pTag);
    const std::string filename = pTag->getValue("filename");
    if (!filename.empty())
    {
        loadTexture(filename);
    }
}

void Image::loadTexture(const std::string& pName)
{
    display::DisplayGL* display = getDisplay();
    // Textures come from the display, so the image must be attached to its parent before load
    // runs.
    if (display == nullptr)
    {
        KST_LOG("warning", "app", "Image '%s' is not under a workspace; '%s' is not loaded", mId.c_str(), pName.c_str());
        return;
    }
    display::Texture::TextureDeclaration declaration;
    declaration.width = -1;
    declaration.height = -1;
    declaration.channelType = display::Texture::CHAN_DEFAULT;
    declaration.channelFormat = display::Texture::FORMAT_DEFAULT;
    declaration.target = display::Texture::TARGET_DEFAULT;
    declaration.repeatMode = display::Texture::REPEAT_XYZ;
    declaration.useMipmaps = false;
    display::Texture* texture = display->createTexture(pName, declaration, false);
    releaseOwnTexture();
    mTexture = texture;
    mOwnTexture = true;
    mTextureDisplay = display;
}

// mTexture still holds the destroyed pointer afterwards, so callers must assign it at once, as
// both do.
void Image::releaseOwnTexture()
{
    if (mOwnTexture && mTexture)
    {
        mTextureDisplay->destroy(mTexture);
    }
    mOwnTexture = false;
}

void Image::setTexture(display::Texture* pTexture)
{
    releaseOwnTexture();
    mTexture = pTexture;
}

void Image::draw(Area pLocal, Area, Area)
{
    display::DisplayGL* display = getDisplay();
    if (mTexture == nullptr || display == nullptr)
    {
        return;
    }
    glEnable(GL_TEXTURE_2D);
    display->setTexture(mTexture, 0);
    // White, because the default texture environment multiplies the texture by the current colour.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(pLocal.mMin.x, pLocal.mMin.y);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(pLocal.mMax.x, pLocal.mMin.y);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(pLocal.mMax.x, pLocal.mMax.y);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(pLocal.mMin.x, pLocal.mMax.y);
    glEnd();
    // Unbound and switched off again so that later untextured shapes are drawn plain.
    display->setTexture(nullptr, 0);
    glDisable(GL_TEXTURE_2D);
}
}
}
