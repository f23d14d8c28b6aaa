#include <glm/glm.hpp>

#include "framework/utility/GameUtility.h"
#include "platform/core/Debug.h"
#include "platform/core/Mathf.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

// The animatable values by property path. Writing one channel of a vector or colour reads the
// whole value, replaces the channel and writes the whole value back.
namespace {

constexpr const char* kSpriteRendererType = "SpriteRenderer";
constexpr const char* kPolygonColliderType = "PolygonCollider2D";
constexpr const char* kParticleRendererType = "ParticleSystemRenderer";
constexpr const char* kMeshRendererType = "MeshRenderer";
constexpr const char* kTintColor = "_TintColor";

// "m_LocalScale.x" -> base "m_LocalScale", channel 0; no channel gives -1.
struct PropertyPath {
    std::string base;
    int channel = -1;
};

PropertyPath Split(const std::string& path, const char* channels) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot + 2 != path.size()) return {path, -1};
    const char c = path.back();
    for (int i = 0; channels[i]; ++i)
        if (channels[i] == c) return {path.substr(0, dot), i};
    return {path, -1};
}

// Channels of colours in the paths' own letters, mapped to r, g, b, a.
int ColorChannel(int letterIndex) {
    static constexpr int kRgba[] = {3, 0, 1, 2};  // "argb"
    return kRgba[letterIndex];
}

std::shared_ptr<render::Material> TintMaterial(engine::SceneObject* o, const std::string& type) {
    if (type == kParticleRendererType) {
        auto* r = o->GetComponent<render::ParticleSystemRenderer>();
        return r ? r->sharedMaterial : nullptr;
    }
    if (type == kMeshRendererType) {
        auto* r = o->GetComponent<render::MeshRenderer>();
        return r ? r->sharedMaterial : nullptr;
    }
    return nullptr;
}

enum class Row { None, LocalScale, LocalPosition, LocalEuler, Size, Offset, Color, Tint, IsActive, Enabled, SortingOrder, FlipX, FlipY };

struct Match {
    Row row = Row::None;
    int channel = -1;
};

Match Classify(const std::string& path) {
    if (path == "m_IsActive") return {Row::IsActive};
    if (path == "m_Enabled") return {Row::Enabled};
    if (path == "m_SortingOrder") return {Row::SortingOrder};
    if (path == "m_FlipX") return {Row::FlipX};
    if (path == "m_FlipY") return {Row::FlipY};
    const PropertyPath xyz = Split(path, "xyz");
    if (xyz.channel >= 0) {
        if (xyz.base == "m_LocalScale") return {Row::LocalScale, xyz.channel};
        if (xyz.base == "m_LocalPosition") return {Row::LocalPosition, xyz.channel};
        if (xyz.base == "localEulerAnglesRaw") return {Row::LocalEuler, xyz.channel};
        if (xyz.channel < 2 && xyz.base == "m_Size") return {Row::Size, xyz.channel};
        if (xyz.channel < 2 && xyz.base == "m_Offset") return {Row::Offset, xyz.channel};
    }
    const PropertyPath argb = Split(path, "argb");
    if (argb.channel >= 0) {
        if (argb.base == "m_Color") return {Row::Color, ColorChannel(argb.channel)};
        if (argb.base == std::string("material.") + kTintColor) return {Row::Tint, ColorChannel(argb.channel)};
    }
    return {};
}

// The value a failed read gives, by row.
float ErrorValue(Row row) {
    switch (row) {
        case Row::Tint:
        case Row::FlipX:
        case Row::FlipY: return 0.0f;
        default: return -1.0f;
    }
}

template <typename V>
V WithChannel(V v, int channel, float value) {
    v[channel] = value;
    return v;
}

}  // namespace

