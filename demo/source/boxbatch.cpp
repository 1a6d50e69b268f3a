#include "boxbatch.h"

#include "dis_glinclude.h"

#include <array>
#include <utility>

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

Vector3f cornerOf(const Vector3f& pLo, const Vector3f& pHi, uint32 pCorner)
{
    return Vector3f(pCorner & kX ? pHi.x : pLo.x, pCorner & kY ? pHi.y : pLo.y, pCorner & kZ ? pHi.z : pLo.z);
}

void addCorners(std::vector<ColorVertex>& pCorners, const Vector3f& pLo, const Vector3f& pHi, const Vector3f& pColor)
{
    for (uint32 corner = 0; corner < kCornersPerBox; ++corner)
        pCorners.emplace_back(cornerOf(pLo, pHi, corner), pColor);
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

enum Face : size_t
{
    kTop,
    kBottom,
    kFront,
    kBack,
    kLeft,
    kRight,
    kFaceCount
};

// Boxes at least this far from the eye along some axis lie beyond the near plane (at 0.1) of
// every view from it, wherever they show.
const float kEyeClearance = 1.0f;
// A channel above this would clamp when doubled, where its two layers add up unclamped.
const float kDoubledColourLimit = 0.5f;

void addFace(std::vector<uint32>& pIndices, uint32 pFirstCorner, Face pFace)
{
    for (size_t i = 0; i < 6; ++i)
        pIndices.push_back(pFirstCorner + kFaceTriangles[pFace * 6 + i]);
}

bool clearOf(const Vector3f& pEye, const Vector3f& pLo, const Vector3f& pHi)
{
    return pEye.x < pLo.x - kEyeClearance || pEye.x > pHi.x + kEyeClearance || pEye.y < pLo.y - kEyeClearance ||
           pEye.y > pHi.y + kEyeClearance || pEye.z < pLo.z - kEyeClearance || pEye.z > pHi.z + kEyeClearance;
}

// Seen from beyond three of its faces, a box's outline is the ring of the six corners next to
// the nearest one and next to those; this adds them and a fan of four triangles over them.
void addOutline(std::vector<ColorVertex>& pCorners, std::vector<uint32>& pIndices, const Vector3f& pLo,
                const Vector3f& pHi, uint32 pNearest, const Vector3f& pColor)
{
    const std::array<uint32, 6> ring = {kX, kX | kY, kY, kY | kZ, kZ, kZ | kX};
    const uint32 first = static_cast<uint32>(pCorners.size());
    for (const uint32 step : ring)
        pCorners.emplace_back(cornerOf(pLo, pHi, pNearest ^ step), pColor);
    for (uint32 i = 1; i + 1 < ring.size(); ++i)
        for (const uint32 corner : {0u, i, i + 1})
            pIndices.push_back(first + corner);
}

bool doublesUnclamped(const Vector3f& pColor)
{
    return pColor.r <= kDoubledColourLimit && pColor.g <= kDoubledColourLimit && pColor.b <= kDoubledColourLimit;
}

// Extends the repeated pattern to cover pBoxes boxes.
template <size_t N>
void coverBoxes(std::vector<uint32>& pIndices, const std::array<uint32, N>& pPattern, size_t pBoxes)
{
    for (size_t box = pIndices.size() / pPattern.size(); box < pBoxes; ++box)
        for (uint32 corner : pPattern)
            pIndices.push_back(static_cast<uint32>(box) * kCornersPerBox + corner);
}
}

void BoxBatch::viewFrom(const Vector3f& pEye)
{
    mEye = pEye;
}

void BoxBatch::box(const Vector3f& pPos, const Vector3f& pHalfSizes, const Vector3f& pColor)
{
    // GL clamps vertex colours to [0, 1]: such a box would add black.
    if (!(pColor.r > 0.0f || pColor.g > 0.0f || pColor.b > 0.0f))
        return;
    const Vector3f lo = pPos - pHalfSizes;
    const Vector3f hi = pPos + pHalfSizes;
    const uint32 first = static_cast<uint32>(mBoxCorners.size());
    if (!(mEye && clearOf(*mEye, lo, hi) && doublesUnclamped(pColor)))
    {
        addCorners(mBoxCorners, lo, hi, pColor);
        for (size_t face = 0; face < kFaceCount; ++face)
            addFace(mFaceIndices, first, static_cast<Face>(face));
        return;
    }
    const Vector3f& eye = *mEye;
    const Vector3f doubled = pColor * 2.0f;
    const bool aboveX = eye.x > hi.x;
    const bool aboveY = eye.y > hi.y;
    const bool aboveZ = eye.z > hi.z;
    const bool belowX = eye.x < lo.x;
    const bool belowY = eye.y < lo.y;
    const bool belowZ = eye.z < lo.z;
    if ((aboveX || belowX) && (aboveY || belowY) && (aboveZ || belowZ))
    {
        const uint32 nearest = (aboveX ? kX : 0) | (aboveY ? kY : 0) | (aboveZ ? kZ : 0);
        addOutline(mBoxCorners, mFaceIndices, lo, hi, nearest, doubled);
        return;
    }
    addCorners(mBoxCorners, lo, hi, doubled);
    const std::pair<bool, Face> facing[] = {
        {aboveY, kTop}, {belowY, kBottom}, {aboveZ, kFront}, {belowZ, kBack}, {belowX, kLeft}, {aboveX, kRight},
    };
    for (const auto& [turned, face] : facing)
        if (turned)
            addFace(mFaceIndices, first, face);
}

void BoxBatch::wire(const Vector3f& pPos, const Vector3f& pHalfSizes, const Vector3f& pColor)
{
    addCorners(mWireCorners, pPos - pHalfSizes, pPos + pHalfSizes, pColor);
}

void BoxBatch::draw(kestrune::display::DisplayGL& pDisplay)
{
    drawColorVertices(pDisplay, GL_TRIANGLES, mBoxCorners, mFaceIndices, mFaceIndices.size());
    mBoxCorners.clear();
    mFaceIndices.clear();
    const size_t wires = mWireCorners.size() / kCornersPerBox;
    coverBoxes(mEdgeIndices, kEdges, wires);
    drawColorVertices(pDisplay, GL_LINES, mWireCorners, mEdgeIndices, wires * kEdges.size());
    mWireCorners.clear();
}
