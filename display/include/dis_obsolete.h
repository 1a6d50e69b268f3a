#ifndef DIS_OBSOLETE_H
#define DIS_OBSOLETE_H

#include "mb_matrix4x4col.h"
#include "mb_vector3.h"
#include "mb_vector4.h"

#include <string>

namespace kestrune
{
namespace display
{
// Fixed-function drawing: matrix loading and glBegin/glEnd shapes in the current colour and
// matrices. An instance keeps a camera and a transform whose product is the modelview.
class DisplayObsolete
{
public:
    enum FillMode
    {
        SOLID = 0,
        WIRE = 1
    };

    DisplayObsolete();

    // Leaves the matrix mode at projection.
    static void setProject(const mathbase::MatrixGL& projection);
    static void setProject();
    static void setProject(float fovy, float aspect, float znear, float zfar);

    void setCamera(const mathbase::MatrixGL& camera);
    void setCamera();
    void setCamera(const mathbase::Vector3f& eye, const mathbase::Vector3f& target, float roll);
    void setTransform(const mathbase::MatrixGL& transform);
    void setTransform();
    // Loads camera x transform, so the transform applies to vertices first.
    void setModelView();
    const mathbase::MatrixGL& getCamera() const;
    const mathbase::MatrixGL& getTransform() const;

    static void setColor(float r, float g, float b, float a);
    static void setColor(const mathbase::Vector4f& color);
    static void setColor(const mathbase::Vector3f& color);
    static void setColor(float grey);
    // "ff8000" is (1, 128/255, 0, 1); missing components keep (0, 0, 0, 1).
    static mathbase::Vector4f hex2vec(const std::string& pHex);

    static void drawLine(float x1, float y1, float x2, float y2);
    static void drawBox(float x1, float y1, float x2, float y2, FillMode fillMode);
    // A frame of half-widths thicknessX (vertical sides) and thicknessY centred on the outline.
    static void drawBox(float x1, float y1, float x2, float y2, float thicknessX, float thicknessY,
                        FillMode fillMode);
    // A solid quad with texture coordinates (0, 0) to (1, 1) from the first corner.
    static void drawBoxTex(float x1, float y1, float x2, float y2);
    static void drawCircle(float x, float y, float radius, FillMode fillMode);
    // A ring between radius - thickness and radius + thickness.
    static void drawCircle(float x, float y, float radius, float thickness, FillMode fillMode);

    static void drawBoxWire(const mathbase::Vector3f& pos, const mathbase::Vector3f& halfSizes);
    static void drawBox(const mathbase::Vector3f& pos, const mathbase::Vector3f& halfSizes);
    // A thick segment facing pForward, with optional half-disc caps of pPoints segments.
    static void drawLine(const mathbase::Vector3f& pPos1, const mathbase::Vector3f& pPos2,
                         const mathbase::Vector3f& pForward, float pSize, bool pRounded, int pPoints);

private:
    mathbase::MatrixGL mCameraMatrix;
    mathbase::MatrixGL mTransformMatrix;
};
}
}

#endif
