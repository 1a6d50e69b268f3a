/*
 * Draws with a bare colour clear, so setup has nothing to make.
 */
#include "solid_effect.h"

#include "dis_glinclude.h"

void SolidEffect::setup()
{
}

void SolidEffect::draw(float pTimer, float, float)
{
    glClearColor(pTimer < 1.0f ? pTimer : 1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}
