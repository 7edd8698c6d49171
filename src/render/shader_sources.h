// The GLSL of the renderer, written once for two dialects: desktop OpenGL 3.3 core and OpenGL ES
// 3.00 (phones, later). The bodies use only what both have — in/out, layout locations on vertex
// inputs, no gl_FragColor, explicit precision in ES — and the version line (and, for ES, the
// default precision) is put in front by Source().
#pragma once

#include <string>
#include <vector>

namespace pawvane::render {

enum class ShaderDialect { Gl33Core, Es300 };
enum class ShaderStage { Vertex, Fragment };

struct ShaderPair {
    const char* name;
    const char* vertex;   // body without the version line
    const char* fragment; // body without the version line
};

// The mesh shader: instanced, world bend, simple directional and ambient light, linear fog.
const ShaderPair& MeshShader();
// The UI shader: sprites and text from two atlases, gradients by vertex colour, clip rectangles.
const ShaderPair& UiShader();
// The stretch of the scaled 3D view onto the screen: one textured triangle over the viewport.
const ShaderPair& StretchShader();
const std::vector<const ShaderPair*>& AllShaders();

// The full source of one stage in one dialect.
std::string Source(const ShaderPair& shader, ShaderStage stage, ShaderDialect dialect);

} // namespace pawvane::render
