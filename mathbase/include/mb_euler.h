#ifndef MB_EULER_H
#define MB_EULER_H

#include "mb_rotationorder.h"
#include "mb_vector3.h"

namespace kestrune
{
namespace mathbase
{
// Rotations in radians about x, y and z, applied in the given order.
class Euler
{
public:
    Vector3f angles;
    RotationOrder order;

    Euler() {}
    Euler(const Vector3f& pAngles, const RotationOrder& pOrder) : angles(pAngles), order(pOrder) {}
};

typedef Euler Eulerf;
}
}

#endif
