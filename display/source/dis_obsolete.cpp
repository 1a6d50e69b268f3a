/*
 * Draws with OpenGL's fixed-function pipeline: matrices, current colour, and lines, boxes and
 * circles sent vertex by vertex. The camera and transform matrices are stored here and multiplied
 * again whenever either is set, while the projection goes straight to GL. The shape methods use
 * whatever matrices, colour and texture are current, and the small helpers emit vertices inside a
 * primitive that their caller has opened.
 */
#include "dis_obsolete.h"

#include "dis_glinclude.h"

#include <cmath>

namespace kestrune
{
namespace display
{
namespace
{
const int kCircleSegments = 32;
// One full turn divided by kCircleSegments, 6.2831853 / 32, so the two constants must change
// together.
const float kCircleStep = 0.19634955f;

using mathbase::Vector3f;

float hexDigit(char digit)
{
    if (digit >= '0' && digit <= '9')
        return float(digit - '0');
    if (digit >= 'a' && digit <= 'f')
        return float(digit - 'a' + 10);
    if (digit >= 'A' && digit <= 'F')
        return float(digit - 'A' + 10);
    // Other characters count as zero instead of failing.
    return 0.0f;
}

void rimVertex(float x, float y, float radius, int k)
{
    const float angle = float(k) * kCircleStep;
    glVertex3f(x + radius * std::cos(angle), y + radius * std::sin(angle), 0.0f);
}

// Goes around the corners in order, so the same four vertices serve as a filled quad or as a
// closed outline.
void quad(float x1, float y1, float x2, float y2)
{
    glVertex3f(x1, y1, 0.0f);
    glVertex3f(x2, y1, 0.0f);
    glVertex3f(x2, y2, 0.0f);
    glVertex3f(x1, y2, 0.0f);
}

void vertex(const Vector3f& v)
{
    glVertex3f(v.x, v.y, v.z);
}

void texturedFace(const Vector3f& normal, const Vector3f& a, const Vector3f& b, const Vector3f& c,
                  const Vector3f& d)
{
    // GL attaches the current normal and texture coordinate to a vertex when glVertex is called,
    // so both must be set before it.
    glNormal3f(normal.x, normal.y, normal.z);
    glTexCoord2f(0.0f, 0.0f);
    vertex(a);
    glTexCoord2f(1.0f, 0.0f);
    vertex(b);
    glTexCoord2f(1.0f, 1.0f);
    vertex(c);
    glTexCoord2f(0.0f, 1.0f);
    vertex(d);
}

// Half a turn of rim points around end, from +side over away to -side.
void roundCap(const Vector3f& end, const Vector3f& side, const Vector3f& away, float radius, int points)
{
    glBegin(GL_TRIANGLE_FAN);
    vertex(end);
    // The two ends of the half turn are added to the requested points, so 1 gives three rim points
    // at 0, 90 and 180 degrees. With points above zero the divisor below is at least 2.
    const int rimPoints = points + 2;
    for (int k = 0; k < rimPoints; ++k)
    {
        const float angle = 3.14159265f * float(k) / float(rimPoints - 1);
        vertex(end + side * (radius * std::cos(angle)) + away * (radius * std::sin(angle)));
    }
    glEnd();
}
}

DisplayObsolete::DisplayObsolete() = default;

void DisplayObsolete::setProject(const mathbase::MatrixGL& projection)
{
    // Leaves GL in projection mode; setModelView selects its own mode, so the two can be called in
    // either order.
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection.mData);
}

void DisplayObsolete::setProject()
{
    setProject(mathbase::MatrixGL());
}

void DisplayObsolete::setProject(float fovy, float aspect, float znear, float zfar)
{
    mathbase::MatrixGL projection;
    projection.setProject(fovy, aspect, znear, zfar);
    setProject(projection);
}

void DisplayObsolete::setCamera(const mathbase::MatrixGL& camera)
{
    mCameraMatrix = camera;
    setModelView();
}

void DisplayObsolete::setCamera()
{
    setCamera(mathbase::MatrixGL());
}

void DisplayObsolete::setCamera(const Vector3f& eye, const Vector3f& target, float roll)
{
    mathbase::MatrixGL camera;
    camera.setCamera(eye, target, roll);
    setCamera(camera);
}

void DisplayObsolete::setTransform(const mathbase::MatrixGL& transform)
{
    mTransformMatrix = transform;
    setModelView();
}

void DisplayObsolete::setTransform()
{
    setTransform(mathbase::MatrixGL());
}

// Rebuilds the model-view matrix from both stored parts, so changing the camera keeps the
// transform and the reverse. The transform stands on the right of the product and therefore acts
// on a vertex before the camera does.
void DisplayObsolete::setModelView()
{
    mathbase::MatrixGL modelView = mCameraMatrix;
    modelView.multiplyFromRight(mTransformMatrix);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(modelView.mData);
}

const mathbase::MatrixGL& DisplayObsolete::getCamera() const
{
    return mCameraMatrix;
}

const mathbase::MatrixGL& DisplayObsolete::getTransform() const
{
    return mTransformMatrix;
}

void DisplayObsolete::setColor(float r, float g, float b, float a)
{
    glColor4f(r, g, b, a);
}

void DisplayObsolete::setColor(const mathbase::Vector4f& color)
{
    glColor4f(color.x, color.y, color.z, color.w);
}

void DisplayObsolete::setColor(const Vector3f& color)
{
    glColor4f(color.x, color.y, color.z, 1.0f);
}

void DisplayObsolete::setColor(float grey)
{
    glColor4f(grey, grey, grey, 1.0f);
}

// Reads up to four pairs of hex digits as red, green, blue and alpha. Missing channels keep their
// defaults, black and opaque: FF8000 gives 1, 128/255, 0 and alpha 1. There is no handling of a
// leading hash sign, which would count as a zero digit and shift the pairs.
mathbase::Vector4f DisplayObsolete::hex2vec(const std::string& pHex)
{
    mathbase::Vector4f color(0.0f, 0.0f, 0.0f, 1.0f);
    for (size_t i = 0; i < 4 && pHex.size() >= 2 * i + 1; ++i)
    {
        const float high = hexDigit(pHex[2 * i]);
        // A lone last digit is the high half of its channel, so F alone gives 240/255.
        const float low = 2 * i + 1 < pHex.size() ? hexDigit(pHex[2 * i + 1]) : 0.0f;
        color[i] = (high * 16.0f + low) / 255.0f;
    }
    return color;
}

void DisplayObsolete::drawLine(float x1, float y1, float x2, float y2)
{
    glBegin(GL_LINES);
    glVertex3f(x1, y1, 0.0f);
    glVertex3f(x2, y2, 0.0f);
    glEnd();
}

// With a mode other than SOLID or WIRE the corners are sent without glBegin and glEnd, so the
// caller must have opened a primitive.
void DisplayObsolete::drawBox(float x1, float y1, float x2, float y2, FillMode fillMode)
{
    const bool known = fillMode == SOLID || fillMode == WIRE;
    if (known)
        glBegin(fillMode == SOLID ? GL_QUADS : GL_LINE_LOOP);
    quad(x1, y1, x2, y2);
    if (known)
        glEnd();
}

// Draws a frame whose thickness is laid on both sides of the box edge, so each band is twice the
// given thickness wide.
void DisplayObsolete::drawBox(float x1, float y1, float x2, float y2, float thicknessX, float thicknessY,
                              FillMode fillMode)
{
    const float tx = thicknessX;
    const float ty = thicknessY;
    if (fillMode == SOLID)
    {
        // Four corner squares come first, then the four bars between them. The pieces meet without
        // overlapping, which keeps a translucent colour even: for x1 = 0, x2 = 10 and tx = 1 they
        // cover -1 to 1, 1 to 9 and 9 to 11.
        glBegin(GL_QUADS);
        quad(x1 - tx, y1 - ty, x1 + tx, y1 + ty);
        quad(x2 - tx, y1 - ty, x2 + tx, y1 + ty);
        quad(x1 - tx, y2 - ty, x1 + tx, y2 + ty);
        quad(x2 - tx, y2 - ty, x2 + tx, y2 + ty);
        quad(x1 + tx, y1 - ty, x2 - tx, y1 + ty);
        quad(x1 + tx, y2 - ty, x2 - tx, y2 + ty);
        quad(x1 - tx, y1 + ty, x1 + tx, y2 - ty);
        quad(x2 - tx, y1 + ty, x2 + tx, y2 - ty);
        glEnd();
    }
    else if (fillMode == WIRE)
    {
        drawBox(x1 - tx, y1 - ty, x2 + tx, y2 + ty, WIRE);
        drawBox(x1 + tx, y1 + ty, x2 - tx, y2 - ty, WIRE);
    }
}

void DisplayObsolete::drawBoxTex(float x1, float y1, float x2, float y2)
{
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(x1, y1, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(x2, y1, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(x2, y2, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(x1, y2, 0.0f);
    glEnd();
}

void DisplayObsolete::drawCircle(float x, float y, float radius, FillMode fillMode)
{
    if (radius <= 0.0f)
        return;
    if (fillMode == SOLID)
    {
        glBegin(GL_TRIANGLE_FAN);
        glVertex3f(x, y, 0.0f);
        // The fan needs the first rim point again at the end to close, hence 33 points for 32
        // segments; the line loop below closes itself.
        for (int k = 0; k <= kCircleSegments; ++k)
            rimVertex(x, y, radius, k);
        glEnd();
    }
    else if (fillMode == WIRE)
    {
        glBegin(GL_LINE_LOOP);
        for (int k = 0; k < kCircleSegments; ++k)
            rimVertex(x, y, radius, k);
        glEnd();
    }
}

// Draws a ring reaching thickness to either side of radius: radius 5 with thickness 1 covers 4 to
// 6.
void DisplayObsolete::drawCircle(float x, float y, float radius, float thickness, FillMode fillMode)
{
    const float inner = radius - thickness;
    const float outer = radius + thickness;
    if (fillMode == SOLID)
    {
        // Inner and outer points alternate, and repeating the first pair at the end closes the
        // strip into 32 quads.
        glBegin(GL_QUAD_STRIP);
        for (int k = 0; k <= kCircleSegments; ++k)
        {
            rimVertex(x, y, inner, k);
            rimVertex(x, y, outer, k);
        }
        glEnd();
    }
    else if (fillMode == WIRE)
    {
        // An inner radius of zero or less draws nothing, leaving only the outer circle.
        drawCircle(x, y, inner, WIRE);
        drawCircle(x, y, outer, WIRE);
    }
}

void DisplayObsolete::drawBoxWire(const Vector3f& pos, const Vector3f& halfSizes)
{
    const Vector3f lo = pos - halfSizes;
    const Vector3f hi = pos + halfSizes;
    // Each strip repeats its first corner to close one face, at hi.y and then at lo.y; the four
    // lines afterwards join the two, making twelve edges.
    glBegin(GL_LINE_STRIP);
    glVertex3f(hi.x, hi.y, lo.z);
    glVertex3f(lo.x, hi.y, lo.z);
    glVertex3f(lo.x, hi.y, hi.z);
    glVertex3f(hi.x, hi.y, hi.z);
    glVertex3f(hi.x, hi.y, lo.z);
    glEnd();
    glBegin(GL_LINE_STRIP);
    glVertex3f(hi.x, lo.y, hi.z);
    glVertex3f(lo.x, lo.y, hi.z);
    glVertex3f(lo.x, lo.y, lo.z);
    glVertex3f(hi.x, lo.y, lo.z);
    glVertex3f(hi.x, lo.y, hi.z);
    glEnd();
    glBegin(GL_LINES);
    const float edges[4][2] = {{hi.x, lo.z}, {lo.x, lo.z}, {lo.x, hi.z}, {hi.x, hi.z}};
    for (const auto& edge : edges)
    {
        glVertex3f(edge[0], hi.y, edge[1]);
        glVertex3f(edge[0], lo.y, edge[1]);
    }
    glEnd();
}

void DisplayObsolete::drawBox(const Vector3f& pos, const Vector3f& halfSizes)
{
    const float x0 = pos.x - halfSizes.x, x1 = pos.x + halfSizes.x;
    const float y0 = pos.y - halfSizes.y, y1 = pos.y + halfSizes.y;
    const float z0 = pos.z - halfSizes.z, z1 = pos.z + halfSizes.z;
    // With positive half sizes each face runs counterclockwise seen from outside, which is GL's
    // default front side. Keep that corner order or back-face culling will hide the wrong faces.
    glBegin(GL_QUADS);
    texturedFace(Vector3f(0, 1, 0), Vector3f(x1, y1, z0), Vector3f(x0, y1, z0), Vector3f(x0, y1, z1),
                 Vector3f(x1, y1, z1));
    texturedFace(Vector3f(0, -1, 0), Vector3f(x1, y0, z1), Vector3f(x0, y0, z1), Vector3f(x0, y0, z0),
                 Vector3f(x1, y0, z0));
    texturedFace(Vector3f(0, 0, 1), Vector3f(x1, y1, z1), Vector3f(x0, y1, z1), Vector3f(x0, y0, z1),
                 Vector3f(x1, y0, z1));
    texturedFace(Vector3f(0, 0, -1), Vector3f(x1, y0, z0), Vector3f(x0, y0, z0), Vector3f(x0, y1, z0),
                 Vector3f(x1, y1, z0));
    texturedFace(Vector3f(-1, 0, 0), Vector3f(x0, y1, z1), Vector3f(x0, y1, z0), Vector3f(x0, y0, z0),
                 Vector3f(x0, y0, z1));
    texturedFace(Vector3f(1, 0, 0), Vector3f(x1, y1, z0), Vector3f(x1, y1, z1), Vector3f(x1, y0, z1),
                 Vector3f(x1, y0, z0));
    glEnd();
}

// Draws a line as a flat strip pSize wide, widened at right angles to both its direction and
// pForward. With pRounded set and pPoints above zero, each end also gets a half disc.
void DisplayObsolete::drawLine(const Vector3f& pPos1, const Vector3f& pPos2, const Vector3f& pForward,
                               float pSize, bool pRounded, int pPoints)
{
    const Vector3f direction = pPos2 - pPos1;
    Vector3f side = direction.crossRHS(pForward);
    // The cross product vanishes when the ends coincide or the line runs along pForward. There is
    // then no sideways direction to normalize, so nothing is drawn.
    if (side.length() <= 1e-10f)
        return;
    side.normalize();
    const float radius = pSize * 0.5f;
    const Vector3f h = side * radius;
    glBegin(GL_QUADS);
    vertex(pPos1 + h);
    vertex(pPos1 - h);
    vertex(pPos2 - h);
    vertex(pPos2 + h);
    glEnd();
    if (!pRounded || pPoints <= 0 || direction.length() <= 1e-10f)
        return;
    const Vector3f along = direction.getNormalized();
    // Each cap bulges away from the line, so the first one gets the reversed direction.
    roundCap(pPos1, side, -along, radius, pPoints);
    roundCap(pPos2, side, along, radius, pPoints);
}
}
}
