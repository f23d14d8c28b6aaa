/*
 * Each frame measures the distance to the camera, starts or stops the source and sets its volume;
 * Start looks up both objects, and Update does nothing while either is missing.
 */
#include "presentation/screen/EnvironmentAudioPlay.h"

#include <glm/glm.hpp>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

void EnvironmentAudioPlay::Start() {
    if (engine::Camera* main = engine::Camera::main()) camera = main->sceneObject();
    audioSource = sceneObject()->GetComponent<engine::AudioSource>();
}

void EnvironmentAudioPlay::Update() {
    engine::SceneObject* cam = camera.get();
    engine::AudioSource* source = audioSource.get();
    if (!cam || !source) return;
    const glm::vec3 a = sceneObject()->transform().position(), b = cam->transform().position();
    // Only x and y count, so the camera's depth does not make the sound fainter.
    const float d = glm::distance(glm::vec2(a), glm::vec2(b));
    if (d > maxDistance) {
        if (source->isPlaying()) source->Stop();
        return;
    }
    if (!source->isPlaying()) source->Play();
    // With distances 2 and 10 and volume 0.8, a camera 4 away gives 0.6.
    float v = volume;
    // Equal distances leave no fall-off band: within maxDistance is full volume then.
    if (d > minDistance && maxDistance > minDistance) v = volume * (1.0f - (d - minDistance) / (maxDistance - minDistance));
    if (source->volume() != v) source->SetVolume(v);
}
