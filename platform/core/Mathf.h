#pragma once
// Engine-rule maths on glm: clamped lerps, safe normalise, round half to even.
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
// Halves go to the even neighbour, as the engine rounds.
inline float Round(float v) { return std::nearbyint(v); }
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

inline glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * Clamp01(t); }
inline glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, float t) { return a + (b - a) * Clamp01(t); }

// Vectors too short to have a direction normalise to zero instead of NaN.
inline glm::vec3 Normalize(const glm::vec3& v) {
    float m = glm::length(v);
    return m > 1e-5f ? v / m : glm::vec3(0.0f);
}
inline glm::vec2 Normalize(const glm::vec2& v) {
    float m = glm::length(v);
    return m > 1e-5f ? v / m : glm::vec2(0.0f);
}

// Euler angles in degrees, applied z first, then x, then y.
inline glm::quat EulerToQuat(const glm::vec3& deg) {
    glm::quat qx = glm::angleAxis(deg.x * Deg2Rad, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(deg.y * Deg2Rad, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(deg.z * Deg2Rad, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}
// Inverse of EulerToQuat, angles in [0, 360).
glm::vec3 QuatToEuler(const glm::quat& q);

// Moves `current` towards `target` as a critically damped spring that takes about `smoothTime`
// seconds; `velocity` carries the spring's speed from call to call. Never overshoots.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed = 1e30f);

}  // namespace engine::Mathf
