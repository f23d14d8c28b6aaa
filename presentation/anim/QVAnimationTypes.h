#pragma once
// The small types the QV frame player and animator share.
#include <functional>
#include <memory>
#include <vector>

#include "platform/assets/Asset.h"

namespace GameEx {

enum class QVSpriteMode { UI = 0, SPrite = 1 };
enum class QVAnimationMode { Keyframe = 0, SPriteFrame = 1 };

// Frame i of a key-frame animation shows the value of the key frame at keywordIndex, so a
// sprite that recurs is stored once.
struct QVKeyframe {
    engine::AssetPtr value;  // normally a sprite
    int keywordIndex = 0;
};
using QVKeyframeList = std::vector<QVKeyframe>;

// A multicast callback without arguments. Raising it walks the handlers by index, allocating
// nothing; handlers are only added while it is not being raised (the animator hooks an event
// only while it has no handler) and emptied only when the player is destroyed.
class QVAnimationEvent {
public:
    void Add(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
    void Clear() { handlers_.clear(); }
    size_t Count() const { return handlers_.size(); }
    void Invoke() const {
        for (size_t i = 0; i < handlers_.size(); ++i) handlers_[i]();
    }

private:
    std::vector<std::function<void()>> handlers_;
};

}  // namespace GameEx
