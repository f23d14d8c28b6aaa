/*
 * Reads a controller from JSON text into plain state and parameter records, and copies such a
 * controller for an animator to work on. Parse checks the root object, then hands each entry of
 * the state list to ReadState, which in turn uses ReadClip for frame clips. Sprites and engine
 * clips go through Reference, so records hold resolved assets and not paths. Left-out fields take
 * the defaults written here, while malformed text or a value of the wrong type ends the parse with
 * an exception.
 */
#include "presentation/anim/QVAnimatorController.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetReferences.h"

namespace GameEx {

namespace {

using nlohmann::json;

// A missing or null key reads as an empty list, so callers can loop without a check. The empty
// list is static because a reference to it is returned.
const json& ListOf(const json& j, const char* key) {
    static const json kEmpty = json::array();
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return kEmpty;
    if (!it->is_array()) throw std::runtime_error(std::string("\"") + key + "\" must be a list");
    return *it;
}

// An absent key gives null without asking the resolver; a present value, even a JSON null, is
// passed on to it.
engine::AssetPtr Reference(const json& j, const char* key, engine::AssetType type) {
    auto it = j.find(key);
    return it == j.end() ? nullptr : engine::AssetReferences::Resolve(*it, type);
}

// The defaults of value() cover an absent key. A key that is present with null or another wrong
// type throws, unlike a null list, which ListOf accepts.
QVAnimationClip ReadClip(const json& c) {
    QVAnimationClip clip;
    clip.path = c.value("path", "");
    clip.framerate = c.value("framerate", 24.0f);
    clip.ignoreTimeScale = c.value("ignoreTimeScale", false);
    clip.loop = c.value("loop", false);
    for (const auto& k : ListOf(c, "qvKeyframeList"))
        clip.qvKeyframeList->push_back({Reference(k, "value", engine::AssetType::Sprite), k.value("keywordIndex", 0)});
    return clip;
}

QVAnimationState ReadState(const json& s) {
    QVAnimationState state;
    state.name = s.value("name", "");
    // An asset of another kind fails the cast and leaves the state without an engine clip.
    state.animationClip = std::dynamic_pointer_cast<engine::AnimationClip>(
        Reference(s, "animationClip", engine::AssetType::AnimationClip));
    for (const auto& b : ListOf(s, "qvCurveBindingList"))
        state.qvCurveBindingList.push_back({b.value("path", ""), b.value("propertyName", ""), b.value("type", ""), b.value("value", 0.0f)});
    for (const auto& b : ListOf(s, "qvSpriteCurveBindingList"))
        state.qvSpriteCurveBindingList.push_back(
            {b.value("path", ""), b.value("propertyName", ""), b.value("type", ""), Reference(b, "value", engine::AssetType::Sprite)});
    for (const auto& c : ListOf(s, "qvAnimationClipList")) state.qvAnimationClipList.push_back(ReadClip(c));
    // A condition without a mode becomes 6, Equals, the one mode that IsCandidate accepts.
    for (const auto& c : ListOf(s, "qvConditionList"))
        state.qvConditionList.push_back({c.value("name", ""), static_cast<QVConditionMode>(c.value("mode", 6)), c.value("defaultValue", 0.0f)});
    for (const auto& p : ListOf(s, "qvStatePropertyList"))
        state.qvStatePropertyList.push_back({p.value("name", ""), p.value("type", 0), p.value("defaultValue", 0.0f)});
    state.transitionsStateName = s.value("transitionsStateName", "");
    return state;
}

}  // namespace

std::shared_ptr<QVAnimatorController> QVAnimatorController::Parse(const std::string& text) {
    const json j = json::parse(text);
    if (!j.is_object()) throw std::runtime_error("a QV animator controller is a JSON object");
    auto c = std::make_shared<QVAnimatorController>();
    // A "property" that is not an object is treated like a missing one: the pointer stays null and
    // the animator's parameter lookups find nothing.
    if (auto it = j.find("property"); it != j.end() && it->is_object()) {
        c->property = std::make_shared<QVAnimatorProperty>();
        for (const auto& b : ListOf(*it, "qvBoolList")) c->property->qvBoolList.push_back({b.value("name", ""), b.value("defaultValue", false)});
        for (const auto& f : ListOf(*it, "qvFloatList")) c->property->qvFloatList.push_back({f.value("name", ""), f.value("defaultValue", 0.0f)});
        for (const auto& i : ListOf(*it, "qvIntegerList"))
            c->property->qvIntegerList.push_back({i.value("name", ""), i.value("defaultValue", 0)});
    }
    for (const auto& s : ListOf(j, "StateList")) c->StateList.push_back(ReadState(s));
    return c;
}

std::shared_ptr<QVAnimatorController> QVAnimatorController::Clone() const {
    auto copy = std::make_shared<QVAnimatorController>();
    copy->name = name;
    copy->StateList = StateList;  // records are values; only the key-frame lists are shared
    // Copying the states copied the pointers to the key-frame lists, so each is replaced by a list
    // of its own. A null list becomes an empty one.
    for (QVAnimationState& s : copy->StateList)
        for (QVAnimationClip& c : s.qvAnimationClipList)
            c.qvKeyframeList = c.qvKeyframeList ? std::make_shared<QVKeyframeList>(*c.qvKeyframeList) : std::make_shared<QVKeyframeList>();
    // Setters write current values into defaultValue, so a shared property object would let one
    // animator change another's parameters.
    if (property) copy->property = std::make_shared<QVAnimatorProperty>(*property);
    return copy;
}

}  // namespace GameEx
