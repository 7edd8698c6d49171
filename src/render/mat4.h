// A 4 x 4 matrix in column-major order, as OpenGL reads it, and the few builders the renderer
// needs: perspective projection, orthographic projection, the view of a camera transform.
#pragma once

#include "platform/math.h"
#include "platform/transform.h"

#include <array>

namespace pawvane::render {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }
    float at(int row, int col) const { return m[static_cast<size_t>(col * 4 + row)]; }
    const float* data() const { return m.data(); }

    friend Mat4 operator*(const Mat4& a, const Mat4& b);
    Vector3 TransformPoint(Vector3 p) const; // with the divide by w

    // Vertical field of view in degrees; aspect is width / height. Right-handed view space
    // looking down -z, as OpenGL expects.
    static Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
    static Mat4 Ortho(float left, float right, float bottom, float top, float nearZ, float farZ);
    static Mat4 FromMatrix34(const Matrix34& t);
    // The world-to-view matrix of a camera placed by `cameraToWorld`. The engine's cameras look
    // along their +z (left-handed, as editor engines have it); view space looks down -z, so z
    // flips here.
    static Mat4 View(const Matrix34& cameraToWorld);
};

} // namespace pawvane::render
