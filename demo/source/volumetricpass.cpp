/*
 * Switches GL state for volumes drawn twice: after enter the far faces are added to the picture,
 * after subtract the near faces are taken off it. Far 0.7 and near 0.4 leave 0.3. Adding must come
 * first, because a buffer that clamps at 0 would lose the subtraction.
 */
#include "volumetricpass.h"

#include "dis_display.h"
#include "dis_glinclude.h"
#include "kst_system.h"

namespace volumetricpass
{
void requireBlendEquations(const kestrune::display::DisplayGL& pDisplay)
{
    if (!pDisplay.hasExtension("GL_EXT_blend_subtract") && !pDisplay.hasExtension("GL_ARB_imaging"))
        throw kestrune::Exception(
            "Your graphics card does not support blending equations! [GL_EXT_blend_subtract or GL_ARB_imaging]");
}

void enter(kestrune::display::DisplayGL& pDisplay, kestrune::display::Shader* pProgram, float pIntensity)
{
    glEnable(GL_DEPTH_TEST);
    // Depth is tested but not written, so the volume's own faces cannot hide one another.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glBlendFunc(GL_ONE, GL_ONE);
    // Bound before the uniform is set, since the first binding links the program.
    pDisplay.setShader(pProgram);
    pProgram->set(pProgram->getUniformLocation("intensity"), pIntensity, 1);
    glBlendEquation(GL_FUNC_ADD);
    // With back faces culled, the far faces are the ones left.
    glFrontFace(GL_CW);
}

void subtract()
{
    glBlendEquation(GL_FUNC_REVERSE_SUBTRACT);
    glFrontFace(GL_CCW);
}

// Leaves the front face alone: subtract has already returned it to GL_CCW, the GL default.
void leave(kestrune::display::DisplayGL& pDisplay)
{
    pDisplay.setShader(nullptr);
    glBlendEquation(GL_FUNC_ADD);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
}
}
