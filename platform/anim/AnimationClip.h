#pragma once
// A clip of key-framed curves over child objects' animatable values, with events at set times.
// File form (".anim", JSON):
//   { "frameRate": 24, "length": 1.0, "loop": true,
//     "curves": [ { "path": "Body", "property": "m_LocalPosition.y", "type": "Transform",
//                   "keys": [ [time, value], [time, value, inTangent, outTangent], ... ] } ],
//     "events": [ { "time": 0.5, "functionName": "OnStep", "stringParameter": "left" } ] }
// "length" defaults to the last key's time. Values are written through the property writer the
// client installs, which knows the property paths; without one sampling changes nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/core/AnimationCurve.h"

namespace engine {

class SceneObject;

struct ClipCurve {
    std::string path;          // child path under the animated object ("" for the object itself)
    std::string propertyName;  // "m_LocalScale.x" and the like
    std::string type;          // name of the component type the property belongs to
    AnimationCurve curve;
};

struct ClipEvent {
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;

    bool operator==(const ClipEvent&) const = default;
};

class AnimationClip : public Asset {
public:
    AssetType type() const override { return AssetType::AnimationClip; }

    // Throws std::exception with the reason when the text is not a clip.
    static std::shared_ptr<AnimationClip> Parse(const std::string& json);

    float frameRate = 60.0f;
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;

    float length() const { return length_; }
    void SetLength(float seconds) { length_ = seconds; }

    // Clips are shared by every object that plays them, so an event already on the clip (same
    // time, function and parameter) is not added again: it would fire twice. True when added.
    bool AddEvent(const ClipEvent& e);
    bool HasEvent(const ClipEvent& e) const;

    // Poses `root`'s children as the clip has them at `time` seconds (clamped to the clip).
    void SampleAnimation(SceneObject* root, float time) const;
    // The same at a frame number (frame / frameRate seconds).
    void SampleFrame(SceneObject* root, int frame) const;

    using PropertyWriter = std::function<void(SceneObject& target, const ClipCurve& curve, float value)>;
    static void SetPropertyWriter(PropertyWriter writer);

private:
    float length_ = 0.0f;
};

}  // namespace engine
