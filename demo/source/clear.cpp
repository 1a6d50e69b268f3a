#include "clear.h"

#include "dis_display.h"
#include "dis_glinclude.h"

Clear::Clear()
{
    addPlugin("color", mColor);
}

void Clear::setup() {}

void Clear::draw(float pTimer, float, float)
{
    mDisplay->setFBO(mCommon->mVaddr[0]);
    const kestrune::mathbase::Vector3f color = mColor.get(pTimer);
    glClearColor(color.r, color.g, color.b, 1.0f);
    glClearDepth(1.0);
    // The depth buffer is only cleared with depth writes on, which the star field turns off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
