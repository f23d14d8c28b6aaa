#pragma once
// A virtual camera: a placement that a pipeline of stage components computes every late update
// and writes into the camera's own transform. The pipeline's components live on a hidden child
// object; a camera that never got one has no pipeline at all.
#include <optional>
#include <vector>

#include "platform/camera/CameraStageComponent.h"
#include "platform/core/SceneObject.h"

namespace engine {

// What the virtual camera asks of the real camera's lens.
struct LensSettings {
    float OrthographicSize = 5.0f;
    float FieldOfView = 60.0f;
};

class VirtualCamera : public Component {
public:
    static constexpr const char* kPipelineName = "cm";

    LensSettings m_Lens;

    // The pipeline's object, null when the camera has none.
    SceneObject* pipelineObject() const;
    // The pipeline's live components in stage order (read once until invalidated); empty
    // without a pipeline.
    std::vector<CameraStageComponent*> GetComponentPipeline();
    // The component at a stage, or null.
    CameraStageComponent* GetCameraComponent(CameraStage stage);
    // Adds a stage component to the pipeline (creating the pipeline when missing).
    template <typename T>
    T* AddCameraComponent() {
        T* c = EnsurePipeline()->AddComponent<T>();
        InvalidateComponentPipeline();
        return c;
    }
    // Forgets the cached pipeline; the next look-up reads the pipeline object again.
    void InvalidateComponentPipeline() { pipeline_.reset(); }
    // How a pipeline component is removed: destroyed with the frame's deferred destroys.
    static void DestroyPipelineComponent(CameraStageComponent* component);

    void LateUpdate() override;

private:
    SceneObject* EnsurePipeline();
    std::optional<std::vector<Ref<CameraStageComponent>>> pipeline_;
};

}  // namespace engine
