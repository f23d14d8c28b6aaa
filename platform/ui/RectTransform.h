#pragma once
// The rectangle of a UI element inside its parent's rectangle: anchors (fractions of the parent's
// rectangle), a pivot (fraction of its own), the size beyond the anchors and the pivot's position
// from the anchors. The scene transform keeps the element's position, rotation and scale; this
// component writes the local position from the layout, so world values follow the parent chain.
// A root canvas's rectangle is the screen divided by the canvas's scale factor.
#include <array>
#include <optional>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/Rect.h"

namespace engine {
class SceneObject;
}

namespace ui {

class RectTransform : public engine::Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    static RectTransform* Of(const engine::SceneObject* obj);
    // A new scene object with a rectangle transform, the usual start of a UI element.
    static RectTransform* Create(const std::string& name, engine::SceneObject* parent = nullptr);

    glm::vec2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(const glm::vec2& v);
    glm::vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(const glm::vec2& v);
    glm::vec2 pivot() const { return pivot_; }
    void SetPivot(const glm::vec2& v);
    // For a root canvas: the canvas's size.
    glm::vec2 sizeDelta() const;
    void SetSizeDelta(const glm::vec2& v);
    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(const glm::vec2& v);
    glm::vec3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(const glm::vec3& v);
    // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    glm::vec2 offsetMin() const;
    void SetOffsetMin(const glm::vec2& v);
    glm::vec2 offsetMax() const;
    void SetOffsetMax(const glm::vec2& v);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Fills the parent: anchors 0..1, both offsets zero.
    void Stretch();

    // In the element's own space, the pivot at the origin.
    engine::Rect rect() const;
    // Lower-left, upper-left, upper-right, lower-right.
    std::array<glm::vec3, 4> GetLocalCorners() const;
    // Brings the layout of this element and its ancestors up to date first.
    std::array<glm::vec3, 4> GetWorldCorners();

    // Writes the layout into the scene transforms: of this element and its ancestors, or of this
    // element and everything below it.
    void UpdateLayout();
    void UpdateLayoutRecursive();

    // Fields: anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition (2 or 3 values),
    // offsetMin, offsetMax (applied after the others).
    static void ReadFields(RectTransform& rt, const nlohmann::json& fields);

private:
    bool IsDrivenByCanvas() const;
    engine::Rect ParentRect() const;
    glm::vec2 Size() const;
    void Adopt();
    void Write();
    template <typename F>
    void Change(F&& f) {
        Adopt();
        f();
        Write();
    }

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    glm::vec2 anchoredPosition_{0.0f};
    // The local position last written; a different one means someone moved the transform itself,
    // and that move is kept as a change of the anchored position.
    std::optional<glm::vec2> written_;
};

}  // namespace ui
