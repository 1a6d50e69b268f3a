/*
 * Checks the order that operator< gives texture keys, each a name paired with a texture
 * declaration. One test holds the name equal and varies the declaration, comparing each case both
 * ways round; the other lets the names differ and sets the declarations against them. No display
 * or GL context is needed.
 */
#include "dis_texturekey.h"

#include <gtest/gtest.h>

#include <string>

using kestrune::display::Texture;
using kestrune::display::TextureKey;

namespace
{
TextureKey key(const std::string& name, Texture::TextureDeclaration decl = {})
{
    return TextureKey{name, decl};
}
}

TEST(TextureKey, DeclarationFieldsDecideInOrderWhenNamesAreEqual)
{
    Texture::TextureDeclaration base;
    struct Case
    {
        const char* what;
        Texture::TextureDeclaration smaller;
        Texture::TextureDeclaration larger;
    };
    Texture::TextureDeclaration narrow = base, wide = base;
    narrow.width = 16;
    wide.width = 32;
    // width decides before height although height points the other way
    Texture::TextureDeclaration narrowTall = narrow, wideShort = wide;
    narrowTall.height = 1024;
    wideShort.height = 1;
    Texture::TextureDeclaration rgb = base, rgba = base;
    rgb.channelType = Texture::CHAN_RGB;
    rgba.channelType = Texture::CHAN_RGBA;
    Texture::TextureDeclaration uint8 = base, f32 = base;
    uint8.channelFormat = Texture::FORMAT_UINT8;
    f32.channelFormat = Texture::FORMAT_F32;
    Texture::TextureDeclaration oneD = base, twoD = base;
    oneD.target = Texture::TARGET_1D;
    twoD.target = Texture::TARGET_2D;
    // Only clampX is given a mode; repeatAll keeps the declaration's default, which has to sort
    // after REPEAT_X.
    Texture::TextureDeclaration clampX = base, repeatAll = base;
    clampX.repeatMode = Texture::REPEAT_X;
    Texture::TextureDeclaration noMipmaps = base;
    noMipmaps.useMipmaps = false;
    Texture::TextureDeclaration negative = base;
    negative.width = -1;
    // Changed only after narrowTall was copied, so that one keeps width 16. The cases then compare
    // 0 with 32, 16x1024 with 32x1, and -1 with 0. Read as unsigned, -1 would be the largest width
    // and sort last.
    narrow.width = 0;

    for (const Case& c : {Case{"width", narrow, wide}, Case{"width first", narrowTall, wideShort},
                          Case{"channels", rgb, rgba}, Case{"format", uint8, f32},
                          Case{"target", oneD, twoD}, Case{"repeat", clampX, repeatAll},
                          Case{"mipmaps false first", noMipmaps, base},
                          Case{"signed width", negative, narrow}})
    {
        EXPECT_TRUE(key("a.png", c.smaller) < key("a.png", c.larger)) << c.what;
        EXPECT_FALSE(key("a.png", c.larger) < key("a.png", c.smaller)) << c.what;
    }
    // A key must not sort before its equal, or an ordered container would treat the two as
    // different keys.
    EXPECT_FALSE(key("a.png", base) < key("a.png", base));
}

TEST(TextureKey, NamesAloneDecideWhenTheyDiffer)
{
    Texture::TextureDeclaration huge;
    huge.width = 4096;
    Texture::TextureDeclaration tiny;
    tiny.width = 1;
    EXPECT_TRUE(key("a.png", huge) < key("b.png", tiny));
    EXPECT_TRUE(key("tex", huge) < key("tex.png", tiny)) << "a proper prefix comes first";
    // The byte 0xE4 is 228 unsigned, which follows 'z' at 122; as a signed char it would be -28
    // and come first.
    EXPECT_TRUE(key("z.png") < key("\xe4.png")) << "bytes compare as unsigned";
}
