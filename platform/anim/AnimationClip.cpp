/*
 * Turns a clip's JSON text into curves and events, and poses an object tree from those curves.
 * Parse checks the data and sorts the keys once, so sampling only has to clamp the time, find each
 * curve's target and pass the evaluated value on. The property writer is a single function shared
 * by all clips, so replacing it changes how each of them writes.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"

namespace engine {

namespace {

// Built on the first call, so it can be set from another file's static initialiser. It starts as
// an empty std::function, which SampleAnimation tests for.
AnimationClip::PropertyWriter& Writer() {
    static AnimationClip::PropertyWriter writer;
    return writer;
}

Keyframe ReadKey(const nlohmann::json& k) {
    if (!k.is_array() || (k.size() != 2 && k.size() != 4))
        throw std::runtime_error("a clip key is [time, value] or [time, value, inTangent, outTangent]");
    Keyframe key;
    key.time = k[0].get<float>();
    key.value = k[1].get<float>();
    if (k.size() == 4) {
        key.inTangent = k[2].get<float>();
        key.outTangent = k[3].get<float>();
    }
    return key;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::Parse(const std::string& text) {
    const nlohmann::json j = nlohmann::json::parse(text);
    if (!j.is_object()) throw std::runtime_error("a clip is a JSON object");
    auto clip = std::make_shared<AnimationClip>();
    clip->frameRate = j.value("frameRate", 60.0f);
    // SampleFrame divides by this rate: frame 12 at 24 gives 0.5 seconds.
    if (!(clip->frameRate > 0.0f)) throw std::runtime_error("a clip's frameRate must be positive");
    clip->loop = j.value("loop", false);
    float lastKey = 0.0f;
    for (const auto& c : j.value("curves", nlohmann::json::array())) {
        ClipCurve curve;
        curve.path = c.value("path", "");
        curve.propertyName = c.at("property").get<std::string>();
        curve.type = c.value("type", "Transform");
        std::vector<Keyframe> keys;
        for (const auto& k : c.at("keys")) keys.push_back(ReadKey(k));
        // A file may list keys in any order, but the line below takes the last one as the latest.
        // Keys with equal times end up in no fixed order, as std::sort is not stable.
        std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        if (!keys.empty()) lastKey = std::max(lastKey, keys.back().time);
        curve.curve = AnimationCurve(std::move(keys));
        clip->curves.push_back(std::move(curve));
    }
    for (const auto& e : j.value("events", nlohmann::json::array()))
        clip->events.push_back({e.value("time", 0.0f), e.at("functionName").get<std::string>(), e.value("stringParameter", "")});
    // A stated length wins even when it is shorter than the keys; sampling then stops at it.
    clip->length_ = j.value("length", lastKey);
    if (clip->length_ < 0.0f) throw std::runtime_error("a clip's length cannot be negative");
    return clip;
}

void AnimationClip::SampleAnimation(SceneObject* root, float time) const {
    if (!root || !Writer()) return;
    const float t = std::clamp(time, 0.0f, length_);
    for (const ClipCurve& c : curves) {
        SceneObject* target = c.path.empty() ? root : root->FindChild(c.path);
        if (target) Writer()(*target, c, c.curve.Evaluate(t));
    }
}

void AnimationClip::SampleFrame(SceneObject* root, int frame) const {
    SampleAnimation(root, static_cast<float>(frame) / frameRate);
}

// Times are compared exactly, so 0.5 and 0.501 make two events. Parse fills the list directly, so
// repeats within a file are kept.
bool AnimationClip::AddEvent(const ClipEvent& e) {
    if (HasEvent(e)) return false;
    events.push_back(e);
    return true;
}

bool AnimationClip::HasEvent(const ClipEvent& e) const {
    return std::find(events.begin(), events.end(), e) != events.end();
}

void AnimationClip::SetPropertyWriter(PropertyWriter writer) { Writer() = std::move(writer); }

}  // namespace engine
