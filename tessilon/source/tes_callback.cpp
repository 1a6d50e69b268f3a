/*
 * Does nothing when told of a menu choice: contextAction ignores both arguments.
 */
#include "tes_callback.h"

namespace kestrune
{
namespace tessilon
{
void Callback::contextAction(Context*, std::string)
{
}
}
}
