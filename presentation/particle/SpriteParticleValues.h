#pragma once
// The tunable quantities of a sprite particle emitter: a constant, a curve over normalised time,
// a random choice between two constants or two curves, colours and gradients, rotation speeds per
// axis and the sprite sheet. `time` is a normalised time (0 to 1); `lerpT` is a per-particle
// blend factor in [0, 1], or negative, which asks for a fresh random draw. Every draw comes from
// the engine's shared random source. A mode outside its enumeration gives 0, white, the zero
// vector or no sprite.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/assets/Sprite.h"
#include "platform/core/AnimationCurve.h"
#include "platform/core/Gradient.h"

namespace SpriteParticleSystemDefine {

enum class ConstantsValueTypeEnum { Constant = 0, RandomBetweenTwoConstants = 1 };
enum class NormalValueTypeEnum { Constant = 0, Curve = 1, RandomBetweenTwoConstants = 2, RandomBetweenTwoCurves = 3 };
enum class CurveWithConstantsValueTypeEnum { Curve = 0, RandomBetweenTwoConstants = 1, RandomBetweenTwoCurves = 2 };
enum class StartColorValueTypeEnum { Color = 0, Gradient = 1, RandomBetweenTwoColors = 2, RandomBetweenTwoGradients = 3, RandomColor = 4 };
enum class ColorGradientValueTypeEnum { Gradient = 0, RandomBetweenTwoGradients = 1 };
enum class CurveType { MaxToMax = 0, MinToMax = 1, MinToMin = 2 };
enum class ValueRangeEnum { Normal = 0, PositiveNumber = 1, NonZeroPositiveNumber = 2 };
enum class SpaceEnum { Local = 0, World = 1 };
enum class ScalingModeSpaceEnum { Local = 0, Hierarchy = 1 };
enum class ShapeEnum { Cone2D = 0, Circle = 1 };
enum class StepModeEnum { Random = 0, Loop = 1, Ping_Pong = 2, BurstSpread = 3 };
enum class EmitFromEnum { Base = 0, volume = 1 };
enum class TSATimeModeEnum { Lifetime = 0 };

// A straight flat line at `v` over [0, 1].
engine::AnimationCurve FlatCurve(float v);

template <typename T>
struct BaseValueType {
    T valueType{};
    ValueRangeEnum valueRangeType = ValueRangeEnum::Normal;
    float valueA = 0.0f;
    float valueB = 0.0f;
    float defaultCurveYMax = 0.0f;
    engine::AnimationCurve valueCurveA = FlatCurve(0.0f);
    engine::AnimationCurve valueCurveB = FlatCurve(0.0f);

