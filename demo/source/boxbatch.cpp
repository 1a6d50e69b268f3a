#include "boxbatch.h"

#include "dis_glinclude.h"

#include <array>

using kestrune::mathbase::Vector3f;
using kestrune::uint32;

namespace
{
// Corner i of a box has x high for bit 0, y high for bit 1 and z high for bit 2.
const uint32 kX = 1;
const uint32 kY = 2;
const uint32 kZ = 4;
const uint32 kCornersPerBox = 8;

// Top, bottom, front, back, left and right, each face's corners in drawBox's order.
const std::array<uint32, 24> kFaces = {
    kX | kY,      kY,           kY | kZ,      kX | kY | kZ,  // top
    kX | kZ,      kZ,           0,            kX,            // bottom
    kX | kY | kZ, kY | kZ,      kZ,           kX | kZ,       // front
    kX,           0,            kY,           kX | kY,       // back
    kY | kZ,      kY,           0,            kZ,            // left
    kX | kY,      kX | kY | kZ, kX | kZ,      kX,            // right
};

// drawBoxWire's two face loops and four vertical edges, as separate segments in its order.
const std::array<uint32, 24> kEdges = {
    kX | kY, kY,      kY,      kY | kZ, kY | kZ, kX | kY | kZ, kX | kY | kZ, kX | kY,  // top loop
    kX | kZ, kZ,      kZ,      0,       0,       kX,           kX,           kX | kZ,  // bottom loop
    kX | kY, kX,      kY,      0,       kY | kZ, kZ,           kX | kY | kZ, kX | kZ,  // verticals
};

void addCorners(std::vector<ColorVertex>& pCorners, const Vector3f& pPos, const Vector3f& pHalfSizes,
                const Vector3f& pColor)
{
    const Vector3f lo = pPos - pHalfSizes;
    const Vector3f hi = pPos + pHalfSizes;
    for (uint32 corner = 0; corner < kCornersPerBox; ++corner)
        pCorners.emplace_back(Vector3f(corner & kX ? hi.x : lo.x, corner & kY ? hi.y : lo.y, corner & kZ ? hi.z : lo.z),
                              pColor);
}

// Each face quad (a, b, c, d) as the triangles (a, b, c) and (a, c, d).
std::array<uint32, 36> faceTriangles()
{
    std::array<uint32, 36> triangles{};
    for (size_t face = 0; face < 6; ++face)
    {
        const uint32* quad = &kFaces[face * 4];
        const uint32 corners[] = {quad[0], quad[1], quad[2], quad[0], quad[2], quad[3]};
        for (size_t i = 0; i < 6; ++i)
            triangles[face * 6 + i] = corners[i];
    }
    return triangles;
}

const std::array<uint32, 36> kFaceTriangles = faceTriangles();

// Extends the repeated pattern to cover pBoxes boxes.
template <size_t N>
void coverBoxes(std::vector<uint32>& pIndices, const std::array<uint32, N>& pPattern, size_t pBoxes)
{
    for (size_t box = pIndices.size() / pPattern.size(); box < pBoxes; ++box)
        for (uint32 corner : pPattern)
            pIndices.push_back(static_cast<uint32>(box) * kCornersPerBox + corner);
}

template <size_t N>
void drawBoxes(kestrune::display::DisplayGL& pDisplay, unsigned pMode, std::vector<ColorVertex>& pCorners,
               std::vector<uint32>& pIndices, const std::array<uint32, N>& pPattern)
{
    const size_t boxes = pCorners.size() / kCornersPerBox;
    coverBoxes(pIndices, pPattern, boxes);
    drawColorVertices(pDisplay, pMode, pCorners, pIndices, boxes * pPattern.size());
    pCorners.clear();
}
}

void BoxBatch::box(const Vector3f& pPos, const Vector3f& pHalfSizes, const Vector3f& pColor)
{
    // GL clamps vertex colours to [0, 1]: such a box would add black.
    if (!(pColor.r > 0.0f || pColor.g > 0.0f || pColor.b > 0.0f))
        return;
    addCorners(mBoxCorners, pPos, pHalfSizes, pColor);
}

void BoxBatch::wire(const Vector3f& pPos, const Vector3f& pHalfSizes, const Vector3f& pColor)
{
    addCorners(mWireCorners, pPos, pHalfSizes, pColor);
}

void BoxBatch::draw(kestrune::display::DisplayGL& pDisplay)
{
    drawBoxes(pDisplay, GL_TRIANGLES, mBoxCorners, mFaceIndices, kFaceTriangles);
    drawBoxes(pDisplay, GL_LINES, mWireCorners, mEdgeIndices, kEdges);
}
