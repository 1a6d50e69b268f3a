#ifndef OVERLAYQUAD_H
#define OVERLAYQUAD_H

// One immediate-mode quad showing a whole image upright: its texture coordinates (0, 0) at the
// top-left corner (left, top), (1, 1) at the bottom-right one, in the current matrices.
void drawOverlayQuad(float pLeft, float pTop, float pRight, float pBottom);

#endif
