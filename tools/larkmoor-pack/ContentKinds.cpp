#include "tools/larkmoor-pack/ContentKinds.h"

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/TimelineAsset.h"
#include "platform/core/StringUtil.h"
#include "presentation/story/StoryClipKinds.h"
#include "tools/larkmoor-pack/PackError.h"

namespace LarkmoorPack {

namespace {
// Controllers name sprites that live in other bundles; only their form is checked here.
void CheckController(const std::string& bytes) {
    const nlohmann::json j = nlohmann::json::parse(bytes);
    if (!j.is_object()) throw std::runtime_error("a QV animator controller is a JSON object");
    if (j.contains("StateList") && !j["StateList"].is_array()) throw std::runtime_error("\"StateList\" must be a list");
}
}  // namespace

void CheckContentKind(const std::string& sourcePath, const std::string& bytes) {
    const std::string lower = engine::text::ToLower(sourcePath);
    try {
        if (engine::text::EndsWith(lower, ".anim")) {
            engine::AnimationClip::Parse(bytes);
        } else if (engine::text::EndsWith(lower, ".playable")) {
            RegisterStoryClipKinds();
            engine::TimelineAsset::Parse(bytes);
        } else if (engine::text::EndsWith(lower, ".qvcontroller")) {
            CheckController(bytes);
        }
    } catch (const std::exception& e) {
        throw PackError(sourcePath + ": " + e.what());
    }
}

}  // namespace LarkmoorPack
