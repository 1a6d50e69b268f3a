#ifndef MB_ROTATIONORDER_H
#define MB_ROTATIONORDER_H

namespace kestrune
{
namespace mathbase
{
// The order in which the three axis rotations of an Euler triple are multiplied, left to right.
class RotationOrder
{
public:
    enum Order
    {
        XYZ = 0,
        XZY = 1,
        YXZ = 2,
        ZXY = 3,
        YZX = 4,
        ZYX = 5
    };

    int value;

    RotationOrder() : value(XYZ) {}
    RotationOrder(int order) : value(order) {}

    bool operator==(Order order) const { return value == order; }
    bool operator!=(Order order) const { return value != order; }
    int asInt() const { return value; }

    // The order with the letters reversed: with negated angles it undoes a rotation built in this order.
    RotationOrder getInverse() const
    {
        static const int reversed[] = {ZYX, YZX, ZXY, YXZ, XZY, XYZ};
        return RotationOrder(value >= XYZ && value <= ZYX ? reversed[value] : value);
    }
    void invert() { *this = getInverse(); }
};
}
}

#endif