void GameUtility::SetKeyFrameValue(engine::SceneObject* transTarget, const std::string& propertyName, float value,
                                   const std::string& type, const engine::SceneObject* animator) {
    if (!transTarget) return;
    engine::SceneObject& o = *transTarget;
    engine::Transform& t = o.transform();
    auto* sprite = o.GetComponent<render::SpriteRenderer>();
    const Match m = Classify(propertyName);
    switch (m.row) {
        case Row::LocalScale: t.SetLocalScale(WithChannel(t.localScale(), m.channel, value)); return;
        case Row::LocalPosition: t.SetLocalPosition(WithChannel(t.localPosition(), m.channel, value)); return;
        case Row::LocalEuler: t.SetLocalEulerAngles(WithChannel(t.localEulerAngles(), m.channel, value)); return;
        case Row::Size:
            if (sprite) sprite->size[m.channel] = value;
            return;
        case Row::Offset:
            if (auto* c = o.GetComponent<physics2d::PolygonCollider2D>()) c->offset[m.channel] = value;
            return;
        case Row::Color:
            if (sprite) sprite->color[m.channel] = value;
            return;
        case Row::Tint:
            if (auto mat = TintMaterial(transTarget, type))
                mat->SetColor(kTintColor, WithChannel(mat->GetColor(kTintColor), m.channel, value));
            return;
        case Row::IsActive: o.SetActive(value >= 1.0f); return;
        case Row::Enabled:
            if (sprite) sprite->SetEnabled(value == 1.0f);
            return;
        case Row::SortingOrder:
            if (sprite) sprite->sortingOrder = engine::Mathf::RoundToInt(value);
            return;
        case Row::FlipX:
            if (sprite) sprite->flipX = value == 1.0f;
            return;
        case Row::FlipY:
            if (sprite) sprite->flipY = value == 1.0f;
            return;
        case Row::None: break;
    }
    if (animator) engine::Debug::Log(animator->name() + ": " + o.name());
    engine::Debug::LogError(o.name() + " " + propertyName + " have not doing!!!");
}

bool GameUtility::TryGetKeyFrameValue(engine::SceneObject* trans, const std::string& propertyName, const std::string& type,
                                      float& out) {
    if (!trans) return false;
    engine::SceneObject& o = *trans;
    const engine::Transform& t = o.transform();
    const auto* sprite = o.GetComponent<render::SpriteRenderer>();
    const Match m = Classify(propertyName);
    switch (m.row) {
        case Row::LocalScale: out = t.localScale()[m.channel]; return true;
        case Row::LocalPosition: out = t.localPosition()[m.channel]; return true;
        case Row::LocalEuler: out = t.localEulerAngles()[m.channel]; return true;
        case Row::Size:
            if (!sprite) return false;
            out = sprite->size[m.channel];
            return true;
        case Row::Offset: {
            const auto* c = type == kPolygonColliderType ? o.GetComponent<physics2d::PolygonCollider2D>() : nullptr;
            if (!c) return false;
            out = c->offset[m.channel];
            return true;
        }
        case Row::Color:
            if (!sprite) return false;
            out = sprite->color[m.channel];
            return true;
        case Row::Tint: {
            auto mat = TintMaterial(trans, type);
            if (!mat) return false;
            out = mat->GetColor(kTintColor)[m.channel];
            return true;
        }
        case Row::IsActive: out = o.activeSelf() ? 1.0f : 0.0f; return true;
        case Row::Enabled:
            if (!sprite) return false;
            out = sprite->enabled() ? 1.0f : 0.0f;
            return true;
        case Row::SortingOrder:
            if (!sprite || type != kSpriteRendererType) return false;
            out = static_cast<float>(sprite->sortingOrder);
            return true;
        case Row::FlipX:
        case Row::FlipY:
            if (!sprite || type != kSpriteRendererType) return false;
            out = (m.row == Row::FlipX ? sprite->flipX : sprite->flipY) ? 1.0f : 0.0f;
            return true;
        case Row::None: return false;
    }
    return false;
}

float GameUtility::GetKeyFrameValue(engine::SceneObject* trans, const std::string& propertyName, const std::string& type) {
    float value = 0.0f;
    if (TryGetKeyFrameValue(trans, propertyName, type, value)) return value;
    engine::Debug::LogError(propertyName + " have not doing");
    return ErrorValue(Classify(propertyName).row);
}