    float ValueA() const { return valueA; }
    float ValueB() const { return valueB; }
    void SetValueA(float v) { valueA = InRange(v, valueA); }
    void SetValueB(float v) { valueB = InRange(v, valueB); }

protected:
    float InRange(float v, float unchanged) const {
        switch (valueRangeType) {
            case ValueRangeEnum::Normal: return v;
            case ValueRangeEnum::PositiveNumber: return v < 0.0f ? 0.0f : v;
            case ValueRangeEnum::NonZeroPositiveNumber: return v < 0.0001f ? 0.0001f : v;
        }
        return unchanged;
    }
};

struct ConstantsValueType : BaseValueType<ConstantsValueTypeEnum> {
    ConstantsValueType() = default;
    ConstantsValueType(float a, float b, ValueRangeEnum vre);
    float GetValue(float time = 0.0f, float lerpT = -1.0f) const;
    float GetMaxValue() const { return 0.0001f; }
};

struct NormalValueType : BaseValueType<NormalValueTypeEnum> {
    NormalValueType() = default;
    NormalValueType(float a, float b, ValueRangeEnum vre, float curveYMax = 1.0f);
    float GetValue(float time, float lerpT = -1.0f) const;
    float GetMaxValue() const { return valueB; }
    float GetMinValue() const;
    void InitCurve(float a, float b, CurveType curveType, float duration);
};

struct CurveWithConstantsValueType : BaseValueType<CurveWithConstantsValueTypeEnum> {
    bool isOn = false;
    CurveWithConstantsValueType() = default;
    CurveWithConstantsValueType(float a, float b, ValueRangeEnum vre);
    float GetValue(float time, float lerpT) const;
    float GetMaxValue() const { return valueB; }
    void InitCurve(float a, float b, CurveType curveType, float duration);
};

struct StartColorValueType {
    StartColorValueTypeEnum valueType = StartColorValueTypeEnum::Color;
    glm::vec4 colorA{1.0f};
    glm::vec4 colorB{1.0f};
    engine::Gradient gradientA;
    engine::Gradient gradientB;
    glm::vec4 GetValue(float time, float lerpT = -1.0f) const;
    // Not implemented: it throws.
    float GetMaxValue() const;
};

struct ColorGradientValueType {
    ColorGradientValueTypeEnum valueType = ColorGradientValueTypeEnum::Gradient;
    bool isOn = false;
    engine::Gradient gradientA;
    engine::Gradient gradientB;
    // The two-gradient blend is by `lerpT` when it is >= 0 (a particle's own number), else random.
    glm::vec4 GetValue(float time, float lerpT = -1.0f) const;
    float GetMaxValue() const { return -1.0f; }
};

// Rotation speed over lifetime, degrees per second; without separate axes only Z is used.
struct SeparateAxesValueType {
    bool isOn = false;
    bool separateAxes = false;
    bool isZeroIsMin = true;
    NormalValueTypeEnum valueType = NormalValueTypeEnum::Constant;
    ValueRangeEnum valueRangeType = ValueRangeEnum::Normal;
    float defaultCurveYMax = 0.0001f;
    float valueXA = 0.0f, valueXB = 0.0f, valueYA = 0.0f, valueYB = 0.0f, valueZA = 0.0f, valueZB = 0.0f;
    engine::AnimationCurve valueCurveXA = FlatCurve(0.0f), valueCurveXB = FlatCurve(0.0f);
    engine::AnimationCurve valueCurveYA = FlatCurve(0.0f), valueCurveYB = FlatCurve(0.0f);
    engine::AnimationCurve valueCurveZA = FlatCurve(0.0f), valueCurveZB = FlatCurve(0.0f);
    std::vector<glm::vec3> curveCacheList;
    std::vector<glm::vec3> twoCurvesACacheList;
    std::vector<glm::vec3> twoCurvesBCacheList;

    SeparateAxesValueType();
    glm::vec3 GetValue(float time, float lerpT) const;
    float GetMaxValue() const { return -1.0f; }
    // Samples the curves at 0, 0.1, ..., 1.0 into the caches (emptied first).
    void PreSampling();
    // The angle after `elapsedTime` seconds of turning; a cache shorter than needed leaves the
    // angle unchanged.
    glm::vec3 GetPrewarmAngle(const glm::vec3& startAngle, float normalizedTime, float elapsedTime, float lerpT) const;

private:
    glm::vec3 CurvesA(float t) const;
    glm::vec3 CurvesB(float t) const;
    glm::vec3 Axes(const glm::vec3& v) const { return separateAxes ? v : glm::vec3(0.0f, 0.0f, v.z); }
};

struct TextureSheetAnimationValueType {
    bool isOn = true;
    std::vector<std::shared_ptr<engine::Sprite>> spriteList;
    TSATimeModeEnum timeMode = TSATimeModeEnum::Lifetime;
    NormalValueTypeEnum valueType = NormalValueTypeEnum::Constant;
    float valueA = 0.0f;
    float valueB = 0.0f;
    engine::AnimationCurve valueCurveA = FlatCurve(0.0f);
    engine::AnimationCurve valueCurveB = FlatCurve(0.0f);
    float startFrame = 0.0f;
    float cycles = 1.0f;

    std::shared_ptr<engine::Sprite> GetSprite(float time, float lerpT) const;
    glm::vec2 GetSpriteSize() const;
    int GetSpriteCount() const { return int(spriteList.size()); }
    float GetMaxIndex() const { return float(spriteList.size()) + 0.9996f; }
    void Correction() {}
};

}  // namespace SpriteParticleSystemDefine
