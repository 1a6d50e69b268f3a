/*
 * Draws the playback bar over the finished frame in immediate-mode OpenGL. The geometry and
 * colours come from osdQuads and osdOutline; this code only sets the state and sends the corners.
 */
#include "corv_main.h"

#include "corv_osd.h"
#include "dis_glinclude.h"
#include "dis_obsolete.h"
#include "mb_matrix4x4col.h"

namespace kestrune
{
namespace corvastelle
{
namespace
{
void vertices(const mathbase::Box2& pRect)
{
    glVertex3f(pRect.mMin.x, pRect.mMin.y, 0.0f);
    glVertex3f(pRect.mMax.x, pRect.mMin.y, 0.0f);
    glVertex3f(pRect.mMax.x, pRect.mMax.y, 0.0f);
    glVertex3f(pRect.mMin.x, pRect.mMax.y, 0.0f);
}
}

void Corvastelle::drawOsd()
{
    mathbase::MatrixGL identity;
    identity.setIdentity();
    // With identity for both projection and camera, the bar's coordinates are clip-space ones,
    // from -1 to 1 across the viewport whatever its size.
    display::DisplayObsolete::setProject(identity);
    display::DisplayObsolete camera;
    camera.setCamera(identity);

    // Neither winding nor the scene's depth may hide the quads, and their alpha below 1 needs
    // blending.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    const int location = mSettings.osdLocation;
    glBegin(GL_QUADS);
    for (const OsdQuad& quad : osdQuads(location, mSettings.startTime, mPlayback.getMusicTime(), mPlayback.getSongLength()))
    {
        display::DisplayObsolete::setColor(quad.color);
        vertices(quad.rect);
    }
    glEnd();

    glLineWidth(1.0f);
    display::DisplayObsolete::setColor(osdOutlineColor());
    const mathbase::Box2 outline = osdOutline(location);
    glBegin(GL_LINE_STRIP);
    vertices(outline);
    // A line strip does not close itself, so the first corner is sent again.
    glVertex3f(outline.mMin.x, outline.mMin.y, 0.0f);
    glEnd();
}
}
}
