/*
 * Exposes virtual cameras and their stage components to scripts. A script gets the pipeline from
 * the camera and then reads or changes the components in it.
 */
#include "platform/camera/FramingBody.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/SceneObject.h"
#include "platform/lua/LuaModule.h"

// Virtual cameras and their pipeline components, as handles the scripts pass back and forth.
void BindVirtualCamera(lua::Module& m) {
    using engine::CameraStageComponent;
    using engine::FramingBody;
    // stage has a getter alone and arrives as a number, from 0 for Body to 3 for Finalize.
    m.Class<CameraStageComponent>("engine.CameraStageComponent")
        .Property("stage", [](const CameraStageComponent& c) { return static_cast<int>(c.stage()); })
        .Property("enabled", [](const CameraStageComponent& c) { return c.enabled(); },
                  [](CameraStageComponent& c, bool on) { c.SetEnabled(on); });
    // follow goes through lambdas because the field is a Ref, while scripts exchange plain
    // SceneObject pointers.
    m.Class<FramingBody, CameraStageComponent>("engine.FramingBody")
        .Property("follow", [](const FramingBody& b) { return b.follow.get(); },
                  [](FramingBody& b, engine::SceneObject* o) { b.follow = o; })
        .Property("trackedObjectOffset", &FramingBody::trackedObjectOffset)
        .Property("cameraDistance", &FramingBody::cameraDistance);
    m.Class<engine::VirtualCamera>("engine.VirtualCamera")
        .Method("GetComponentPipeline", &engine::VirtualCamera::GetComponentPipeline);
}
