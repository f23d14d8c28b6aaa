#pragma once
// The UI vertex stream: a graphic's mesh as vertices and triangles, which mesh effects rewrite
// when the graphic's mesh is rebuilt. Texts put 4 vertices per character (top-left, top-right,
// bottom-right, bottom-left); the triangle stream has 6 per quad (top-left, top-right,
// bottom-right, bottom-right, bottom-left, top-left). Storage is kept between rebuilds.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace ui {

using Color32 = glm::u8vec4;

struct UIVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 0.0f, -1.0f};
    glm::vec4 tangent{1.0f, 0.0f, 0.0f, -1.0f};
    Color32 color{255, 255, 255, 255};
    glm::vec4 uv0{0.0f}, uv1{0.0f}, uv2{0.0f}, uv3{0.0f};
};

class VertexHelper {
public:
    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    int currentVertCount() const { return int(vertices_.size()); }
    int currentIndexCount() const { return int(indices_.size()); }

    void AddVert(const UIVertex& v) { vertices_.push_back(v); }
    void AddTriangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
    // Four corners in order, as two triangles.
    void AddUIVertexQuad(const UIVertex (&quad)[4]);
    // Every three vertices are one triangle.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
    // The triangles as a stream of vertices, into `out` (cleared first).
    void GetUIVertexStream(std::vector<UIVertex>& out) const;

    const std::vector<UIVertex>& vertices() const { return vertices_; }

private:
    std::vector<UIVertex> vertices_;
    std::vector<int> indices_;
};

// A component that rewrites the mesh of the graphic on its object each time it is rebuilt.
class BaseMeshEffect : public engine::Component {
public:
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

}  // namespace ui
