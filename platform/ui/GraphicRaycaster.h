#pragma once
// Lets pointers hit the graphics of its canvas. A graphic is hit when it is active and enabled,
// its raycastTarget is on, the point lies in its rectangle (through the canvas's camera) and its
// own hit test agrees (canvas groups that do not block rays, raycast filters). Graphics of a
// nested canvas with a raycaster of its own are left to that one; a nested canvas with its own
// sorting is not part of this canvas's drawing.
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/ui/events/RaycastResult.h"

namespace engine {
class Camera;
}

namespace ui {

struct PointerEventData;
class Canvas;

enum class BlockingObjects { None = 0, TwoD = 1, ThreeD = 2, All = 3 };

class GraphicRaycaster : public engine::Component {
public:
    bool ignoreReversedGraphics = true;
    BlockingObjects blockingObjects = BlockingObjects::None;

    // Appends the hits at the pointer's position, in no particular order (the event system sorts).
    void Raycast(const PointerEventData& e, std::vector<RaycastResult>& results);
    // The camera pointers reach this canvas through; none for an overlay canvas.
    const engine::Camera* eventCamera() const;
    Canvas* canvas() const;

    // The enabled raycasters, in the order they were enabled.
    static const std::vector<GraphicRaycaster*>& All();

    void OnEnable() override;
    void OnDisable() override;

    // Fields: ignoreReversedGraphics, blockingObjects.
    static void ReadFields(GraphicRaycaster& r, const nlohmann::json& fields);
};

}  // namespace ui
