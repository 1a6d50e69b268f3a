#ifndef DIS_TEXTUREKEY_H
#define DIS_TEXTUREKEY_H

#include "dis_texture.h"

#include <string>

namespace kestrune
{
namespace display
{
// The texture cache's key: a file texture is shared only with the same file and declaration.
struct TextureKey
{
    std::string identifier;
    Texture::TextureDeclaration decl;

    bool operator<(const TextureKey& other) const;
};
}
}

#endif
