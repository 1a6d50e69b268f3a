/*
 * Draws one rectangle with the current colour, texture and transform; texture coordinate 0, 0
 * lands on the left end of pTop.
 */
#include "overlayquad.h"

#include "dis_glinclude.h"

void drawOverlayQuad(float pLeft, float pTop, float pRight, float pBottom)
{
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(pLeft, pTop);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(pRight, pTop);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(pRight, pBottom);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(pLeft, pBottom);
    glEnd();
}
