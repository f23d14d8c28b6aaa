/*
 * Registers the particle system, its value records and its burst entries with a Lua module.
 * BindSpriteParticleSystem is the entry point: it calls BindValues for the record classes, then
 * registers the system class whose properties carry them. Simple settings are bound to the members
 * themselves, so a script's write takes effect at once. Records and the burst list go through
 * getters that build copies and setters that copy back, so an edit inside one reaches the emitter
 * only when the whole value is assigned again.
 */
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>
#include <string>

#include "platform/lua/LuaModule.h"
#include "platform/render/ColorTable.h"
#include "presentation/particle/SpriteParticleSystem.h"

namespace {

using namespace SpriteParticleSystemDefine;
using render::ColorTable;
using render::ColorFromTable;
using render::ColorToTable;


// The value records travel by value: a script reads a copy, changes it and sets it back.
template <typename R>
lua::ClassBuilder<R> Base(lua::Module& m, const std::string& path) {
    // Registers what the scalar value types have in common and returns the builder, so that
    // BindValues can chain each type's own methods onto it. A type used here must offer all the
    // members named below, or the template does not compile.
    auto cls = m.Class<R>(path);
    cls.template Constructor<>()
        .Property("valueType", &R::valueType)
        .Property("valueRangeType", &R::valueRangeType)
        .Property("valueA", [](const R& r) { return r.ValueA(); }, [](R& r, float v) { r.SetValueA(v); })
        .Property("valueB", [](const R& r) { return r.ValueB(); }, [](R& r, float v) { r.SetValueB(v); })
        .Property("defaultCurveYMax", &R::defaultCurveYMax)
        .Method("GetMaxValue", &R::GetMaxValue);
    return cls;
}

void BindValues(lua::Module& m) {
    // This type's GetValue takes no time argument, unlike the one bound for NormalValueType.
    Base<ConstantsValueType>(m, "SpriteParticleSystemDefine.ConstantsValueType")
        .Method("GetValue", [](const ConstantsValueType& v) { return v.GetValue(); });
    // InitCurve receives the curve type as a plain integer and casts it without a range check, so
    // scripts have to pass a value that CurveType defines.
    Base<NormalValueType>(m, "SpriteParticleSystemDefine.NormalValueType")
        .Method("GetValue", [](const NormalValueType& v, float t) { return v.GetValue(t); })
        .Method("GetMinValue", &NormalValueType::GetMinValue)
        .Method("InitCurve", [](NormalValueType& v, float a, float b, int type, float d) { v.InitCurve(a, b, CurveType(type), d); });
    Base<CurveWithConstantsValueType>(m, "SpriteParticleSystemDefine.CurveWithConstantsValueType")
        .Property("isOn", &CurveWithConstantsValueType::isOn)
        .Method("GetValue", &CurveWithConstantsValueType::GetValue)
        .Method("InitCurve",
                [](CurveWithConstantsValueType& v, float a, float b, int type, float d) { v.InitCurve(a, b, CurveType(type), d); });
    // Colours are converted to and from tables on each access. Changing a component of a table
    // read from colorA therefore leaves the record as it was until the table is assigned back to
    // colorA.
    m.Class<StartColorValueType>("SpriteParticleSystemDefine.StartColorValueType")
        .Constructor<>()
        .Property("valueType", &StartColorValueType::valueType)
        .Property("colorA", [](const StartColorValueType& c) { return ColorToTable(c.colorA); },
                  [](StartColorValueType& c, const ColorTable& t) { c.colorA = ColorFromTable(t); })
        .Property("colorB", [](const StartColorValueType& c) { return ColorToTable(c.colorB); },
                  [](StartColorValueType& c, const ColorTable& t) { c.colorB = ColorFromTable(t); })
        .Method("GetValue", [](const StartColorValueType& c, float t) { return ColorToTable(c.GetValue(t)); });
    // Scripts can switch the gradient, set its value type and evaluate it, but the colours
    // themselves are not exposed as properties.
    m.Class<ColorGradientValueType>("SpriteParticleSystemDefine.ColorGradientValueType")
        .Constructor<>()
        .Property("valueType", &ColorGradientValueType::valueType)
        .Property("isOn", &ColorGradientValueType::isOn)
        .Method("GetValue", [](const ColorGradientValueType& c, float t, float l) { return ColorToTable(c.GetValue(t, l)); });
    // The axis values are bound as plain members and written directly, whereas the types
    // registered through Base pass valueA and valueB through their setters.
    m.Class<SeparateAxesValueType>("SpriteParticleSystemDefine.SeparateAxesValueType")
        .Constructor<>()
        .Property("isOn", &SeparateAxesValueType::isOn)
        .Property("separateAxes", &SeparateAxesValueType::separateAxes)
        .Property("isZeroIsMin", &SeparateAxesValueType::isZeroIsMin)
        .Property("valueType", &SeparateAxesValueType::valueType)
        .Property("valueRangeType", &SeparateAxesValueType::valueRangeType)
        .Property("valueXA", &SeparateAxesValueType::valueXA)
        .Property("valueXB", &SeparateAxesValueType::valueXB)
        .Property("valueYA", &SeparateAxesValueType::valueYA)
        .Property("valueYB", &SeparateAxesValueType::valueYB)
        .Property("valueZA", &SeparateAxesValueType::valueZA)
        .Property("valueZB", &SeparateAxesValueType::valueZB)
        .Method("GetValue", &SeparateAxesValueType::GetValue)
        .Method("PreSampling", &SeparateAxesValueType::PreSampling);
    m.Class<TextureSheetAnimationValueType>("SpriteParticleSystemDefine.TextureSheetAnimationValueType")
        .Constructor<>()
        .Property("isOn", &TextureSheetAnimationValueType::isOn)
        .Property("valueType", &TextureSheetAnimationValueType::valueType)
        .Property("valueA", &TextureSheetAnimationValueType::valueA)
        .Property("valueB", &TextureSheetAnimationValueType::valueB)
        .Property("startFrame", &TextureSheetAnimationValueType::startFrame)
        .Property("cycles", &TextureSheetAnimationValueType::cycles)
        .Method("GetSpriteCount", &TextureSheetAnimationValueType::GetSpriteCount)
        .Method("GetMaxIndex", &TextureSheetAnimationValueType::GetMaxIndex);
    // The constructor lets scripts build new entries for burstList. A fresh entry has count 0 and
    // so emits nothing until count is set.
    m.Class<BurstsStruct>("BurstsStruct")
        .Constructor<>()
        .Property("time", &BurstsStruct::time)
        .Property("count", &BurstsStruct::count)
        .Property("cycles", &BurstsStruct::cycles)
        .Property("interval", &BurstsStruct::interval)
        .Property("probability", &BurstsStruct::probability);
}

// A record field read as a fresh copy and written from one.
template <typename S, typename R>
auto CopyOut(R S::*field) {
    // The member pointer is captured by value because the returned function outlives this call.
    // Each read allocates a new record, so reading startSize twice yields two independent objects,
    // and neither keeps a pointer into the component.
    return [field](const S& s) { return std::make_shared<R>(s.*field); };
}
template <typename S, typename R>
auto CopyIn(R S::*field) {
    return [field](S& s, const std::shared_ptr<R>& v) {
        // Throws before anything is written, so assigning nil leaves the current setting intact.
        if (!v) throw std::invalid_argument("the value record is nil");
        // Copies the contents instead of keeping the pointer, so the script can go on changing its
        // record, or assign it to several emitters, without linking them.
        s.*field = *v;
    };
}

}  // namespace

