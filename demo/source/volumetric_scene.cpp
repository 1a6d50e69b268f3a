// The road, the grid below it and the credits of the city flight.
#include "volumetric.h"

#include "dis_display.h"
#include "dis_glinclude.h"
#include "mb_euler.h"
#include "mb_matrix4x4col.h"
#include "mb_quat.h"
#include "overlayquad.h"

#include <cmath>

using kestrune::display::DisplayObsolete;
using kestrune::mathbase::MatrixGL;
using kestrune::mathbase::Quatf;
using kestrune::mathbase::Vector3f;

namespace
{
// The road fades with distance from the camera and ends where it has faded out.
const float kRoadFade = 0.035f;
// At 0.035 per unit the fade drops below 0.01 about 28.3 units from the camera, where the road
// loop stops.
const float kRoadEnd = 0.01f;
const int kGridHalfSize = 300;
}

// Places a pair of boxes at each path step ahead of the camera, filled when solid is false and
// drawn as lines when it is true.
void Volumetric::drawScene(float, bool solid)
{
    setSceneProjection(100000.0f);
    const Vector3f eye = mCommon->from;
    ds.setCamera(eye, mCommon->to, mCommon->roll);
    ds.setModelView();
    ds.setTransform(MatrixGL());
    glEnable(GL_BLEND);

    const float step = (mEnd - mStart) / kRoadSegments;
    for (int i = 0; i < kRoadSegments; ++i)
    {
        const float ti = static_cast<float>(i) * step;
        const Vector3f pos = pathAt(ti);
        // Segments behind the camera in z are skipped before the fade test; one far behind would
        // otherwise reach the break and drop the road ahead.
        if (eye.z > pos.z)
            continue;
        // The turn follows the change of mX over one step: going from 1.0 to 1.1 gives a yaw of 4.
        const float yaw = 40.0f * (mX.get(ti) - mX.get(ti - step));
        MatrixGL transform;
        transform.buildPRS(pos, Quatf(kestrune::mathbase::Eulerf(Vector3f(0.0f, yaw, 0.0f),
                                                                 kestrune::mathbase::RotationOrder::XYZ)),
                           Vector3f(1.0f, 1.0f, 1.0f));
        ds.setTransform(transform);
        const float fade = 1.0f - kRoadFade * (pos - eye).length();
        // Ending the loop here relies on later segments lying farther away still.
        if (fade < kRoadEnd)
            break;
        const Vector3f k = mColorRoad.get(ti);
        if (!solid)
        {
            glColor4f(k.x * fade, k.y * fade, k.z * fade, 0.2f * fade);
            const float w = 1.9f * step;
            // Half-width 0.45 around -0.5 and 0.5 gives strips from -0.95 to -0.05 and from 0.05
            // to 0.95, with a gap of 0.1 between them.
            DisplayObsolete::drawBox(Vector3f(-0.5f, 0.0f, 0.0f), Vector3f(0.45f, 0.055f, w));
            DisplayObsolete::drawBox(Vector3f(0.5f, 0.0f, 0.0f), Vector3f(0.45f, 0.055f, w));
        }
        else
        {
            glColor4f(k.x, k.y, k.z, 0.1f * fade);
            glLineWidth(3.0f);
            const float w = 0.9f * step;
            DisplayObsolete::drawBoxWire(Vector3f(-0.5f, 0.0f, 0.0f), Vector3f(0.45f, 0.055f, w));
            DisplayObsolete::drawBoxWire(Vector3f(0.5f, 0.0f, 0.0f), Vector3f(0.45f, 0.055f, w));
        }
    }
}

// Needs the camera already set in ds, since only the transform is set here, and leaves additive
// blending on.
void Volumetric::drawGrid()
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glColor3f(0.0051f, 0.007f, 0.01f);
    glLineWidth(1.0f);
    MatrixGL transform;
    transform.buildPRS(Vector3f(0.0f, -29.0f, 0.0f), Quatf(), Vector3f(1.0f, 1.4f, 1.0f));
    ds.setTransform(transform);
    const float edge = static_cast<float>(kGridHalfSize);
    glBegin(GL_LINES);
    // Runs from -300 to 299, so 600 lines go each way, one unit apart, and none lies at +300.
    for (int line = -kGridHalfSize; line < kGridHalfSize; ++line)
    {
        const float k = static_cast<float>(line);
        glVertex3f(k, 0.0f, -edge);
        glVertex3f(k, 0.0f, edge);
        glVertex3f(-edge, 0.0f, k);
        glVertex3f(edge, 0.0f, k);
    }
    glEnd();
}

void Volumetric::drawCredits(float pTimer)
{
    glEnable(GL_TEXTURE_2D);
    const kestrune::display::WindowMode& mode = mDisplay->getWindowMode();
    for (int i = 0; i < kCreditCount; ++i)
    {
        mDisplay->setTexture(mCredits[i], 0);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        // With identity matrices the quad's corners are clip coordinates, -1 to 1 across the
        // window. The projection stays that way afterwards, so 3D drawing must set its own again.
        DisplayObsolete::setProject(MatrixGL());
        ds.setCamera(MatrixGL());
        ds.setTransform(MatrixGL());
        // One texel per pixel against the right edge, the image's top 0.1 above the frame.
        const kestrune::display::Texture::TextureDeclaration& image = mCredits[i]->getDeclaration();
        // The window spans 2 units: an image 256 wide in a window 1024 wide gives sx 0.5 and
        // starts at x 0.5.
        const float sx = 2.0f * static_cast<float>(image.width) / static_cast<float>(mode.width);
        const float sy = 2.0f * static_cast<float>(image.height) / static_cast<float>(mode.height);
        // The images share one corner and add to the frame, so each one's spline sets its
        // brightness there.
        const float c = mCreditsSpline[i].get(pTimer);
        glColor3f(c, c, c);
        drawOverlayQuad(1.0f - sx, 1.1f, 1.0f, 1.1f - sy);
    }
    mDisplay->setTexture(nullptr, 0);
    glDisable(GL_TEXTURE_2D);
}
