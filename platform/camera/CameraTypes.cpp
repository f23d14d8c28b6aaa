/*
 * Registers a copier for each camera type with SceneObjectClone, so that cloning an object also
 * carries its camera settings. The virtual camera is registered without a copier of its own.
 */
#include "platform/camera/CameraTypes.h"

#include "platform/camera/FramingBody.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/SceneObjectClone.h"
#include "platform/render/Camera.h"

namespace engine {

void RegisterCameraTypes() {
    // A setting added to Camera has to be assigned here too, or this copier leaves it behind.
    SceneObjectClone::Register<Camera>([](const Camera& from, Camera& to) {
        to.orthographic = from.orthographic;
        to.orthographicSize = from.orthographicSize;
        to.fieldOfView = from.fieldOfView;
        to.nearClipPlane = from.nearClipPlane;
        to.farClipPlane = from.farClipPlane;
        to.rect = from.rect;
        to.cullingMask = from.cullingMask;
        to.depth = from.depth;
        to.clearFlags = from.clearFlags;
        to.backgroundColor = from.backgroundColor;
        to.SetTargetTexture(from.targetTexture());
    });
    // The pipeline is a child object, copied with the children; the copy reads it afresh.
    SceneObjectClone::Register<VirtualCamera>({});
    // follow is assigned as it stands, so this copier leaves both bodies on the same target.
    SceneObjectClone::Register<FramingBody>([](const FramingBody& from, FramingBody& to) {
        to.follow = from.follow;
        to.trackedObjectOffset = from.trackedObjectOffset;
        to.cameraDistance = from.cameraDistance;
    });
}

}  // namespace engine
