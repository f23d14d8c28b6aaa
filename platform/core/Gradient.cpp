/*
 * Sorts colour and alpha keys by time once, at construction, so that one shared blend routine can
 * evaluate the two lists independently.
 */
#include "platform/core/Gradient.h"

#include <algorithm>

namespace engine {

namespace {

template <typename Key, typename V, typename Get>
V Blend(const std::vector<Key>& keys, float t, V none, Get get) {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i) {
        // Stops at the first key not earlier than t, so t lies between that key and the one before
        // it.
        if (t > keys[i].time) continue;
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        const float span = b.time - a.time;
        // With keys at 0.2 and 0.6, t = 0.3 gives k = 0.25.
        const float k = span > 0.0f ? (t - a.time) / span : 1.0f;
        return get(a) + (get(b) - get(a)) * k;
    }
    return get(keys.back());
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas)
    : colors_(std::move(colors)), alphas_(std::move(alphas)) {
    // Blend needs ascending times. Stability keeps keys of equal time in the order given, so two
    // at 0.5 form a hard step.
    std::stable_sort(colors_.begin(), colors_.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphas_.begin(), alphas_.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

Gradient Gradient::Constant(const glm::vec4& c) { return Gradient({{glm::vec3(c), 0.0f}}, {{c.a, 0.0f}}); }

glm::vec4 Gradient::Evaluate(float time) const {
    const glm::vec3 rgb = Blend(colors_, time, glm::vec3(1.0f), [](const GradientColorKey& k) { return k.color; });
    const float a = Blend(alphas_, time, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return {rgb, a};
}

}  // namespace engine
