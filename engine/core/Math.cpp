/*
 * Implements the engine's maths: damped smoothing, quaternion rotations, 4x4 matrices, HSV colour
 * conversion and a ray test against a box. Angles cross the interface in degrees and are turned
 * into radians inside. Matrices are column-major (element row, c sits at m[c * 4 + row]) and
 * multiply column vectors, so the right-hand factor applies first. Rotations can be built from an
 * axis, Euler angles or directions, and reach matrices through Rotate and TRS; rotation() goes
 * back through FromBasis. Nothing here keeps state between calls, and the caller holds the
 * smoothing velocity.
 */
#include "engine/core/Math.h"

namespace engine
{
// ---- Mathf / Vector3 ---------------------------------------------------------------------------

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed)
{
    // The floor keeps the division below finite when smoothTime is zero or negative.
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed, since the spring's pull grows with it. The working
    // target moves to match, while `original` keeps the real one for the overshoot test.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // Both sides agree when the step has passed the target, from below or from above; the result
    // then lands exactly on it.
    if ((original - current > 0.0f) == (result > original))
    {
        result = original;
        velocity = (result - original) / deltaTime;
    }
    return result;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                            float maxSpeed)
{
    // The axes are damped independently, so maxSpeed limits each component and not the length of
    // the vector.
    return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
            Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
            Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
}

// ---- Quaternion --------------------------------------------------------------------------------

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis)
{
    Vector3 n = axis.normalized();
    // An axis without direction yields no rotation.
    if (n.sqrMagnitude() == 0.0f) return identity();
    // Quaternions store the half angle: 90 degrees about up becomes (0, 0.707, 0, 0.707).
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// eulerAngles() unpacks exactly this order, so the two must change together.
Quaternion Quaternion::Euler(float ex, float ey, float ez)
{
    // z first, then x, then y, about the fixed axes: q = qy * qx * qz.
    return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) * AngleAxis(ez, Vector3::forward());
}

