#ifndef TES_IMAGE_H
#define TES_IMAGE_H

#include <string>

#include "tes_control.h"

namespace kestrune
{
namespace display
{
class DisplayGL;
class Texture;
}

namespace tessilon
{
// A texture stretched over the control's box: one loaded from an image file (owned) or one the
// application hands over (not owned).
// Destroying the image leaves an owned texture to the display, which releases every resource
// it still holds when it closes and may close before the tree is destroyed.
class Image : public Control
{
public:
    Image();

    Control* clone() override;
    void load(xml::IteratorConst& pTag) override;
    void draw(Area pLocal, Area pParent, Area pClip) override;
    // Releases a texture the image loaded itself before showing pTexture.
    virtual void setTexture(display::Texture* pTexture);

    // Replaces (and releases) a texture loaded before.
    void loadTexture(const std::string& pName);
    display::Texture* getTexture() const { return mTexture; }
    bool ownsTexture() const { return mOwnTexture; }

private:
    void releaseOwnTexture();

    display::Texture* mTexture;
    bool mOwnTexture;
    // The display that made the owned texture and takes it back.
    display::DisplayGL* mTextureDisplay;
};
}
}

#endif
