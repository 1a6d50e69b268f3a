/*
 * Sets up a plain control with "container" as type and id.
 */
#include "tes_container.h"

namespace kestrune
{
namespace tessilon
{
Container::Container()
{
    mType = mId = "container";
}

Control* Container::clone()
{
    return new Container();
}
}
}