void BindSpriteParticleSystem(lua::Module& m) {
    // Registers the record classes first, so the module knows them by the time the properties that
    // carry them are added.
    BindValues(m);
    using S = SpriteParticleSystem;
    // Some settings appear under two names that behave differently. Duration and RateOverTime go
    // through setters that enforce a lower limit, while duration and rateOverTime write the member
    // directly. Radius reads the value multiplied by the emitter's x scale but stores what it is
    // given: at scale 2, assigning 0.5 reads back as 1, whereas radius reads 0.5. Looping and
    // Prewarm are plain aliases of the lower-case names. The state properties such as IsPlaying
    // have no setter; scripts change state through Play, Pause and Stop. Get accepts a null object
    // and returns null for it.
    m.Class<S>("SpriteParticleSystem")
        .Static("Get", [](engine::SceneObject* o) { return o ? o->GetComponent<S>() : nullptr; })
        .Method("Play", &S::Play)
        .Method("Pause", [](S& s, bool internalEvent) { s.Pause(internalEvent); })
        .Method("Stop", &S::Stop)
        .Method("IsAlive", &S::IsAlive)
        .Method("InitParticale", &S::InitParticale)
        .Method("GetShapeHight", &S::GetShapeHight)
        .Method("GetSpawnPointPosition", &S::GetSpawnPointPosition)
        .Method("GetScale", &S::GetScale)
        .Property("IsPlaying", &S::IsPlaying)
        .Property("IsEmitting", &S::IsEmitting)
        .Property("IsPaused", &S::IsPaused)
        .Property("IsStopped", &S::IsStopped)
        .Property("MyTransform", &S::MyTransform)
        .Property("ParticleNode", &S::ParticleNode)
        .Property("cone2DTopWidth", &S::cone2DTopWidth)
        .Property("cone2DBottomWidth", &S::cone2DBottomWidth)
        .Property("Radius", &S::Radius, &S::SetRadius)
        .Property("Duration", &S::Duration, &S::SetDuration)
        .Property("Looping", [](const S& s) { return s.looping; }, [](S& s, bool v) { s.looping = v; })
        .Property("Prewarm", [](const S& s) { return s.prewarm; }, [](S& s, bool v) { s.prewarm = v; })
        .Property("RateOverTime", &S::RateOverTime, &S::SetRateOverTime)
        .Property("duration", &S::duration)
        .Property("looping", &S::looping)
        .Property("prewarm", &S::prewarm)
        .Property("startDelay", CopyOut(&S::startDelay), CopyIn(&S::startDelay))
        .Property("startLifetime", CopyOut(&S::startLifetime), CopyIn(&S::startLifetime))
        .Property("startSpeed", CopyOut(&S::startSpeed), CopyIn(&S::startSpeed))
        .Property("startSize", CopyOut(&S::startSize), CopyIn(&S::startSize))
        .Property("startRotation", CopyOut(&S::startRotation), CopyIn(&S::startRotation))
        .Property("startColor", CopyOut(&S::startColor), CopyIn(&S::startColor))
        .Property("simulationSpace", &S::simulationSpace)
        .Property("scalingMode", &S::scalingMode)
        .Property("playOnAwake", &S::playOnAwake)
        .Property("maxParticles", &S::maxParticles)
        .Property("cullingMode", &S::cullingMode)
        .Property("isEmissionOn", &S::isEmissionOn)
        .Property("rateOverTime", &S::rateOverTime)
        .Property("burstList", [](const S& s) {
            // Builds a new list of new entries on each read. A script that changes the count of an
            // entry, or appends one, must assign the list back to burstList for emission to see
            // it.
            std::vector<std::shared_ptr<BurstsStruct>> out;
            for (const auto& b : s.burstList) out.push_back(std::make_shared<BurstsStruct>(b));
            return out;
        }, [](S& s, const std::vector<std::shared_ptr<BurstsStruct>>& list) {
            // Assignment replaces the whole list, so an empty list removes all bursts. Clearing
            // first does not harm the incoming entries, since the getter hands out copies that do
            // not live in this vector.
            s.burstList.clear();
            // Null entries are skipped rather than rejected as CopyIn does, so the stored list can
            // be shorter than the one given and later entries move up.
            for (const auto& b : list)
                if (b) s.burstList.push_back(*b);
        })
        .Property("shape", &S::shape)
        .Property("cone2DAngle", &S::cone2DAngle)
        .Property("radius", &S::radius)
        .Property("circleRadiusThickness", &S::circleRadiusThickness)
        .Property("circleArc", &S::circleArc)
        .Property("mode", &S::mode)
        .Property("spread", &S::spread)
        .Property("speed", &S::speed)
        .Property("emitFrom", &S::emitFrom)
        .Property("volumeLength", &S::volumeLength)
        .Property("colorOverLifetime", CopyOut(&S::colorOverLifetime), CopyIn(&S::colorOverLifetime))
        .Property("sizeOverLifetime", CopyOut(&S::sizeOverLifetime), CopyIn(&S::sizeOverLifetime))
        .Property("rotationOverLifetime", CopyOut(&S::rotationOverLifetime), CopyIn(&S::rotationOverLifetime))
        .Property("textureSheetAnimation", CopyOut(&S::textureSheetAnimation), CopyIn(&S::textureSheetAnimation))
        .Property("isDrawLine", &S::isDrawLine);
}
