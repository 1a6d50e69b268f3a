#ifndef BOXSINK_H
#define BOXSINK_H

#include "mb_vector3.h"

// Takes the boxes of a frame in drawing order: filled ones and wire frames, each with its
// centre, half sizes and colour.
class BoxSink
{
public:
    virtual ~BoxSink() = default;
    virtual void box(const kestrune::mathbase::Vector3f& pPos, const kestrune::mathbase::Vector3f& pHalfSizes,
                     const kestrune::mathbase::Vector3f& pColor) = 0;
    virtual void wire(const kestrune::mathbase::Vector3f& pPos, const kestrune::mathbase::Vector3f& pHalfSizes,
                      const kestrune::mathbase::Vector3f& pColor) = 0;
};

#endif
