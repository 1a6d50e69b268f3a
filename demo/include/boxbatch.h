#ifndef BOXBATCH_H
#define BOXBATCH_H

#include "boxsink.h"
#include "colorvertices.h"
#include "kst_system.h"

#include <vector>

// Gathers a frame's boxes and draws them in two calls, all filled boxes then all wire frames,
// with the faces, corner order and edges of DisplayObsolete's drawBox and drawBoxWire (no
// normals or texture coordinates), each face as two triangles. Under additive blending without
// depth test the picture is that of drawing them one by one, up to the rounding of the sums;
// filled boxes without a positive colour channel add nothing there and are left out.
class BoxBatch : public BoxSink
{
public:
    void box(const kestrune::mathbase::Vector3f& pPos, const kestrune::mathbase::Vector3f& pHalfSizes,
             const kestrune::mathbase::Vector3f& pColor) override;
    void wire(const kestrune::mathbase::Vector3f& pPos, const kestrune::mathbase::Vector3f& pHalfSizes,
              const kestrune::mathbase::Vector3f& pColor) override;

    // Draws what was gathered and empties the batch.
    void draw(kestrune::display::DisplayGL& pDisplay);

private:
    std::vector<ColorVertex> mBoxCorners;
    std::vector<ColorVertex> mWireCorners;
    // The index pattern repeated for as many boxes as were ever gathered.
    std::vector<kestrune::uint32> mFaceIndices;
    std::vector<kestrune::uint32> mEdgeIndices;
};

#endif
