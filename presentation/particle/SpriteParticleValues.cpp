/*
 * Turns the settings of an emitter into numbers, colours, vectors and sprites: each GetValue
 * switches on the mode and reads a constant, evaluates a curve or gradient, or mixes an A end with
 * a B end. Modes with a single source read the B side, so the A side matters only to the two-ended
 * modes. Evaluation changes no member, though a random draw advances the shared source. Rotation
 * speed needs an order of calls: in its curve modes PreSampling has to fill the caches before
 * GetPrewarmAngle can use them.
 */
#include "presentation/particle/SpriteParticleValues.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/Debug.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"

namespace SpriteParticleSystemDefine {

using engine::Mathf::LerpUnclamped;
using engine::Random;

engine::AnimationCurve FlatCurve(float v) { return engine::AnimationCurve::Linear(0.0f, v, 1.0f, v); }

namespace {

// The line ends take the arguments themselves, not the range-clamped fields.
void StraightCurves(engine::AnimationCurve& ca, engine::AnimationCurve& cb, float a, float b, CurveType type, float d) {
    // Both lines run from time 0 to d, in the unit later passed to Evaluate. MinToMax with a = 2,
    // b = 5, d = 1 gives 1 and 2.5 at time 0.5.
    switch (type) {
        case CurveType::MaxToMax:
            ca = engine::AnimationCurve::Linear(0.0f, a, d, a);
            cb = engine::AnimationCurve::Linear(0.0f, b, d, b);
            break;
        case CurveType::MinToMax:
            ca = engine::AnimationCurve::Linear(0.0f, 0.0f, d, a);
            cb = engine::AnimationCurve::Linear(0.0f, 0.0f, d, b);
            break;
        // Here a and b play no part: both curves are flat at zero.
        case CurveType::MinToMin:
            ca = engine::AnimationCurve::Linear(0.0f, 0.0f, d, 0.0f);
            cb = engine::AnimationCurve::Linear(0.0f, 0.0f, d, 0.0f);
            break;
    }
}

// A lerpT of 0 counts as a blend and gives exactly a; a = 2, b = 6 and 0.25 give 3. Nothing clamps
// it, so a factor above 1 would run past b.
float Blend(float a, float b, float lerpT) { return lerpT >= 0.0f ? LerpUnclamped(a, b, lerpT) : Random::Range(a, b); }

}  // namespace

// The two values go in as given; the range type acts only on later SetValueA and SetValueB calls.
ConstantsValueType::ConstantsValueType(float a, float b, ValueRangeEnum vre) {
    valueRangeType = vre;
    valueA = a;
    valueB = b;
}

float ConstantsValueType::GetValue(float, float) const {
    switch (valueType) {
        case ConstantsValueTypeEnum::Constant: return valueB;
        case ConstantsValueTypeEnum::RandomBetweenTwoConstants: return Random::Range(valueA, valueB);
    }
    return 0.0f;
}

NormalValueType::NormalValueType(float a, float b, ValueRangeEnum vre, float curveYMax) {
    // Must come before the setters, which clamp by this range type.
    valueRangeType = vre;
    SetValueA(a);
    SetValueB(b);
    defaultCurveYMax = curveYMax;
    // Built from the clamped fields, so switching a fresh value from Constant to Curve gives the
    // same number.
    valueCurveA = FlatCurve(valueA);
    valueCurveB = FlatCurve(valueB);
}

// The second argument is ignored, so the random modes draw anew on each call: a caller that needs
// one steady value per particle has to keep the result.
float NormalValueType::GetValue(float time, float) const {
    switch (valueType) {
        case NormalValueTypeEnum::Constant: return valueB;
        case NormalValueTypeEnum::Curve: return valueCurveB.Evaluate(time);
        case NormalValueTypeEnum::RandomBetweenTwoConstants: return Random::Range(valueA, valueB);
        case NormalValueTypeEnum::RandomBetweenTwoCurves:
            return Random::Range(valueCurveA.Evaluate(time), valueCurveB.Evaluate(time));
    }
    return 0.0f;
}

// For two curves this reports the field valueA, not the lowest point of curve A; the modes without
// a random choice report 0.
float NormalValueType::GetMinValue() const {
    const bool random = valueType == NormalValueTypeEnum::RandomBetweenTwoConstants ||
                        valueType == NormalValueTypeEnum::RandomBetweenTwoCurves;
    return random ? valueA : 0.0f;
}

// Leaves valueType alone, so the new curves take effect only while a curve mode is set.
void NormalValueType::InitCurve(float a, float b, CurveType curveType, float duration) {
    SetValueA(a);
    SetValueB(b);
    StraightCurves(valueCurveA, valueCurveB, a, b, curveType, duration);
}

CurveWithConstantsValueType::CurveWithConstantsValueType(float a, float b, ValueRangeEnum vre) {
    valueRangeType = vre;
    SetValueA(a);
    SetValueB(b);
    valueCurveA = FlatCurve(valueA);
    valueCurveB = FlatCurve(valueB);
}

// Passing the same lerpT through a particle's life keeps it on one path between the two curves; a
// negative one jumps to a new random place at every call.
float CurveWithConstantsValueType::GetValue(float time, float lerpT) const {
    switch (valueType) {
        case CurveWithConstantsValueTypeEnum::Curve: return valueCurveB.Evaluate(time);
        case CurveWithConstantsValueTypeEnum::RandomBetweenTwoConstants: return Blend(valueA, valueB, lerpT);
        case CurveWithConstantsValueTypeEnum::RandomBetweenTwoCurves:
            return Blend(valueCurveA.Evaluate(time), valueCurveB.Evaluate(time), lerpT);
    }
    return 0.0f;
}

void CurveWithConstantsValueType::InitCurve(float a, float b, CurveType curveType, float duration) {
    SetValueA(a);
    SetValueB(b);
    StraightCurves(valueCurveA, valueCurveB, a, b, curveType, duration);
}

glm::vec4 StartColorValueType::GetValue(float time, float) const {
    switch (valueType) {
        case StartColorValueTypeEnum::Color: return colorB;
        case StartColorValueTypeEnum::Gradient: return gradientB.Evaluate(time);
        // One draw serves all four channels, so the result lies on the straight line between the
        // two colours; a draw per channel would give hues that belong to neither.
        case StartColorValueTypeEnum::RandomBetweenTwoColors: return colorA + (colorB - colorA) * Random::value();
        case StartColorValueTypeEnum::RandomBetweenTwoGradients: {
            const glm::vec4 a = gradientA.Evaluate(time), b = gradientB.Evaluate(time);
            return a + (b - a) * Random::value();
        }
        // Time is ignored here: the draw picks the place along gradient B.
        case StartColorValueTypeEnum::RandomColor: return gradientB.Evaluate(Random::value());
    }
    return glm::vec4(1.0f);
}

float StartColorValueType::GetMaxValue() const {
    throw std::logic_error("StartColorValueType has no maximum value");
}

glm::vec4 ColorGradientValueType::GetValue(float time, float lerpT) const {
    switch (valueType) {
        case ColorGradientValueTypeEnum::Gradient: return gradientB.Evaluate(time);
        case ColorGradientValueTypeEnum::RandomBetweenTwoGradients: {
            const glm::vec4 a = gradientA.Evaluate(time), b = gradientB.Evaluate(time);
            // The random source is touched only for a negative lerpT, so evaluating with a
            // particle's own number does not shift the draws of others.
            return a + (b - a) * (lerpT >= 0.0f ? lerpT : Random::value());
        }
    }
    return glm::vec4(1.0f);
}

// Room for the 11 samples that PreSampling pushes, without growing the lists on the way.
SeparateAxesValueType::SeparateAxesValueType() {
    curveCacheList.reserve(16);
    twoCurvesACacheList.reserve(16);
    twoCurvesBCacheList.reserve(16);
}

glm::vec3 SeparateAxesValueType::CurvesA(float t) const {
    return Axes({valueCurveXA.Evaluate(t), valueCurveYA.Evaluate(t), valueCurveZA.Evaluate(t)});
}

glm::vec3 SeparateAxesValueType::CurvesB(float t) const {
    return Axes({valueCurveXB.Evaluate(t), valueCurveYB.Evaluate(t), valueCurveZB.Evaluate(t)});
}

glm::vec3 SeparateAxesValueType::GetValue(float time, float lerpT) const {
    switch (valueType) {
        case NormalValueTypeEnum::Constant: return Axes({valueXB, valueYB, valueZB});
        case NormalValueTypeEnum::Curve: return CurvesB(time);
        case NormalValueTypeEnum::RandomBetweenTwoConstants:
            if (!separateAxes) return lerpT > 0.0f ? glm::vec3(0.0f, 0.0f, LerpUnclamped(valueZA, valueZB, lerpT)) : glm::vec3(0.0f);
            return {LerpUnclamped(valueXA, valueXB, lerpT), LerpUnclamped(valueYA, valueYB, lerpT),
                    LerpUnclamped(valueZA, valueZB, lerpT)};
        case NormalValueTypeEnum::RandomBetweenTwoCurves: {
            if (lerpT < 0.0f) return glm::vec3(0.0f);
            const glm::vec3 a = CurvesA(time), b = CurvesB(time);
            return a + (b - a) * lerpT;
        }
    }
    return glm::vec3(0.0f);
}

// Constant modes leave the caches empty, since GetPrewarmAngle works those out directly. The
// samples reflect the mode, curves and separateAxes of this moment, so a change to any of them
// calls for sampling again.
void SeparateAxesValueType::PreSampling() {
    // Sampling again for a new play must not append to the samples of the last one.
    curveCacheList.clear();
    twoCurvesACacheList.clear();
    twoCurvesBCacheList.clear();
    // Counting in whole numbers gives exactly 11 samples with both ends included, free of
    // accumulated rounding.
    for (int i = 0; i <= 10; ++i) {
        const float t = float(i) / 10.0f;
        if (valueType == NormalValueTypeEnum::Curve) {
            curveCacheList.push_back(GetValue(t, -1.0f));
        } else if (valueType == NormalValueTypeEnum::RandomBetweenTwoCurves) {
            twoCurvesACacheList.push_back(CurvesA(t));
            twoCurvesBCacheList.push_back(CurvesB(t));
        }
    }
}

// Turning is subtracted from the start angle: a constant Z speed of 90 over 2 seconds takes 0 to
// -180. The curve modes add up the cached speeds in equal time slices instead.
glm::vec3 SeparateAxesValueType::GetPrewarmAngle(const glm::vec3& startAngle, float normalizedTime, float elapsedTime,
                                                 float lerpT) const {
    if (valueType == NormalValueTypeEnum::Constant || valueType == NormalValueTypeEnum::RandomBetweenTwoConstants)
        return startAngle - GetValue(normalizedTime, lerpT) * elapsedTime;
    // The number of tenths of the lifetime already passed, rounded: 0.34 gives 3. At 0 the loops
    // below do not run, so the division by n is never reached.
    const int n = engine::Mathf::RoundToInt(normalizedTime * 10.0f);
    if (n > 10 || n < 0) return startAngle;
    glm::vec3 angle = startAngle;
    if (valueType == NormalValueTypeEnum::Curve) {
        if (curveCacheList.size() < size_t(n)) return startAngle;
        // Each sample stands for the slice that starts at it. With n = 3 and 1.5 seconds, speeds
        // 10, 20 and 30 count for 0.5 seconds each and subtract 30 in all. Even n = 10 stops at
        // sample 9, so the one at time 1.0 is not read.
        for (int i = 0; i < n; ++i) angle -= curveCacheList[size_t(i)] * (elapsedTime / float(n));
    } else if (valueType == NormalValueTypeEnum::RandomBetweenTwoCurves) {
        if (twoCurvesACacheList.size() < size_t(n) || twoCurvesBCacheList.size() < size_t(n)) return startAngle;
        for (int i = 0; i < n; ++i) {
            const glm::vec3 a = twoCurvesACacheList[size_t(i)], b = twoCurvesBCacheList[size_t(i)];
            // The same lerpT in every slice keeps the particle on a single curve between A and B.
            angle -= (a + (b - a) * lerpT) * (elapsedTime / float(n));
        }
    }
    return angle;
}

std::shared_ptr<engine::Sprite> TextureSheetAnimationValueType::GetSprite(float time, float lerpT) const {
    float raw = 0.0f;
    switch (valueType) {
        case NormalValueTypeEnum::Constant: raw = valueB; break;
        case NormalValueTypeEnum::Curve: raw = valueCurveB.Evaluate(time); break;
        case NormalValueTypeEnum::RandomBetweenTwoConstants:
            if (lerpT >= 0.0f) {
                raw = LerpUnclamped(valueA, valueB, lerpT);
            } else {
                engine::Debug::LogError("??");
                raw = Random::Range(valueA, valueB);
            }
            break;
        case NormalValueTypeEnum::RandomBetweenTwoCurves:
            raw = lerpT >= 0.0f ? LerpUnclamped(valueCurveA.Evaluate(time), valueCurveB.Evaluate(time), lerpT) : 0.0f;
            break;
        default: return nullptr;
    }
    const float count = float(spriteList.size());
    // Wraps the index round the sheet, with cycles scaling the start frame as well: start 1, raw
    // 4.5, 2 cycles and 8 sprites give 11, which wraps to 3. An empty list skips fmod, whose
    // result for a divisor of 0 is not a number.
    const float index = spriteList.empty() ? 0.0f : std::fmod((startFrame + raw) * cycles, count);
    // fmod keeps the sign of its first argument, so a negative index can arrive here. The negated
    // test also catches not-a-number and the empty list, where 0 < 0 fails.
    if (!(index >= 0.0f && index < count)) return nullptr;
    return spriteList[size_t(std::floor(index))];
}

// Width and height are maximised separately, so they may come from different sprites: 10 x 40 and
// 30 x 20 give 30 x 40. Null entries are skipped, and an empty list gives zero.
glm::vec2 TextureSheetAnimationValueType::GetSpriteSize() const {
    glm::vec2 size(0.0f);
    for (const auto& s : spriteList)
        if (s) size = glm::max(size, s->size());
    return size;
}

}  // namespace SpriteParticleSystemDefine
