#ifndef DIS_TEXTURE_H
#define DIS_TEXTURE_H

#include "dis_resource.h"

namespace kestrune
{
namespace display
{
class Texture : public Resource
{
public:
    enum Channels
    {
        CHAN_DEFAULT = 0,
        CHAN_ALPHA = 1,
        CHAN_RGB = 2,
        CHAN_RGBA = 3,
        CHAN_LA = 4,
        CHAN_DEPTH = 5
    };
    enum ChannelFormat
    {
        FORMAT_DEFAULT = 0,
        FORMAT_UINT8 = 1,
        FORMAT_UINT16 = 2,
        FORMAT_UINT24 = 3,
        FORMAT_UINT32 = 4,
        FORMAT_F16 = 5,
        FORMAT_F32 = 6,
        FORMAT_HDR = 7
    };
    enum Target
    {
        TARGET_1D = 0,
        TARGET_2D = 1,
        TARGET_3D = 2,
        TARGET_CUBE = 3,
        TARGET_DEFAULT = 4
    };
    enum RepeatMode
    {
        REPEAT_X = 1,
        REPEAT_Y = 2,
        REPEAT_Z = 4,
        REPEAT_XYZ = 7
    };

    // A width or height of -1 takes the image's.
    struct TextureDeclaration
    {
        int width = -1;
        int height = -1;
        Channels channelType = CHAN_DEFAULT;
        ChannelFormat channelFormat = FORMAT_DEFAULT;
        Target target = TARGET_DEFAULT;
        int repeatMode = REPEAT_XYZ;
        bool useMipmaps = true;
    };

    using Resource::Resource;

    // Regenerates the mipmaps of the texture bound to the active unit (after rendering into it).
    virtual void updateMipmaps() = 0;
    // The declaration with its defaults resolved; after the first restore, the real size.
    virtual const TextureDeclaration& getDeclaration() const = 0;
};
}
}

#endif
