/*
 * Marks a source as playing and counts each accepted start, replays included.
 */
#include "platform/audio/AudioSource.h"

#include "platform/core/SceneObject.h"

namespace engine {

void AudioSource::Play() {
    if (!enabled() || !sceneObject() || !sceneObject()->activeInHierarchy()) return;
    playing_ = true;
    ++playCount_;
}

}  // namespace engine
