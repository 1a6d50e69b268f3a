#ifndef VOLUMETRICPASS_H
#define VOLUMETRICPASS_H

namespace kestrune
{
namespace display
{
class DisplayGL;
class Shader;
}
}

// The GL states of volumetric drawing: closed boxes drawn twice through one program, adding
// their far faces and then subtracting their near faces, leave a glow that grows with each
// box's thickness along the line of sight. The boxes must be wound counter-clockwise seen from
// outside, with back faces culled.
namespace volumetricpass
{
// The passes change the blend equation, which older drivers lack; throws when neither
// extension that provides it is there.
void requireBlendEquations(const kestrune::display::DisplayGL& pDisplay);

// Adding pass: the far faces, through the program with its "intensity" set.
void enter(kestrune::display::DisplayGL& pDisplay, kestrune::display::Shader* pProgram, float pIntensity);
// Subtracting pass: frame minus fragment, the near faces.
void subtract();
// Back to no program, additive equation, depth writes on, no depth test, no culling, and
// blending off with the alpha factors.
void leave(kestrune::display::DisplayGL& pDisplay);
}

#endif
