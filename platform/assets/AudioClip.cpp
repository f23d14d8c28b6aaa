#include "platform/assets/AudioClip.h"

namespace engine {

bool TryParseAudioClipLoadType(const std::string& text, AudioClipLoadType& out) {
    if (text == "DecompressOnLoad") out = AudioClipLoadType::DecompressOnLoad;
    else if (text == "CompressedInMemory") out = AudioClipLoadType::CompressedInMemory;
    else if (text == "Streaming") out = AudioClipLoadType::Streaming;
    else return false;
    return true;
}

AudioClip::AudioClip(std::string bytes, std::string format, AudioClipLoadType loadType, bool preloadAudioData)
    : bytes_(std::move(bytes)), format_(std::move(format)), loadType_(loadType), preloadAudioData_(preloadAudioData) {
    if (preloadAudioData_ && loadType_ != AudioClipLoadType::Streaming) LoadAudioData();
}

bool AudioClip::LoadAudioData() {
    if (IsDestroyed() || bytes_.empty()) {
        loadState_ = AudioDataLoadState::Failed;
        return false;
    }
    loadState_ = AudioDataLoadState::Loaded;
    return true;
}

bool AudioClip::UnloadAudioData() {
    if (loadState_ != AudioDataLoadState::Loaded) return false;
    loadState_ = AudioDataLoadState::Unloaded;
    return true;
}

void AudioClip::ReleaseData() {
    std::string().swap(bytes_);
    loadState_ = AudioDataLoadState::Unloaded;
}

}  // namespace engine
