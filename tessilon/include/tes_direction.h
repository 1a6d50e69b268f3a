#ifndef TES_DIRECTION_H
#define TES_DIRECTION_H

namespace kestrune
{
namespace tessilon
{
// The axis along which flows, stacks and sliders run.
enum Direction
{
    DIRECTION_HORISONTAL = 0,
    DIRECTION_VERTICAL = 1
};
}
}

#endif
