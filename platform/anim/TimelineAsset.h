#pragma once
// A timeline: tracks of clips, each clip a start, a duration and the playable asset it plays.
// File form (".playable", JSON):
//   { "tracks": [ { "name": "Camera",
//                   "clips": [ { "start": 0.0, "duration": 1.5,
//                                "asset": { "type": "CameraMoveStoryAsset", "fields": { ... } } } ] } ] }
// Clip asset types come from the PlayableAssetRegistry; an unknown type is an error.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Playable.h"
#include "platform/assets/Asset.h"

namespace engine {

struct TimelineClip {
    double start = 0.0;
    double duration = 0.0;
    std::shared_ptr<PlayableAsset> asset;
    double end() const { return start + duration; }
};

struct TimelineTrack {
    std::string name;
    std::vector<TimelineClip> clips;
};

class TimelineAsset : public Asset {
public:
    AssetType type() const override { return AssetType::Timeline; }
    // Throws std::exception with the reason when the text is not a timeline.
    static std::shared_ptr<TimelineAsset> Parse(const std::string& json);

    std::vector<TimelineTrack> tracks;
    // The end of the last clip.
    double duration() const;
};

}  // namespace engine