static float WrapDegrees(float a)
{
    // fmod keeps the sign of its input, so -90 stays -90 and needs the 360 added to become 270.
    a = std::fmod(a, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // A tiny negative such as -0.000001 plus 360 rounds to 360 in float; this brings it back to 0
    // and keeps the range half open.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

Vector3 Quaternion::eulerAngles() const
{
    // Rows of R = Ry * Rx * Rz: m12 = -sin(x), m02 = sin(y)cos(x), m22 = cos(y)cos(x),
    // m10 = cos(x)sin(z), m11 = cos(x)cos(z).
    Quaternion q = normalized();
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    float m00 = 1 - 2 * (yy + zz), m02 = 2 * (xz + wy);
    float m10 = 2 * (xy + wz), m11 = 1 - 2 * (xx + zz), m12 = 2 * (yz - wx);
    float m20 = 2 * (xz - wy), m22 = 1 - 2 * (xx + yy);
    // Rounding can push the sine slightly past 1, where asin returns NaN.
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ax, ay, az;
    // Beyond roughly 89.7 degrees of pitch cos(x) nearly vanishes, and with it all four terms fed
    // to atan2 here.
    if (std::fabs(sx) < 0.99999f)
    {
        ax = std::asin(sx);
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    }
    else
    {
        // Gimbal lock: fold z into y.
        ax = sx > 0 ? Mathf::PI / 2 : -Mathf::PI / 2;
        // At x = 90 only y - z can be recovered: y = 50, z = 20 comes back as y = 30, z = 0. At x
        // = -90 it is y + z.
        ay = std::atan2(-m20, m00);
        az = 0.0f;
    }
    return {WrapDegrees(ax * Mathf::Rad2Deg), WrapDegrees(ay * Mathf::Rad2Deg), WrapDegrees(az * Mathf::Rad2Deg)};
}

Quaternion Quaternion::Normalize(Quaternion q)
{
    float m = std::sqrt(Dot(q, q));
    // Too short to carry a direction; identity avoids dividing by almost zero.
    if (m < Mathf::Epsilon) return identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

float Quaternion::Angle(Quaternion a, Quaternion b)
{
    // q and -q are the same rotation, so the sign is dropped and the result lies in 0 to 180. The
    // cap keeps acos in its domain.
    float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    // Differences under about 0.16 degrees count as zero, which RotateTowards takes as arrival.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t)
{
    float cosom = Dot(a, b);
    // Negating b leaves its rotation unchanged but makes the blend take the shorter way round.
    if (cosom < 0.0f)
    {
        cosom = -cosom;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    float s0, s1;
    // For nearly equal inputs sinom approaches zero, so plain linear weights replace the division.
    // Otherwise, t = 0.5 with omega at 90 degrees weights both ends by 0.707.
    if (1.0f - cosom > 1e-6f)
    {
        float omega = std::acos(Mathf::Min(cosom, 1.0f));
        float sinom = std::sin(omega);
        s0 = std::sin((1.0f - t) * omega) / sinom;
        s1 = std::sin(t * omega) / sinom;
    }
    else
    {
        s0 = 1.0f - t;
        s1 = t;
    }
    return Normalize({s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t)
{
    t = Mathf::Clamp01(t);
    // Same shorter-way flip as in SlerpUnclamped. The straight blend is renormalised, so its
    // turning speed is not quite constant over t.
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees)
{
    float angle = Angle(from, to);
    // Returns the goal itself and keeps the division below away from zero.
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. The cap stops overshoot; a negative limit
    // turns away from the goal.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const
{
    Quaternion q = normalized();
    // Choosing the form with w >= 0 keeps the angle within 180: 270 degrees about up is reported
    // as 90 about down.
    if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
    degrees = 2.0f * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    float s = std::sqrt(Mathf::Max(0.0f, 1.0f - q.w * q.w));
    // Without rotation any axis would do, so a fixed one replaces a division by almost zero.
    axis = s < 1e-6f ? Vector3::right() : Vector3(q.x / s, q.y / s, q.z / s);
}

static Quaternion FromBasis(Vector3 xa, Vector3 ya, Vector3 za)
{
    // Columns are the rotated axes.
    float m00 = xa.x, m01 = ya.x, m02 = za.x;
    float m10 = xa.y, m11 = ya.y, m12 = za.y;
    float m20 = xa.z, m21 = ya.z, m22 = za.z;
    // For a rotation the trace equals 4w² - 1. Each branch takes the root for a component that is
    // large enough to divide by: identity has trace 3, so s = 4 and w = 1, while a half turn about
    // x has trace -1 and takes the m00 branch with x = 1. The axes must be unit length and
    // perpendicular.
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f)
    {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    }
    else if (m00 > m11 && m00 > m22)
    {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    }
    else if (m11 > m22)
    {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    }
    else
    {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up)
{
    Vector3 za = forward.normalized();
    if (za.sqrMagnitude() == 0.0f) return identity();
    Vector3 xa = Vector3::Cross(up, za);
    // Also true for a zero up vector.
    if (xa.sqrMagnitude() < 1e-12f)
    {
        // Up parallel to forward: turn from +z by the shortest arc.
        return FromToRotation(Vector3::forward(), za);
    }
    // The cross product is shorter than 1 unless up is perpendicular to forward, so it must be
    // rescaled.
    xa = xa.normalized();
    // Rebuilt from the other two axes, so the given up only needs to point roughly upwards.
    Vector3 ya = Vector3::Cross(za, xa);
    return FromBasis(xa, ya, za);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to)
{
    Vector3 a = from.normalized(), b = to.normalized();
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity();
    // For opposite directions the cross product vanishes, so any perpendicular axis serves for the
    // half turn. right x a is tried first, and up x a replaces it when a lies along x.
    if (d <= -1.0f + 1e-6f)
    {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // Cross product and 1 + cosine share the factor 2cos(half angle), so normalising gives the
    // half-angle quaternion without trigonometry. From x to y: (0, 0, 1, 1) becomes (0, 0, 0.707,
    // 0.707).
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

// ---- Matrix4x4 ---------------------------------------------------------------------------------

Matrix4x4 Matrix4x4::identity()
{
    // Only the diagonal is written, so this relies on a default-constructed matrix being all zero,
    // as Perspective does.
    Matrix4x4 r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 t)
{
    Matrix4x4 r = identity();
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

// Expects a unit quaternion; it does not normalise, so another length would distort the matrix.
Matrix4x4 Matrix4x4::Rotate(Quaternion q)
{
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r = identity();
    r(0, 0) = 1 - 2 * (yy + zz);
    r(0, 1) = 2 * (xy - wz);
    r(0, 2) = 2 * (xz + wy);
    r(1, 0) = 2 * (xy + wz);
    r(1, 1) = 1 - 2 * (xx + zz);
    r(1, 2) = 2 * (yz - wx);
    r(2, 0) = 2 * (xz - wy);
    r(2, 1) = 2 * (yz + wx);
    r(2, 2) = 1 - 2 * (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s)
{
    Matrix4x4 r = identity();
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s)
{
    Matrix4x4 r = Rotate(q);
    // Scaling the columns equals Translate * Rotate * Scale without the full products: a point is
    // scaled, then rotated, then moved.
    for (int row = 0; row < 3; ++row)
    {
        r(row, 0) *= s.x;
        r(row, 1) *= s.y;
        r(row, 2) *= s.z;
    }
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar)
{
    // The field of view is vertical; 90 degrees gives f = 1. Aspect must not be 0, and zNear and
    // zFar must differ.
    float f = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // Together with the next term and the divide by w = z, depth maps to -1 at zNear and 1 at
    // zFar. For 1 and 3 the terms are 2 and -3: z = 1 gives -1 / 1, z = 3 gives 3 / 3.
    r(2, 2) = (zFar + zNear) / (zFar - zNear);
    r(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    r(3, 2) = 1.0f; // left-handed: view space +z is in front of the camera
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    Matrix4x4 r = identity();
    // Each axis is scaled and shifted to -1..1: left 0 and right 800 give 0.0025 and -1, so x =
    // 800 lands on 1. Opposite planes must not coincide.
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 eye, Vector3 target, Vector3 up)
{
    Quaternion q = Quaternion::LookRotation(target - eye, up);
    // Inverting the camera's placement in the world gives the world-to-view matrix. If eye equals
    // target, LookRotation returns identity and only the shift remains.
    return TRS(eye, q, Vector3::one()).inverse();
}

void Matrix4x4::SetColumn(int c, Vector4 v)
{
    m[c * 4] = v.x;
    m[c * 4 + 1] = v.y;
    m[c * 4 + 2] = v.z;
    m[c * 4 + 3] = v.w;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b)
{
    // Filled separately from the inputs, so a = a * b is fine.
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
        {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += a(row, k) * b(k, c);
            r(row, c) = s;
        }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const
{
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const
{
    Vector4 r = *this * Vector4(p, 1.0f);
    // Perspective divide; with w = 0 the coordinates are returned undivided.
    float w = r.w != 0.0f ? 1.0f / r.w : 1.0f;
    return {r.x * w, r.y * w, r.z * w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const
{
    // Ignores the bottom row, so it agrees with MultiplyPoint only for matrices whose last row is
    // 0, 0, 0, 1.
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const
{
    // Directions have no position, so the translation column is left out.
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4x4 Matrix4x4::transpose() const
{
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c) r(row, c) = (*this)(c, row);
    return r;
}

float Matrix4x4::determinant() const
{
    const float* a = m;
    // b00 to b05 are 2x2 minors of the first two columns, b06 to b11 of the last two; pairing them
    // gives the determinant. inverse() uses the same twelve.
    float b00 = a[0] * a[5] - a[1] * a[4], b01 = a[0] * a[6] - a[2] * a[4], b02 = a[0] * a[7] - a[3] * a[4];
    float b03 = a[1] * a[6] - a[2] * a[5], b04 = a[1] * a[7] - a[3] * a[5], b05 = a[2] * a[7] - a[3] * a[6];
    float b06 = a[8] * a[13] - a[9] * a[12], b07 = a[8] * a[14] - a[10] * a[12], b08 = a[8] * a[15] - a[11] * a[12];
    float b09 = a[9] * a[14] - a[10] * a[13], b10 = a[9] * a[15] - a[11] * a[13], b11 = a[10] * a[15] - a[11] * a[14];
    return b00 * b11 - b01 * b10 + b02 * b09 + b03 * b08 - b04 * b07 + b05 * b06;
}

Matrix4x4 Matrix4x4::inverse() const
{
    const float* a = m;
    float b00 = a[0] * a[5] - a[1] * a[4], b01 = a[0] * a[6] - a[2] * a[4], b02 = a[0] * a[7] - a[3] * a[4];
    float b03 = a[1] * a[6] - a[2] * a[5], b04 = a[1] * a[7] - a[3] * a[5], b05 = a[2] * a[7] - a[3] * a[6];
    float b06 = a[8] * a[13] - a[9] * a[12], b07 = a[8] * a[14] - a[10] * a[12], b08 = a[8] * a[15] - a[11] * a[12];
    float b09 = a[9] * a[14] - a[10] * a[13], b10 = a[9] * a[15] - a[11] * a[13], b11 = a[10] * a[15] - a[11] * a[14];
    float det = b00 * b11 - b01 * b10 + b02 * b09 + b03 * b08 - b04 * b07 + b05 * b06;
    // A matrix that cannot be inverted, such as one with a zero scale on an axis, yields all zeros
    // instead of an error. The test is exact, so nearly singular input still goes through with
    // very large values.
    if (det == 0.0f) return zero();
    float inv = 1.0f / det;
    Matrix4x4 r;
    float* o = r.m;
    // Each entry is a transposed cofactor over the determinant, so index order and signs must stay
    // in step with the minors above.
    o[0] = (a[5] * b11 - a[6] * b10 + a[7] * b09) * inv;
    o[1] = (a[2] * b10 - a[1] * b11 - a[3] * b09) * inv;
    o[2] = (a[13] * b05 - a[14] * b04 + a[15] * b03) * inv;
    o[3] = (a[10] * b04 - a[9] * b05 - a[11] * b03) * inv;
    o[4] = (a[6] * b08 - a[4] * b11 - a[7] * b07) * inv;
    o[5] = (a[0] * b11 - a[2] * b08 + a[3] * b07) * inv;
    o[6] = (a[14] * b02 - a[12] * b05 - a[15] * b01) * inv;
    o[7] = (a[8] * b05 - a[10] * b02 + a[11] * b01) * inv;
    o[8] = (a[4] * b10 - a[5] * b08 + a[7] * b06) * inv;
    o[9] = (a[1] * b08 - a[0] * b10 - a[3] * b06) * inv;
    o[10] = (a[12] * b04 - a[13] * b02 + a[15] * b00) * inv;
    o[11] = (a[9] * b02 - a[8] * b04 - a[11] * b00) * inv;
    o[12] = (a[5] * b07 - a[4] * b09 - a[6] * b06) * inv;
    o[13] = (a[0] * b09 - a[1] * b07 + a[2] * b06) * inv;
    o[14] = (a[13] * b01 - a[12] * b03 - a[14] * b00) * inv;
    o[15] = (a[8] * b03 - a[9] * b01 + a[10] * b00) * inv;
    return r;
}

Vector3 Matrix4x4::lossyScale() const
{
    // Lengths of the basis columns, hence never negative: a mirroring scale of -2 reads as 2.
    return {Vector3(m[0], m[1], m[2]).magnitude(), Vector3(m[4], m[5], m[6]).magnitude(),
            Vector3(m[8], m[9], m[10]).magnitude()};
}

Quaternion Matrix4x4::rotation() const
{
    Vector3 s = lossyScale();
    // Divides the scale out so FromBasis sees unit axes; a column of zero length stays zero
    // instead of becoming NaN.
    auto col = [&](int c, float k) { return k != 0.0f ? Vector3(m[c * 4], m[c * 4 + 1], m[c * 4 + 2]) / k : Vector3(); };
    return FromBasis(col(0, s.x), col(1, s.y), col(2, s.z));
}

// ---- Color, Bounds -----------------------------------------------------------------------------

Color Color::HSVToRGB(float h, float s, float v)
{
    if (s <= 0.0f) return {v, v, v, 1};
    // Hue wraps around, then spreads over six sectors, with f the position inside one. Hue 0.5 at
    // full s and v gives sector 3, f = 0 and (0, 1, 1), cyan.
    h = Mathf::Repeat(h, 1.0f) * 6.0f;
    int i = static_cast<int>(std::floor(h));
    float f = h - static_cast<float>(i);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    // The modulo folds a hue that reaches 6 back onto sector 0.
    switch (i % 6)
    {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
    }
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v)
{
    float mx = Mathf::Max(c.r, Mathf::Max(c.g, c.b)), mn = Mathf::Min(c.r, Mathf::Min(c.g, c.b));
    float d = mx - mn;
    v = mx;
    // Black has no saturation, and the test avoids dividing by zero.
    s = mx > 0.0f ? d / mx : 0.0f;
    // Greys have no hue; 0 is reported.
    if (d <= 0.0f)
    {
        h = 0.0f;
        return;
    }
    // The largest channel picks the sector. Adding 6 when green is below blue keeps hue from going
    // negative: (1, 0, 0.5) gives 5.5, then 0.917.
    if (mx == c.r) h = (c.g - c.b) / d + (c.g < c.b ? 6.0f : 0.0f);
    else if (mx == c.g) h = (c.b - c.r) / d + 2.0f;
    else h = (c.r - c.g) / d + 4.0f;
    h /= 6.0f;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const
{
    Vector3 mn = min(), mx = max();
    // The ray's overlap with the box, narrowed by one pair of planes per axis. It starts as the
    // whole line.
    float tmin = -Mathf::Infinity, tmax = Mathf::Infinity;
    for (int i = 0; i < 3; ++i)
    {
        float o = ray.origin[i], d = ray.direction[i];
        // Parallel to this pair of planes: the ray can only hit if it already runs between them,
        // and dividing would blow up.
        if (std::fabs(d) < 1e-12f)
        {
            if (o < mn[i] || o > mx[i]) return false;
            continue;
        }
        float t1 = (mn[i] - o) / d, t2 = (mx[i] - o) / d;
        // A negative direction meets the far plane first.
        if (t1 > t2) std::swap(t1, t2);
        tmin = Mathf::Max(tmin, t1);
        tmax = Mathf::Min(tmax, t2);
        if (tmin > tmax) return false;
    }
    // The whole overlap lies behind the origin.
    if (tmax < 0.0f) return false;
    // An origin inside the box reports 0. For a box from -1 to 1, an origin at z = -5 heading
    // along +z gives the span 4 to 6 and so 4. The value counts in lengths of ray.direction and is
    // left untouched on a miss.
    distance = tmin > 0.0f ? tmin : 0.0f;
    return true;
}
} // namespace engine
