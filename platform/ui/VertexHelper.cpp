/*
 * Appends vertices and triangle indices to one growing mesh and can flatten it into a plain list
 * of triangle corners.
 */
#include "platform/ui/VertexHelper.h"

namespace ui {

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
    int start = currentVertCount();
    for (const UIVertex& v : quad) AddVert(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    // New indices are offset by the vertices already present: after 4 vertices, a stream of 3 adds
    // 4, 5, 6.
    int start = currentVertCount();
    vertices_.insert(vertices_.end(), stream.begin(), stream.end());
    for (int i = 0; i < int(stream.size()); ++i) indices_.push_back(start + i);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& out) const {
    out.clear();
    out.reserve(indices_.size());
    for (int i : indices_) out.push_back(vertices_[size_t(i)]);
}

}  // namespace ui
