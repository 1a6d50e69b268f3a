#ifndef DIS_FBO_H
#define DIS_FBO_H

#include "dis_resource.h"

namespace kestrune
{
namespace display
{
class Texture;

// A render target drawing into attached textures, selected with the display's setFBO.
class FBO : public Resource
{
public:
    enum Attachment
    {
        COLOR0 = 0,
        COLOR1 = 1,
        COLOR2 = 2,
        COLOR3 = 3,
        DEPTH = 4,
        STENCIL = 5
    };

    using Resource::Resource;

    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;
    // Takes a reference to the texture; it takes effect at the next restore, so attach before
    // first use. The texture must have the target's size.
    virtual void attach(Attachment attachment, Texture* texture) = 0;
};
}
}

#endif
