#pragma once
// A curve of keys (time, value, in- and out-tangent) evaluated as cubic Hermite segments; before
// the first key and after the last it holds the end values. Tweens use it for easing.
#include <cstddef>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    float Evaluate(float t) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    void AddKey(const Keyframe& k);
    size_t length() const { return keys_.size(); }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
