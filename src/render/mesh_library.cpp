/*
 * Builds the meshes as CPU data, then merges them into one vertex buffer and one index buffer. A
 * mesh's place in BuildAll's list is its key, and the constructor fills ranges_ and looks_ in that
 * same order, so a key from KeyOf indexes both. A change of order in one must be made in the
 * others too.
 */
#include "mesh_library.h"

#include "composite_shapes.h"
#include "mesh_generator.h"

#include <cstddef>

namespace pawvane::render {

std::vector<MeshData> MeshLibrary::BuildAll() {
    std::vector<MeshData> all;
    // MeshKind order: Box, Cylinder, Sphere, Cone, Quad, Ring; Composite has no mesh of its own
    // and takes the box's place so the keys of the kinds stay their enum values.
    all.push_back(mesh::Box());
    all.push_back(mesh::Cylinder());
    all.push_back(mesh::Sphere());
    all.push_back(mesh::Cone());
    all.push_back(mesh::Quad());
    all.push_back(mesh::Ring());
    all.push_back(mesh::Box());
    // Follows Names() because KeyOf counts through the same list; each name there must have a
    // shape to build.
    for (const std::string& name : CompositeShapes::Names())
        all.push_back(*CompositeShapes::Build(name));
    return all;
}

MeshLibrary::MeshLibrary(GLuint vao) {
    MeshData merged;
    for (const MeshData& m : BuildAll()) {
        // The range starts where the indices so far end: after a first mesh of 36 indices, the
        // second starts at 36.
        const auto first = static_cast<uint32_t>(merged.indices.size());
        merged.Append(m, Matrix34{});
        ranges_.push_back({first, static_cast<uint32_t>(merged.indices.size()) - first});
    }
    // Default looks fill keys 0 to 6, so the first composite's look lands at key 7, beside its
    // range.
    looks_.resize(static_cast<size_t>(kFirstCompositeKey));
    for (const std::string& name : CompositeShapes::Names())
        looks_.push_back(CompositeShapes::LookOf(name));
    vertexCount_ = merged.vertices.size();
    triangleCount_ = merged.triangleCount();

    // Bound before the buffers, since the vertex array records the index buffer binding and the
    // attribute layout set below.
    glBindVertexArray(vao);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(merged.vertices.size() * sizeof(Vertex)),
                 merged.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(merged.indices.size() * sizeof(uint32_t)),
                 merged.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    auto offset = [](size_t bytes) { return reinterpret_cast<const void*>(bytes); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, color)));
}

MeshLibrary::~MeshLibrary() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

int MeshLibrary::KeyOf(MeshKind kind, std::string_view compositeName) const {
    if (kind != MeshKind::Composite) return static_cast<int>(kind);
    const auto& names = CompositeShapes::Names();
    // The second name, i = 1, gets key 1 + 7 = 8. A result of -1 must not reach range() or look(),
    // whose at() would throw.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == compositeName) return static_cast<int>(i) + kFirstCompositeKey;
    return -1;
}

} // namespace pawvane::render
