#ifndef TES_CONTAINER_H
#define TES_CONTAINER_H

#include "tes_control.h"

namespace kestrune
{
namespace tessilon
{
// Groups children; paints nothing itself.
class Container : public Control
{
public:
    Container();

    Control* clone() override;
};
}
}

#endif
