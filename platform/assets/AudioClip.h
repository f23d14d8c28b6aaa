#pragma once
// An audio file held as its encoded bytes. The load type says how the player would use them:
// streamed clips and clips without preloading get their data loaded only when asked.
#include <string>

#include "platform/assets/Asset.h"

namespace engine {

enum class AudioClipLoadType { DecompressOnLoad, CompressedInMemory, Streaming };
enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

// "DecompressOnLoad", "CompressedInMemory", "Streaming"; false for any other text.
bool TryParseAudioClipLoadType(const std::string& text, AudioClipLoadType& out);

class AudioClip : public Asset {
public:
    AudioClip(std::string bytes, std::string format, AudioClipLoadType loadType, bool preloadAudioData);
    AssetType type() const override { return AssetType::AudioClip; }

    const std::string& bytes() const { return bytes_; }
    // The file's extension without the dot: "ogg", "wav" or "mp3".
    const std::string& format() const { return format_; }
    AudioClipLoadType loadType() const { return loadType_; }
    bool preloadAudioData() const { return preloadAudioData_; }
    AudioDataLoadState loadState() const { return loadState_; }

    // Makes the data ready for playing; false when the clip holds no data.
    bool LoadAudioData();
    bool UnloadAudioData();

protected:
    void ReleaseData() override;

private:
    std::string bytes_;
    std::string format_;
    AudioClipLoadType loadType_;
    bool preloadAudioData_;
    AudioDataLoadState loadState_ = AudioDataLoadState::Unloaded;
};

}  // namespace engine
