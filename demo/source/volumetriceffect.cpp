/*
 * Forwards the volumetric pass to volumetricpass; the program must exist before setupVolumetric,
 * and changeVolumetric and endVolumetric follow it in that order.
 */
#include "volumetriceffect.h"

#include "dis_display.h"
#include "volumetricpass.h"

void VolumetricEffect::setupVolumetricProgram()
{
    // Checked first, so a missing extension throws before mShader is created.
    volumetricpass::requireBlendEquations(*mDisplay);
    mShader = mDisplay->createShader(nullptr);
    mShader->attach("volumetric/vol.vert", "volumetric/vol.frag");
}

void VolumetricEffect::setupVolumetric()
{
    volumetricpass::enter(*mDisplay, mShader, mIntensity);
}

void VolumetricEffect::changeVolumetric()
{
    volumetricpass::subtract();
}

void VolumetricEffect::endVolumetric()
{
    volumetricpass::leave(*mDisplay);
}
