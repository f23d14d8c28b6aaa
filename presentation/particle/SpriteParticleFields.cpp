// The editor's settings of an emitter as an object template saves them. Every field is optional
// (a missing one keeps the default); a value record is {"mode", "a", "b", "curveA", "curveB"},
// a curve a list of keys [time, value] or [time, value, inTangent, outTangent] (two-number keys
// join in straight lines), a gradient {"colors": [[time, r, g, b], ...], "alphas": [[time, a], ...]}.
#include <nlohmann/json.hpp>

#include "platform/assets/TemplateFields.h"
#include "platform/render/RenderAssets.h"
#include "presentation/particle/SpriteParticleSystem.h"

using namespace SpriteParticleSystemDefine;
using nlohmann::json;

namespace {

// Turns a list of keys into a curve. Entries that are not arrays or have fewer than two numbers
// are dropped, and a key of two or three numbers starts with flat tangents.
engine::AnimationCurve ReadCurve(const json& keys) {
    std::vector<engine::Keyframe> out;
    for (const json& k : keys) {
        if (!k.is_array() || k.size() < 2) continue;
        engine::Keyframe f{k[0].get<float>(), k[1].get<float>(), 0.0f, 0.0f};
        if (k.size() >= 4) {
            f.inTangent = k[2].get<float>();
            f.outTangent = k[3].get<float>();
        }
        out.push_back(f);
    }
    // The first entry decides for the whole list: if it has fewer than four numbers, tangents are
    // computed from neighbouring keys and replace those read from the file.
    const bool linear = keys.is_array() && !keys.empty() && keys[0].is_array() && keys[0].size() < 4;
    if (linear)
        for (size_t i = 0; i + 1 < out.size(); ++i) {
            const float dt = out[i + 1].time - out[i].time;
            // Keys [0, 0], [0.5, 1], [1, 0] give slopes 2 and -2, so the middle key enters at 2
            // and leaves at -2. Two keys at the same time get slope 0 instead of a division by
            // zero. The first key's in-tangent and the last key's out-tangent have no neighbour
            // and are left as read.
            const float slope = dt != 0.0f ? (out[i + 1].value - out[i].value) / dt : 0.0f;
            out[i].outTangent = slope;
            out[i + 1].inTangent = slope;
        }
    return engine::AnimationCurve(std::move(out));
}

// Expects an object, since the JSON library's value() throws on other types. A missing list passes
// an empty key vector on to the gradient.
engine::Gradient ReadGradient(const json& g) {
    std::vector<engine::GradientColorKey> colors;
    std::vector<engine::GradientAlphaKey> alphas;
    // The file puts the time first while the key structs take it last: [0.5, 1, 0, 0] becomes the
    // colour (1, 0, 0) at time 0.5. Keys of another length are skipped.
    for (const json& k : g.value("colors", json::array()))
        if (k.is_array() && k.size() == 4) colors.push_back({{k[1].get<float>(), k[2].get<float>(), k[3].get<float>()}, k[0].get<float>()});
    for (const json& k : g.value("alphas", json::array()))
        if (k.is_array() && k.size() == 2) alphas.push_back({k[1].get<float>(), k[0].get<float>()});
    return engine::Gradient(std::move(colors), std::move(alphas));
}

// Takes exactly four numbers in the order of the vector's components; anything that is not a
// four-element array leaves the caller's present colour.
glm::vec4 ReadColor(const json& c, glm::vec4 fallback) {
    if (c.is_array() && c.size() == 4) return {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>()};
    return fallback;
}

// E is the mode enum of the record R, which differs between fields. Modes are stored as plain
// numbers and cast, so the numbers in a template must be the enum's own values, and renumbering an
// enum changes the meaning of saved templates.
template <typename E, typename R>
void ReadBase(const json& j, R& r) {
    if (!j.is_object()) return;
    // The range type and the mode are stored before the setters for a and b run, so those setters
    // work on a record that already has its new kind.
    if (j.contains("range")) r.valueRangeType = ValueRangeEnum(j["range"].get<int>());
    if (j.contains("mode")) r.valueType = E(j["mode"].get<int>());
    if (j.contains("a")) r.SetValueA(j["a"].get<float>());
    if (j.contains("b")) r.SetValueB(j["b"].get<float>());
    if (j.contains("curveA")) r.valueCurveA = ReadCurve(j["curveA"]);
    if (j.contains("curveB")) r.valueCurveB = ReadCurve(j["curveB"]);
}

// Fields absent from the record keep what the emitter has, so a template may give only colorA and
// leave the mode and both gradients alone.
void ReadStartColor(const json& j, StartColorValueType& c) {
    if (!j.is_object()) return;
    if (j.contains("mode")) c.valueType = StartColorValueTypeEnum(j["mode"].get<int>());
    if (j.contains("colorA")) c.colorA = ReadColor(j["colorA"], c.colorA);
    if (j.contains("colorB")) c.colorB = ReadColor(j["colorB"], c.colorB);
    if (j.contains("gradientA")) c.gradientA = ReadGradient(j["gradientA"]);
    if (j.contains("gradientB")) c.gradientB = ReadGradient(j["gradientB"]);
}

void ReadColorOverLifetime(const json& j, ColorGradientValueType& c) {
    if (!j.is_object()) return;
    c.isOn = j.value("isOn", c.isOn);
    if (j.contains("mode")) c.valueType = ColorGradientValueTypeEnum(j["mode"].get<int>());
    if (j.contains("gradientA")) c.gradientA = ReadGradient(j["gradientA"]);
    if (j.contains("gradientB")) c.gradientB = ReadGradient(j["gradientB"]);
}

void ReadRotation(const json& j, SeparateAxesValueType& r) {
    if (!j.is_object()) return;
    r.isOn = j.value("isOn", r.isOn);
    r.separateAxes = j.value("separateAxes", r.separateAxes);
    if (j.contains("mode")) r.valueType = NormalValueTypeEnum(j["mode"].get<int>());
    // Reads one axis into the four members passed by reference. An absent axis, or one that is not
    // an object, leaves its members untouched, so a template can set z alone.
    auto pair = [&](const char* axis, float& a, float& b, engine::AnimationCurve& ca, engine::AnimationCurve& cb) {
        if (!j.contains(axis) || !j[axis].is_object()) return;
        const json& v = j[axis];
        a = v.value("a", a);
        b = v.value("b", b);
        if (v.contains("curveA")) ca = ReadCurve(v["curveA"]);
        if (v.contains("curveB")) cb = ReadCurve(v["curveB"]);
    };
    pair("x", r.valueXA, r.valueXB, r.valueCurveXA, r.valueCurveXB);
    pair("y", r.valueYA, r.valueYB, r.valueCurveYA, r.valueCurveYB);
    pair("z", r.valueZA, r.valueZB, r.valueCurveZA, r.valueCurveZB);
}

void ReadSheet(const json& j, TextureSheetAnimationValueType& t) {
    if (!j.is_object()) return;
    t.isOn = j.value("isOn", t.isOn);
    if (j.contains("sprites")) {
        // A given sprite list replaces the old one rather than adding to it, and an empty list
        // clears it. Without the field the present sprites stay.
        t.spriteList.clear();
        for (const json& s : j["sprites"]) t.spriteList.push_back(render::RenderAssets::ResolveSprite(s));
    }
    if (j.contains("mode")) t.valueType = NormalValueTypeEnum(j["mode"].get<int>());
    t.valueA = j.value("a", t.valueA);
    t.valueB = j.value("b", t.valueB);
    if (j.contains("curveA")) t.valueCurveA = ReadCurve(j["curveA"]);
    if (j.contains("curveB")) t.valueCurveB = ReadCurve(j["curveB"]);
    t.startFrame = j.value("startFrame", t.startFrame);
    t.cycles = j.value("cycles", t.cycles);
}

}  // namespace

