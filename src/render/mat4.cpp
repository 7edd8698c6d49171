/*
 * Builds and combines the renderer's matrices for column vectors: in a * b, b acts on the point
 * first, so a full chain reads projection * view * world. The builders start from the identity
 * that a default Mat4 holds and overwrite just the cells they need. Both projections send the near
 * plane to z = -1 and the far plane to +1.
 */
#include "mat4.h"

#include <cmath>

namespace pawvane::render {

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += a.at(row, k) * b.at(k, c);
            r.at(row, c) = s;
        }
    return r;
}

Vector3 Mat4::TransformPoint(Vector3 p) const {
    const float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
    const float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
    const float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
    const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    // With w = 0 there is no finite point, so x, y and z are returned undivided.
    const float inv = w != 0 ? 1.0f / w : 1.0f;
    return {x * inv, y * inv, z * inv};
}

Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
    // Cotangent of half the angle: 90 degrees gives tan 45 = 1, so f = 1.
    const float f = 1.0f / std::tan(fovYDegrees * mathf::Deg2Rad * 0.5f);
    Mat4 r;
    // The identity's 1 at (3, 3) has to go: w must be exactly -z for the perspective divide.
    r.m.fill(0);
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    r.at(2, 2) = (farZ + nearZ) / (nearZ - farZ);
    r.at(2, 3) = 2 * farZ * nearZ / (nearZ - farZ);
    r.at(3, 2) = -1;
    return r;
}

Mat4 Mat4::Ortho(float left, float right, float bottom, float top, float nearZ, float farZ) {
    Mat4 r;
    r.at(0, 0) = 2 / (right - left);
    r.at(1, 1) = 2 / (top - bottom);
    r.at(2, 2) = -2 / (farZ - nearZ);
    r.at(0, 3) = -(right + left) / (right - left);
    r.at(1, 3) = -(top + bottom) / (top - bottom);
    r.at(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
    return r;
}

Mat4 Mat4::FromMatrix34(const Matrix34& t) {
    Mat4 r;
    const Vector3 cols[4] = {t.x, t.y, t.z, t.origin};
    for (int c = 0; c < 4; ++c) {
        r.at(0, c) = cols[c].x;
        r.at(1, c) = cols[c].y;
        r.at(2, c) = cols[c].z;
        r.at(3, c) = c == 3 ? 1.0f : 0.0f;
    }
    return r;
}

Mat4 Mat4::View(const Matrix34& cameraToWorld) {
    // Unit axes: the camera's scale must not scale the world.
    auto unit = [](Vector3 v) {
        const float l = v.Length();
        // A zero-length axis stays zero, which avoids a division by zero.
        return l > 0 ? v / l : v;
    };
    const Vector3 right = unit(cameraToWorld.x), up = unit(cameraToWorld.y);
    const Vector3 forward = unit(cameraToWorld.z), eye = cameraToWorld.origin;
    auto dot = [](Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    Mat4 r;
    const Vector3 rows[3] = {right, up, -forward};
    for (int row = 0; row < 3; ++row) {
        r.at(row, 0) = rows[row].x;
        r.at(row, 1) = rows[row].y;
        r.at(row, 2) = rows[row].z;
        // Moves the eye to the view-space origin. With the negated forward row, a point 5 units
        // ahead gets z = -5.
        r.at(row, 3) = -dot(rows[row], eye);
    }
    return r;
}

} // namespace pawvane::render
