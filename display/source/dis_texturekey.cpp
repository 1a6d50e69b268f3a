/*
 * Orders texture keys by identifier, then by the fields of their declaration, so two requests for
 * one identifier with different settings count as different keys.
 */
#include "dis_texturekey.h"

#include <tuple>

namespace kestrune
{
namespace display
{
namespace
{
auto orderedFields(const Texture::TextureDeclaration& decl)
{
    // A declaration setting left out here would be ignored when keys are compared.
    return std::make_tuple(decl.width, decl.height, int(decl.channelType), int(decl.channelFormat),
                           int(decl.target), decl.repeatMode, decl.useMipmaps);
}
}

bool TextureKey::operator<(const TextureKey& other) const
{
    // std::string compares its bytes as unsigned characters, a proper prefix first.
    if (identifier != other.identifier)
        return identifier < other.identifier;
    return orderedFields(decl) < orderedFields(other.decl);
}
}
}
