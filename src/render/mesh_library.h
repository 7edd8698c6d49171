// Every mesh the renderer draws, built once at start and uploaded into one vertex buffer and one
// index buffer, so that any instanced draw only moves an offset.
//
// Keys: the simple kinds first (MeshKind order), then the composite shapes in
// CompositeShapes::Names() order. A composite name the table lacks draws as a box (logged once
// per name by the scene renderer).
#pragma once

#include "composite_shapes.h"
#include "gl.h"
#include "mesh_data.h"
#include "platform/mesh_renderer.h"

#include <string_view>
#include <vector>

namespace pawvane::render {

struct MeshRange {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class MeshLibrary {
public:
    // The simple kinds take keys 0..6 (Composite's slot holds a box); composites follow.
    static constexpr int kFirstCompositeKey = static_cast<int>(MeshKind::Composite) + 1;

    // Needs a current GL context; binds `vao` while it sets up the vertex attributes 0..2.
    explicit MeshLibrary(GLuint vao);
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    // The key of a renderer's mesh; -1 for a composite name the table lacks.
    int KeyOf(MeshKind kind, std::string_view compositeName) const;
    int KeyOf(MeshKind kind) const { return static_cast<int>(kind); }
    const MeshRange& range(int key) const { return ranges_.at(static_cast<size_t>(key)); }
    // How the mesh of that key is drawn beyond its triangles (the simple kinds: plainly).
    const ShapeLook& look(int key) const { return looks_.at(static_cast<size_t>(key)); }
    size_t meshCount() const { return ranges_.size(); }
    size_t vertexCount() const { return vertexCount_; }
    size_t triangleCount() const { return triangleCount_; }

    // The CPU meshes in key order (what the constructor uploads); for tests.
    static std::vector<MeshData> BuildAll();

private:
    std::vector<MeshRange> ranges_;
    std::vector<ShapeLook> looks_;
    GLuint vertexBuffer_ = 0, indexBuffer_ = 0;
    size_t vertexCount_ = 0, triangleCount_ = 0;
};

} // namespace pawvane::render
