#ifndef BOXBATCH_H
#define BOXBATCH_H

#include "boxsink.h"
#include "colorvertices.h"
#include "kst_system.h"

#include <optional>
#include <vector>

// Gathers a frame's boxes and draws them in two calls, all filled boxes then all wire frames,
// with the faces, corner order and edges of DisplayObsolete's drawBox and drawBoxWire (no
// normals or texture coordinates), each face as two triangles. Under additive blending without
// depth test the picture is that of drawing them one by one, up to the rounding of the sums;
// filled boxes without a positive colour channel add nothing there and are left out.
//
// Seen from outside, every pixel of a box's outline is covered once by the faces turned towards
// the eye and once by the others. Given the eye, a filled box well clear of it whose colour
// stays below half is therefore drawn once over its outline, in twice its colour: as the faces
// turned towards the eye, or as the outline's hexagon where three of them are.
class BoxBatch : public BoxSink
{
public:
    // The eye in the boxes' space, for the boxes gathered from now on.
    void viewFrom(const kestrune::mathbase::Vector3f& pEye);

    void box(const kestrune::mathbase::Vector3f& pPos, const kestrune::mathbase::Vector3f& pHalfSizes,
             const kestrune::mathbase::Vector3f& pColor) override;
    void wire(const kestrune::mathbase::Vector3f& pPos, const kestrune::mathbase::Vector3f& pHalfSizes,
              const kestrune::mathbase::Vector3f& pColor) override;

    // Draws what was gathered and empties the batch.
    void draw(kestrune::display::DisplayGL& pDisplay);

private:
    std::optional<kestrune::mathbase::Vector3f> mEye;
    std::vector<ColorVertex> mBoxCorners;
    std::vector<kestrune::uint32> mFaceIndices;
    std::vector<ColorVertex> mWireCorners;
    // The edge pattern repeated for as many wire frames as were ever gathered.
    std::vector<kestrune::uint32> mEdgeIndices;
};

#endif
