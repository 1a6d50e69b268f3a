#ifndef COLORVERTICES_H
#define COLORVERTICES_H

#include "kst_system.h"
#include "mb_vector3.h"

#include <vector>

namespace kestrune
{
namespace display
{
class DisplayGL;
}
}

// A vertex as the fixed-function pipeline takes it from client memory: position and colour
// (alpha 1).
struct ColorVertex
{
    float x, y, z;
    float r, g, b;

    ColorVertex(const kestrune::mathbase::Vector3f& pPos, const kestrune::mathbase::Vector3f& pColor)
        : x(pPos.x), y(pPos.y), z(pPos.z), r(pColor.r), g(pColor.g), b(pColor.b)
    {
    }
};

// One draw call of primitives pMode over the vertices in order, from client arrays: no
// buffer objects are bound while it runs.
void drawColorVertices(kestrune::display::DisplayGL& pDisplay, unsigned pMode,
                       const std::vector<ColorVertex>& pVertices);
// The same over the first pCount of pIndices.
void drawColorVertices(kestrune::display::DisplayGL& pDisplay, unsigned pMode,
                       const std::vector<ColorVertex>& pVertices, const std::vector<kestrune::uint32>& pIndices,
                       size_t pCount);

#endif
