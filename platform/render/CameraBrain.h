#pragma once
// The camera-framing brain on the main camera: everything that moves or zooms the main camera
// goes through it, and it tells its listeners right after: `positionChangeCallBack` once the
// camera stands at a new position, `viewChangeCallBack` once an orthographic camera's size
// changed (a perspective camera's view changes raise nothing).
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/Callbacks.h"

namespace engine {
class Camera;
}  // namespace engine

namespace render {

class CameraBrain : public engine::Component {
public:
    Callbacks viewChangeCallBack{"camera brain view listener"};
    Callbacks positionChangeCallBack{"camera brain position listener"};

    // The camera on the same object (null when there is none).
    engine::Camera* camera() const;
    // Moves the camera; raises the position event when the position changed.
    void MoveTo(const glm::vec3& worldPosition);
    // Sets the orthographic size; raises the view event when an orthographic camera's size changed.
    void Zoom(float orthographicSize);
};

}  // namespace render
