#pragma once
// Plays an ambient sound only while the main camera is near, louder the nearer it is: full
// volume within minDistance, falling off linearly to nothing at maxDistance, stopped beyond.
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

class EnvironmentAudioPlay : public engine::Component {
public:
    engine::Ref<engine::SceneObject> camera;
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    float volume = 1.0f;
    engine::Ref<engine::AudioSource> audioSource;

    void Start() override;
    void Update() override;
};
