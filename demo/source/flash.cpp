#include "flash.h"

#include "dis_glinclude.h"

using kestrune::display::DisplayObsolete;
using kestrune::mathbase::MatrixGL;

Flash::Flash()
{
    addPlugin("flash", mSpline);
}

void Flash::setup() {}

void Flash::draw(float pTimer, float, float)
{
    beginPlainState();
    DisplayObsolete::setProject(MatrixGL());
    ds.setTransform(MatrixGL());

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The pipeline clamps the vertex colour, so alpha stays within 0 and 1; at 0 the quad would
    // leave every pixel as it is, and the full-frame pass is skipped.
    const float alpha = 2.0f * mSpline.get(pTimer);
    glColor4f(0.0f, 0.0f, 0.0f, alpha);
    if (alpha > 0.0f)
    {
        glBegin(GL_QUADS);
        glVertex2f(-1.0f, -1.0f);
        glVertex2f(1.0f, -1.0f);
        glVertex2f(1.0f, 1.0f);
        glVertex2f(-1.0f, 1.0f);
        glEnd();
    }
    glBlendFunc(GL_ONE, GL_ONE);
}
