/*
 * Builds, combines and applies 4x4 float matrices for placing objects, viewing and projecting.
 * Elements are stored column by column and vectors are columns on the right, so in a product the
 * right factor acts first and the translation sits in elements 12 to 14. The set and build methods
 * overwrite the whole matrix, starting from identity, zero or another builder, and the composite
 * ones then multiply further factors on from the left or right. The exception is setRotBlock,
 * which writes the upper 3x3 part and relies on its caller for the rest. Angles are in radians.
 */
#include "mb_matrix4x4col.h"

#include <cmath>

namespace kestrune
{
namespace mathbase
{
namespace
{
// The single-precision cosine of pi/2, which the exported cameras were built with.
const float kCosHalfPi = -4.371139e-8f;

// The camera's right (s), up (u) and forward (f) axes.
struct CameraAxes
{
    Vector3f s, u, f;

    // The axes come out mutually perpendicular and of unit length. pos and lookat must differ,
    // because their difference is normalized.
    CameraAxes(const Vector3f& pos, const Vector3f& lookat)
    {
        f = (lookat - pos).getNormalized();
        const bool vertical = f.x == 0.0f && f.z == 0.0f;
        // Looking straight up or down, f is parallel to the y axis and the cross product below
        // would be zero, so a horizontal up vector replaces it. Its sign follows f.y, which makes
        // s come out as (0, 0, 1) in both cases.
        const Vector3f up = vertical ? Vector3f(-f.y, 0.0f, 0.0f) : Vector3f(0.0f, 1.0f, 0.0f);
        // f and up are generally not perpendicular, so their cross product is shorter than 1 and
        // needs normalizing; u, made from two perpendicular unit vectors, does not.
        s = f.crossRHS(up).getNormalized();
        u = s.crossRHS(f);
    }
};
}

Matrix4x4Col::Matrix4x4Col()
{
    setIdentity();
}

Matrix4x4Col::Matrix4x4Col(const Vector3f& translation)
{
    setTranslation(translation);
}

Matrix4x4Col::Matrix4x4Col(const Quatf& rotation)
{
    setRot(rotation);
}

Vector4f Matrix4x4Col::getColumn(int column) const
{
    return Vector4f(at(0, column), at(1, column), at(2, column), at(3, column));
}

Vector4f Matrix4x4Col::getRow(int row) const
{
    return Vector4f(at(row, 0), at(row, 1), at(row, 2), at(row, 3));
}

void Matrix4x4Col::setZero()
{
    for (float& element : mData)
        element = 0.0f;
}

void Matrix4x4Col::setIdentity()
{
    setZero();
    mData[0] = mData[5] = mData[10] = mData[15] = 1.0f;
}

void Matrix4x4Col::setTranslation(const Vector3f& pos)
{
    setIdentity();
    mData[12] = pos.x;
    mData[13] = pos.y;
    mData[14] = pos.z;
}

void Matrix4x4Col::setTranslation(const Vector4f& pos)
{
    setIdentity();
    mData[12] = pos.x;
    mData[13] = pos.y;
    mData[14] = pos.z;
    // The given w lands in the corner element, so a value other than 1 also scales the w of
    // transformed vectors.
    mData[15] = pos.w;
}

void Matrix4x4Col::setScale(float scale)
{
    setScale(Vector3f(scale, scale, scale));
}

void Matrix4x4Col::setScale(const Vector3f& scale)
{
    setIdentity();
    mData[0] = scale.x;
    mData[5] = scale.y;
    mData[10] = scale.z;
}

void Matrix4x4Col::setScale(const Vector3f& scale, const Vector3f& scalePivot)
{
    setScale(scale);
    // An offset of (1 - scale) * pivot keeps the pivot in place: scale 2 and pivot 3 give -3, and
    // 2 * 3 - 3 is 3 again.
    mData[12] = (1.0f - scale.x) * scalePivot.x;
    mData[13] = (1.0f - scale.y) * scalePivot.y;
    mData[14] = (1.0f - scale.z) * scalePivot.z;
}

void Matrix4x4Col::setShear(const Vector3f& sh)
{
    setIdentity();
    // The shear terms are pairwise products of the components: (1, 2, 3) gives 2, 3 and 6. With
    // only one nonzero component there is no shear.
    at(0, 1) = sh.x * sh.y;
    at(0, 2) = sh.x * sh.z;
    at(1, 2) = sh.y * sh.z;
}

void Matrix4x4Col::setScaleAndShear(const Vector3f& scale, const Vector3f& scalePivot, const Vector3f& sh)
{
    // Equals the setShear matrix times the scale matrix, so each column carries its own scale
    // factor and scaling acts before the shear.
    setIdentity();
    at(0, 0) = scale.x;
    at(0, 1) = scale.y * sh.x * sh.y;
    at(0, 2) = scale.z * sh.x * sh.z;
    at(1, 1) = scale.y;
    at(1, 2) = scale.z * sh.y * sh.z;
    at(2, 2) = scale.z;
    // The pivot minus its transformed image, which holds the pivot still. It reads the shear
    // elements, so these must be set first.
    mData[12] = (1.0f - scale.x) * scalePivot.x - at(0, 1) * scalePivot.y - at(0, 2) * scalePivot.z;
    mData[13] = (1.0f - scale.y) * scalePivot.y - at(1, 2) * scalePivot.z;
    mData[14] = (1.0f - scale.z) * scalePivot.z;
}

// Turns the axis numbered from towards the axis numbered to: with 0, 1 and a quarter turn, (1, 0,
// 0) becomes (0, 1, 0). The two indices must differ.
void Matrix4x4Col::setPlaneRotation(int from, int to, float radians)
{
    setIdentity();
    const float c = std::cos(radians), s = std::sin(radians);
    at(from, from) = c;
    at(to, from) = s;
    at(from, to) = -s;
    at(to, to) = c;
}

void Matrix4x4Col::setRotX(float radians)
{
    setPlaneRotation(1, 2, radians);
}

void Matrix4x4Col::setRotY(float radians)
{
    // The order is z towards x, not x towards z, which keeps the turn right-handed like the other
    // two.
    setPlaneRotation(2, 0, radians);
}

void Matrix4x4Col::setRotZ(float radians)
{
    setPlaneRotation(0, 1, radians);
}

// Expects a unit quaternion, as other lengths do not give a pure rotation. A half-angle pair z = w
// = 0.7071 gives about 0 at (0, 0) and 1 at (1, 0), a quarter turn about z.
void Matrix4x4Col::setRotBlock(const Quatf& q)
{
    at(0, 0) = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    at(0, 1) = 2.0f * (q.x * q.y - q.w * q.z);
    at(0, 2) = 2.0f * (q.x * q.z + q.w * q.y);
    at(1, 0) = 2.0f * (q.x * q.y + q.w * q.z);
    at(1, 1) = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    at(1, 2) = 2.0f * (q.y * q.z - q.w * q.x);
    at(2, 0) = 2.0f * (q.x * q.z - q.w * q.y);
    at(2, 1) = 2.0f * (q.y * q.z + q.w * q.x);
    at(2, 2) = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
}

void Matrix4x4Col::setRot(const Quatf& quat)
{
    setIdentity();
    setRotBlock(quat);
}

void Matrix4x4Col::buildPRS(const Vector3f& pos, const Quatf& rot, const Vector3f& scale)
{
    setRot(rot);
    // Scaling the columns equals multiplying by the scale matrix from the right, so a point is
    // scaled first, then rotated, then moved.
    for (int row = 0; row < 3; ++row)
    {
        at(row, 0) *= scale.x;
        at(row, 1) *= scale.y;
        at(row, 2) *= scale.z;
    }
    mData[12] = pos.x;
    mData[13] = pos.y;
    mData[14] = pos.z;
}

void Matrix4x4Col::buildPRSinverse(const Vector3f& pos, const Quatf& rot, const Vector3f& scale)
{
    // The inverse takes the factors of buildPRS in reverse: the move is undone first, then the
    // rotation, then the scale. No scale component may be zero.
    setScale(Vector3f(1.0f / scale.x, 1.0f / scale.y, 1.0f / scale.z));
    Matrix4x4Col rotation;
    rotation.setRot(rot.getInverse());
    multiplyFromRight(rotation);
    multiplyFromRight(Matrix4x4Col(-pos));
}

void Matrix4x4Col::buildBlenderCamera(const Vector3f& pos, const Quatf& rot, const Vector3f& scale)
{
    buildPRS(pos, rot, scale);
    Matrix4x4Col turn;
    // A turn of minus 90 degrees about x. Multiplied from the right, it acts before the placement
    // and sends the camera's own z axis to y.
    turn.at(1, 1) = turn.at(2, 2) = kCosHalfPi;
    turn.at(2, 1) = -1.0f;
    turn.at(1, 2) = 1.0f;
    multiplyFromRight(turn);
}

void Matrix4x4Col::buildBlenderCameraInverse(const Vector3f& pos, const Quatf& rot, const Vector3f& scale)
{
    setIdentity();
    // The off-diagonal signs are opposite to those in buildBlenderCamera, which turns the other
    // way. This turn stands left of the inverse placement because it must be undone last.
    at(1, 1) = at(2, 2) = kCosHalfPi;
    at(2, 1) = 1.0f;
    at(1, 2) = -1.0f;
    Matrix4x4Col inverse;
    inverse.buildPRSinverse(pos, rot, scale);
    multiplyFromRight(inverse);
}

// Fills the parts that do not depend on the far plane; the caller must still set (2, 2) and (2,
// 3), which stay zero here. The -1 at (3, 2) makes the resulting w equal to -z, the distance in
// front of a camera looking along -z.
void Matrix4x4Col::setFrustum(float xmin, float xmax, float ymin, float ymax, float znear)
{
    setZero();
    at(0, 0) = 2.0f * znear / (xmax - xmin);
    at(1, 1) = 2.0f * znear / (ymax - ymin);
    at(0, 2) = (xmax + xmin) / (xmax - xmin);
    at(1, 2) = (ymax + ymin) / (ymax - ymin);
    at(3, 2) = -1.0f;
}

void Matrix4x4Col::setProject(float fovy, float aspect, float znear, float zfar)
{
    // fovy is the full vertical angle, hence the half. At a quarter turn ymax equals znear, and
    // the y scale becomes 1.
    const float ymax = std::tan(0.5f * fovy) * znear;
    const float ymin = -ymax;
    setFrustum(aspect * ymin, aspect * ymax, ymin, ymax, znear);
    // After division by w, z = -znear gives -1 and z = -zfar gives 1. With planes 1 and 3 the
    // elements are -2 and -3, so z = -3 gives 3 / 3.
    at(2, 2) = -(zfar + znear) / (zfar - znear);
    at(2, 3) = -2.0f * zfar * znear / (zfar - znear);
}

void Matrix4x4Col::setProjectInf(float fovy, float aspect, float znear)
{
    const float ymax = static_cast<float>(std::tan(0.5 * static_cast<double>(fovy))) * znear;
    const float ymin = -ymax;
    setFrustum(aspect * ymin, aspect * ymax, ymin, ymax, znear);
    // The limits of the setProject terms as zfar grows without bound: the near plane still gives
    // -1, and depth approaches 1 with distance.
    at(2, 2) = -1.0f;
    at(2, 3) = -2.0f * znear;
}

void Matrix4x4Col::setProjectOrtho(float left, float right, float bottom, float top, float znear, float zfar)
{
    setZero();
    // Together with the offset in the last column this maps left to -1 and right to 1: for 0 and 4
    // the scale is 0.5 and the offset -1.
    at(0, 0) = 2.0f / (right - left);
    at(1, 1) = 2.0f / (top - bottom);
    at(2, 2) = 2.0f / (zfar - znear);
    at(0, 3) = -(right + left) / (right - left);
    at(1, 3) = -(top + bottom) / (top - bottom);
    at(2, 3) = -(zfar + znear) / (zfar - znear);
    at(3, 3) = 1.0f;
}

void Matrix4x4Col::setCamera(const Vector3f& pos, const Vector3f& lookat, float roll)
{
    const CameraAxes axes(pos, lookat);
    setIdentity();
    for (int column = 0; column < 3; ++column)
    {
        // The rows are the camera axes, which is the transpose and so the inverse of the rotation
        // in setCameraInv. The forward axis is negated because the view looks along -z.
        at(0, column) = axes.s[column];
        at(1, column) = axes.u[column];
        at(2, column) = -axes.f[column];
    }
    // These offsets send pos itself to the origin.
    mData[12] = -axes.s.dot(pos);
    mData[13] = -axes.u.dot(pos);
    mData[14] = axes.f.dot(pos);
    Matrix4x4Col rollMatrix;
    rollMatrix.setRotZ(-roll);
    // From the left, so the roll acts after the change to camera space, about the viewing axis.
    multiplyFromLeft(rollMatrix);
}

void Matrix4x4Col::setCameraInv(const Vector3f& pos, const Vector3f& lookat, float roll)
{
    const CameraAxes axes(pos, lookat);
    setIdentity();
    for (int row = 0; row < 3; ++row)
    {
        at(row, 0) = axes.s[row];
        at(row, 1) = axes.u[row];
        at(row, 2) = -axes.f[row];
        at(row, 3) = pos[row];
    }
    Matrix4x4Col rollMatrix;
    rollMatrix.setRotZ(roll);
    // Opposite angle and opposite side from setCamera, so the two matrices undo each other for the
    // same arguments.
    multiplyFromRight(rollMatrix);
}

namespace
{
// result must not overlap either operand, since their elements are read again after the first ones
// are written. The callers therefore pass a local array and copy it back, which also lets a matrix
// be multiplied by itself.
void multiplyInto(float* result, const Matrix4x4Col& left, const Matrix4x4Col& right)
{
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += left.at(row, k) * right.at(k, column);
            result[4 * column + row] = sum;
        }
}
}

void Matrix4x4Col::multiplyFromLeft(const Matrix4x4Col& other)
{
    float product[16];
    multiplyInto(product, other, *this);
    for (int i = 0; i < 16; ++i)
        mData[i] = product[i];
}

void Matrix4x4Col::multiplyFromRight(const Matrix4x4Col& other)
{
    float product[16];
    multiplyInto(product, *this, other);
    for (int i = 0; i < 16; ++i)
        mData[i] = product[i];
}

Matrix4x4Col& Matrix4x4Col::operator*=(const Matrix4x4Col& other)
{
    multiplyFromRight(other);
    return *this;
}

Matrix4x4Col& Matrix4x4Col::operator+=(const Matrix4x4Col& other)
{
    for (int i = 0; i < 16; ++i)
        mData[i] += other.mData[i];
    return *this;
}

Matrix4x4Col& Matrix4x4Col::operator*=(float factor)
{
    for (float& element : mData)
        element *= factor;
    return *this;
}

void Matrix4x4Col::transponate()
{
    // Visits just the elements above the diagonal; going over all of them would swap each pair
    // twice and change nothing.
    for (int row = 0; row < 4; ++row)
        for (int column = row + 1; column < 4; ++column)
        {
            const float swapped = at(row, column);
            at(row, column) = at(column, row);
            at(column, row) = swapped;
        }
}

// Treats v as a point with w = 1. The bottom row is ignored and nothing is divided by w, so a
// projection needs the Vector4f overload.
Vector3f Matrix4x4Col::multiply(const Vector3f& v) const
{
    return multiplyVector(v) + Vector3f(mData[12], mData[13], mData[14]);
}

Vector4f Matrix4x4Col::multiply(const Vector4f& v) const
{
    Vector4f result;
    for (int row = 0; row < 4; ++row)
        result[row] = at(row, 0) * v.x + at(row, 1) * v.y + at(row, 2) * v.z + at(row, 3) * v.w;
    return result;
}

// Leaves out the translation, as suits directions and offsets.
Vector3f Matrix4x4Col::multiplyVector(const Vector3f& v) const
{
    Vector3f result;
    for (int row = 0; row < 3; ++row)
        result[row] = at(row, 0) * v.x + at(row, 1) * v.y + at(row, 2) * v.z;
    return result;
}

// Applies the transposed 3x3 part without building it. For a pure rotation this is the inverse; a
// scale would be applied again, not undone.
Vector3f Matrix4x4Col::multiplyVectorWithTransponate(const Vector3f& v) const
{
    Vector3f result;
    for (int row = 0; row < 3; ++row)
        result[row] = at(0, row) * v.x + at(1, row) * v.y + at(2, row) * v.z;
    return result;
}

// Inverts a matrix of the setFrustum form for x and y. screen.z is the camera-space depth,
// negative in front of the camera, and is returned unchanged; x and y are the projected
// coordinates after division by w.
Vector3f Matrix4x4Col::getUnprojectedPoint(const Vector3f& screen) const
{
    const float d = screen.z;
    return Vector3f((-screen.x * d - mData[8] * d) / mData[0], (-screen.y * d - mData[9] * d) / mData[5], d);
}

Vector3f Matrix4x4Col::getUnprojectedDirection(const Vector3f& screen, float znear, float zfar) const
{
    // Runs from the near-plane point to the far-plane point and is not normalized: through the
    // centre of a symmetric view with planes 1 and 10 it is (0, 0, -9).
    return getUnprojectedPoint(Vector3f(screen.x, screen.y, -zfar)) -
           getUnprojectedPoint(Vector3f(screen.x, screen.y, -znear));
}
}
}
