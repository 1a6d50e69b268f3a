#ifndef LINEUP_H
#define LINEUP_H

#include <vector>

namespace kestrune
{
namespace corvastelle
{
class Corvastelle;
class Effect;
}
}

// Registers the factories of the production's nine effect classes under their type names;
// they live as long as the process.
void addFactories(kestrune::corvastelle::Corvastelle& pDemo);

// Adds the production's effects in the order in which they are updated and drawn: "common"
// (named "Common") first, then the others, each named by its type and linked to the common
// effect. A type whose factory is not registered is left out. Returns the effects added, in
// order. Throws when the common effect cannot be made, since every other effect needs it.
std::vector<kestrune::corvastelle::Effect*> addLineUp(kestrune::corvastelle::Corvastelle& pDemo);

#endif
