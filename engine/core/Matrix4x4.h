#pragma once
// 4x4 matrix, column-major storage; m[c * 4 + r] is row r, column c. Points are column vectors.
#include "engine/core/Quaternion.h"

namespace engine
{
struct Matrix4x4
{
    float m[16] = {};

    static Matrix4x4 identity();
    static Matrix4x4 zero() { return {}; }
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    /// Translation * rotation * scale.
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    /// Perspective projection (fov in degrees, vertical), clip space z in [-1, 1].
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    /// View matrix of a camera at eye looking along +z towards target (left-handed).
    static Matrix4x4 LookAt(Vector3 eye, Vector3 target, Vector3 up);

    float operator()(int row, int col) const { return m[col * 4 + row]; }
    float& operator()(int row, int col) { return m[col * 4 + row]; }
    Vector4 GetColumn(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
    Vector4 GetRow(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }
    void SetColumn(int c, Vector4 v);

    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;

    /// Full projective transform of a point (divides by w).
    Vector3 MultiplyPoint(Vector3 p) const;
    /// Affine transform of a point (ignores the projective row).
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Vector4 operator*(Vector4 v) const;
    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);

    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    Quaternion rotation() const;
    Vector3 lossyScale() const;
};
} // namespace engine
