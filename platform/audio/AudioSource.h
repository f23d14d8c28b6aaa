#pragma once
// A sound source on a scene object. Headless nothing is heard: it keeps what a player would act
// on (clip, volume, loop, playing or not, how often it was started) so that game code and tests
// read the same state. A disabled source, or one on an inactive object, does not start.
#include <memory>

#include "platform/assets/AudioClip.h"
#include "platform/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = true;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    // Clamped to 0..1 as a player does.
    void SetVolume(float v) { volume_ = v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }
    bool isPlaying() const { return playing_; }
    int playCount() const { return playCount_; }

    void Play();
    void Stop() { playing_ = false; }

    void Start() override {
        if (playOnAwake) Play();
    }
    void OnDisable() override { playing_ = false; }

private:
    float volume_ = 1.0f;
    bool playing_ = false;
    int playCount_ = 0;
};

}  // namespace engine