// Applies a template over the emitter's present settings. Input that is not an object changes
// nothing.
void SpriteParticleSystem::ReadFields(SpriteParticleSystem& s, const json& fields) {
    if (!fields.is_object()) return;
    engine::TemplateFields f(fields, nullptr);
    // Local copies, because duration and rate are handed over through their setters and only when
    // the field was read.
    float d = s.duration, rate = s.rateOverTime;
    if (f.Read("duration", d)) s.SetDuration(d);
    f.Read("looping", s.looping);
    f.Read("prewarm", s.prewarm);
    f.Read("playOnAwake", s.playOnAwake);
    f.Read("isEmissionOn", s.isEmissionOn);
    if (f.Read("rateOverTime", rate)) s.SetRateOverTime(rate);
    // One scratch integer serves the reads below. Each result is used only if its own Read
    // succeeded, so a number left by an earlier field cannot slip into a later one.
    int n = 0;
    // A negative count is ignored; cast to unsigned, -1 would become 4294967295.
    if (f.Read("maxParticles", n) && n >= 0) s.maxParticles = uint32_t(n);
    if (f.Read("simulationSpace", n)) s.simulationSpace = SpaceEnum(n);
    if (f.Read("scalingMode", n)) s.scalingMode = ScalingModeSpaceEnum(n);
    if (f.Read("shape", n)) s.shape = ShapeEnum(n);
    if (f.Read("emitFrom", n)) s.emitFrom = EmitFromEnum(n);
    f.Read("cone2DAngle", s.cone2DAngle);
    f.Read("radius", s.radius);
    f.Read("circleRadiusThickness", s.circleRadiusThickness);
    f.Read("circleArc", s.circleArc);
    f.Read("volumeLength", s.volumeLength);
    f.Read("cullingMode", s.cullingMode);
    // A missing field yields a null JSON value, which the readers reject as not an object, so no
    // separate presence test is needed here or in the calls below.
    ReadBase<ConstantsValueTypeEnum>(fields.value("startDelay", json()), s.startDelay);
    ReadBase<NormalValueTypeEnum>(fields.value("startLifetime", json()), s.startLifetime);
    ReadBase<NormalValueTypeEnum>(fields.value("startSpeed", json()), s.startSpeed);
    ReadBase<NormalValueTypeEnum>(fields.value("startSize", json()), s.startSize);
    ReadBase<NormalValueTypeEnum>(fields.value("startRotation", json()), s.startRotation);
    ReadStartColor(fields.value("startColor", json()), s.startColor);
    ReadColorOverLifetime(fields.value("colorOverLifetime", json()), s.colorOverLifetime);
    const json size = fields.value("sizeOverLifetime", json());
    ReadBase<CurveWithConstantsValueTypeEnum>(size, s.sizeOverLifetime);
    // ReadBase does not know about isOn, so the switch is read apart from the rest of the size
    // record.
    if (size.is_object()) s.sizeOverLifetime.isOn = size.value("isOn", s.sizeOverLifetime.isOn);
    ReadRotation(fields.value("rotationOverLifetime", json()), s.rotationOverLifetime);
    ReadSheet(fields.value("textureSheetAnimation", json()), s.textureSheetAnimation);
    if (fields.contains("bursts")) {
        // The bursts in the file replace the emitter's list. An entry {"time": 1, "count": 10}
        // gets cycles 0, interval 0 and probability 1; entries that are not objects are skipped.
        s.burstList.clear();
        for (const json& b : fields["bursts"])
            if (b.is_object())
                s.burstList.push_back({b.value("time", 0.0f), b.value("count", 0u), b.value("cycles", 0u),
                                       b.value("interval", 0.0f), b.value("probability", 1.0f)});
    }
    if (fields.contains("particleMaterial")) s.particleMaterial = render::RenderAssets::ResolveMaterial(fields["particleMaterial"]);
}
