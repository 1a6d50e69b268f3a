#ifndef MB_MATRIX4X4COL_H
#define MB_MATRIX4X4COL_H

#include "mb_quat.h"
#include "mb_vector3.h"
#include "mb_vector4.h"

namespace kestrune
{
namespace mathbase
{
// A 4x4 float matrix stored column-major as OpenGL expects: row r, column c is mData[4c + r].
// Products act on column vectors, so in T * R * S a point is scaled, then rotated, then moved.
// Every builder overwrites the whole matrix.
class Matrix4x4Col
{
public:
    float mData[16];

    Matrix4x4Col();
    explicit Matrix4x4Col(const Vector3f& translation);
    explicit Matrix4x4Col(const Quatf& rotation);

    float& operator[](int index) { return mData[index]; }
    float operator[](int index) const { return mData[index]; }
    float& at(int row, int column) { return mData[4 * column + row]; }
    float at(int row, int column) const { return mData[4 * column + row]; }
    Vector4f getColumn(int column) const;
    Vector4f getRow(int row) const;

    void setIdentity();
    void setZero();
    void setTranslation(const Vector3f& pos);
    void setTranslation(const Vector4f& pos);
    void setScale(float scale);
    void setScale(const Vector3f& scale);
    // A scaling about the pivot.
    void setScale(const Vector3f& scale, const Vector3f& scalePivot);
    void setShear(const Vector3f& sh);
    // The shear of setShear after the scale, both about the pivot.
    void setScaleAndShear(const Vector3f& scale, const Vector3f& scalePivot, const Vector3f& sh);
    // Right-handed rotations about the axes.
    void setRotX(float radians);
    void setRotY(float radians);
    void setRotZ(float radians);
    // The rotation of a unit quaternion.
    void setRot(const Quatf& quat);

    // T(pos) * R(rot) * S(scale).
    void buildPRS(const Vector3f& pos, const Quatf& rot, const Vector3f& scale);
    // S(1/scale) * R(conjugate of rot) * T(-pos); scale components must not be 0.
    void buildPRSinverse(const Vector3f& pos, const Quatf& rot, const Vector3f& scale);
    // buildPRS followed by a turn of -pi/2 about x: cameras exported with z up.
    void buildBlenderCamera(const Vector3f& pos, const Quatf& rot, const Vector3f& scale);
    void buildBlenderCameraInverse(const Vector3f& pos, const Quatf& rot, const Vector3f& scale);

    // fovy is the full vertical field of view in radians.
    void setProject(float fovy, float aspect, float znear, float zfar);
    void setProjectInf(float fovy, float aspect, float znear);
    // z = znear maps to depth -1 and z = zfar to +1.
    void setProjectOrtho(float left, float right, float bottom, float top, float znear, float zfar);

    // The view from pos towards lookat, rolled about the view axis; lookat must differ from pos.
    void setCamera(const Vector3f& pos, const Vector3f& lookat, float roll);
    void setCameraInv(const Vector3f& pos, const Vector3f& lookat, float roll);

    // other may be this matrix itself.
    void multiplyFromLeft(const Matrix4x4Col& other);
    void multiplyFromRight(const Matrix4x4Col& other);
    Matrix4x4Col& operator*=(const Matrix4x4Col& other);
    Matrix4x4Col& operator+=(const Matrix4x4Col& other);
    Matrix4x4Col& operator*=(float factor);
    void transponate();

    // The first three rows of M * (v, 1); no division by w.
    Vector3f multiply(const Vector3f& v) const;
    Vector4f multiply(const Vector4f& v) const;
    Vector3f operator*(const Vector3f& v) const { return multiply(v); }
    Vector4f operator*(const Vector4f& v) const { return multiply(v); }
    // The upper-left 3x3 block, without translation.
    Vector3f multiplyVector(const Vector3f& v) const;
    Vector3f multiplyVectorWithTransponate(const Vector3f& v) const;

    // For a matrix built by setProject: the camera-space point at depth screen.z that projects to
    // the normalised device position (screen.x, screen.y).
    Vector3f getUnprojectedPoint(const Vector3f& screen) const;
    // From the near to the far plane through the device position; not normalised.
    Vector3f getUnprojectedDirection(const Vector3f& screen, float znear, float zfar) const;

private:
    void setFrustum(float xmin, float xmax, float ymin, float ymax, float znear);
    void setRotBlock(const Quatf& quat);
    // The identity with the axis from turned towards the axis to.
    void setPlaneRotation(int from, int to, float radians);
};

typedef Matrix4x4Col MatrixGL;
}
}

#endif
