/*
 * Writes the new position or size first and raises the matching callback afterwards, so a listener
 * that reads the camera finds the new state; a value exactly equal to the current one raises
 * nothing.
 */
#include "platform/render/CameraBrain.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace render {

engine::Camera* CameraBrain::camera() const { return sceneObject()->GetComponent<engine::Camera>(); }

void CameraBrain::MoveTo(const glm::vec3& worldPosition) {
    if (transform().position() == worldPosition) return;
    transform().SetPosition(worldPosition);
    positionChangeCallBack.Invoke();
}

void CameraBrain::Zoom(float orthographicSize) {
    engine::Camera* cam = camera();
    // A perspective camera still stores the size, silently, and takes it up if it turns
    // orthographic later.
    if (!cam || !cam->orthographic || cam->orthographicSize == orthographicSize) {
        if (cam) cam->orthographicSize = orthographicSize;
        return;
    }
    cam->orthographicSize = orthographicSize;
    viewChangeCallBack.Invoke();
}

}  // namespace render
