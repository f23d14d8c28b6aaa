/*
 * Computes a virtual camera's placement each late update. The current transform is loaded into a
 * CameraState, the enabled stage components change that state in stage order, and the result is
 * written back. Those components sit on a child object found by name, and their sorted list is
 * cached until it is invalidated.
 */
#include "platform/camera/VirtualCamera.h"

#include "platform/camera/FramingBody.h"
#include "platform/core/Time.h"

namespace engine {

SceneObject* VirtualCamera::pipelineObject() const {
    SceneObject* self = sceneObject();
    for (size_t i = 0; i < self->childCount(); ++i) {
        SceneObject* child = self->GetChild(i);
        // A pipeline object already marked for destruction is passed over, so EnsurePipeline
        // creates a fresh one beside it.
        if (child->name() == kPipelineName && !child->IsDestroying()) return child;
    }
    return nullptr;
}

SceneObject* VirtualCamera::EnsurePipeline() {
    if (SceneObject* p = pipelineObject()) return p;
    return SceneObject::Create(kPipelineName, sceneObject());
}

std::vector<CameraStageComponent*> VirtualCamera::GetComponentPipeline() {
    // An empty result is cached too, so a component put straight on the pipeline object shows up
    // only after InvalidateComponentPipeline.
    if (!pipeline_) {
        std::vector<CameraStageComponent*> found;
        if (SceneObject* p = pipelineObject()) found = p->GetComponents<CameraStageComponent>();
        // Stage by stage, each stage's components in the order they were added.
        pipeline_.emplace();
        for (int stage = static_cast<int>(CameraStage::Body); stage <= static_cast<int>(CameraStage::Finalize); ++stage)
            for (auto* c : found)
                if (static_cast<int>(c->stage()) == stage) pipeline_->push_back(c);
    }
    // Held weakly: a component destroyed behind the camera's back drops out, never dangles.
    std::vector<CameraStageComponent*> live;
    for (auto& r : *pipeline_)
        if (r && !r->IsDestroying()) live.push_back(r.get());
    return live;
}

CameraStageComponent* VirtualCamera::GetCameraComponent(CameraStage stage) {
    // When several components share a stage, the one added first wins.
    for (auto* c : GetComponentPipeline())
        if (c->stage() == stage) return c;
    return nullptr;
}

void VirtualCamera::DestroyPipelineComponent(CameraStageComponent* component) {
    if (component) SceneObject::Destroy(component);
}

void VirtualCamera::LateUpdate() {
    CameraState state{transform().position(), transform().rotation()};
    // Each step sees what the steps before it left in state.
    for (auto* c : GetComponentPipeline())
        if (c->enabled()) c->MutateCameraState(state, Time::deltaTime);
    transform().SetPosition(state.position);
    transform().SetRotation(state.rotation);
}

VirtualCamera* CameraStageComponent::virtualCamera() const {
    SceneObject* p = sceneObject()->parent();
    return p ? p->GetComponent<VirtualCamera>() : nullptr;
}

void FramingBody::MutateCameraState(CameraState& state, float /*deltaTime*/) {
    SceneObject* target = follow.get();
    if (!target) return;
    // With the target at (3, 2, 0), no offset, distance 10 and no rotation, the camera lands at
    // (3, 2, -10).
    state.position = target->transform().position() + trackedObjectOffset +
                     state.rotation * glm::vec3(0.0f, 0.0f, -cameraDistance);
}

}  // namespace engine
