#ifndef VOLUMETRICEFFECT_H
#define VOLUMETRICEFFECT_H

#include "common.h"

namespace kestrune
{
namespace display
{
class Shader;
}
}

// A scene effect drawing volumetric boxes: it owns the volumetric program and runs the passes
// at its own intensity.
class VolumetricEffect : public CommonEffect
{
public:
    explicit VolumetricEffect(float pIntensity) : mShader(nullptr), mIntensity(pIntensity) {}

    // Refuses a driver without blend equations, which the passes need, then loads the program;
    // an effect must not call a missing GL entry point when no other effect checked it first.
    void setupVolumetricProgram();

    void setupVolumetric();
    void changeVolumetric();
    void endVolumetric();

    // Null until setup.
    kestrune::display::Shader* mShader;

private:
    float mIntensity;
};

#endif
