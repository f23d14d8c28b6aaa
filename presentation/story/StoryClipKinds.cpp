/*
 * Generates the code of the story clip kinds from the field rows in the header. When a timeline is
 * loaded, the registered factory creates an asset and fills its fields from JSON; when a graph is
 * built, CreatePlayable finds the controller, resolves exposed paths and hands a copy to a
 * behaviour. On play, Info turns the fields into the value array for Lua. The overloads of
 * ReadField, ToInfo and Resolve supply the handling per field type, so a new field type needs a
 * fitting one of each.
 */
#include "presentation/story/StoryClipKinds.h"

#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/anim/TimelineAsset.h"
#include "platform/assets/TemplateFields.h"
#include "platform/core/Debug.h"

namespace {

using nlohmann::json;

// ---- reading authored fields (a missing field keeps its default) ----
template <typename T>
void ReadField(const json& fields, const char* name, T& out) {
    engine::TemplateFields(fields, nullptr).Read(name, out);
}

// Chosen over the template for ease fields. A missing field keeps the default, but a present one
// that yields no ease throws, for example 2.5, which is neither text nor an integer.
void ReadField(const json& fields, const char* name, ui::Ease& out) {
    auto it = fields.find(name);
    if (it == fields.end()) return;
    std::optional<ui::Ease> ease;
    if (it->is_string()) ease = ui::EaseFromName(it->get<std::string>());
    if (it->is_number_integer()) ease = ui::EaseFromInt(it->get<int>());
    if (!ease) throw std::runtime_error(std::string("\"") + name + "\" is no ease kind: " + it->dump());
    out = *ease;
}

// Only the reference's name is authored; the object itself is filled in by Resolve.
void ReadField(const json& fields, const char* name, StoryExposedPath& out) {
    ReadField(fields, name, out.exposedName);
}

// ---- the info array ----
StoryInfoValue ToInfo(int v) { return {v}; }
StoryInfoValue ToInfo(float v) { return {v}; }
// Its own overload keeps a boolean from being sent as a number.
StoryInfoValue ToInfo(bool v) { return {v}; }
StoryInfoValue ToInfo(const std::string& v) { return {v}; }
StoryInfoValue ToInfo(const glm::vec2& v) { return {v}; }
StoryInfoValue ToInfo(const glm::vec3& v) { return {v}; }
StoryInfoValue ToInfo(const glm::vec4& v) { return {v}; }
StoryInfoValue ToInfo(ui::Ease v) { return {static_cast<int>(v)}; }
StoryInfoValue ToInfo(const StoryExposedPath& v) { return {v.resolved}; }

// ---- exposed references, resolved when the playable is made ----
template <typename T>
void Resolve(engine::PlayableGraph&, T&) {}
// Path fields take this overload; the empty template above covers all other field types.
void Resolve(engine::PlayableGraph& graph, StoryExposedPath& p) { p.resolved = graph.Resolve(p.exposedName); }

template <typename Asset>
void RegisterKind(const std::string& typeName) {
    engine::PlayableAssetRegistry::Register(typeName, [](const json& fields) -> std::shared_ptr<engine::PlayableAsset> {
        auto asset = std::make_shared<Asset>();
        asset->ReadFields(fields);
        return asset;
    });
}

}  // namespace

// Pushing in row order fixes the positions Lua sees: ActorFlashUID gives actorUID first, then
// tilePos.
#define LK_STORY_FIELD_INFO(Kind, name) info.push_back(ToInfo(name));
#define LK_STORY_FIELD_READ(Kind, name) ReadField(fields, #name, name);
#define LK_STORY_FIELD_RESOLVE(Kind, name) Resolve(graph, name);

// CreatePlayable must copy the asset last, since the behaviour keeps the copy and would otherwise
// miss the controller and the resolved paths. Kinds without fields, such as StoryMaskDisable, give
// an empty info array.
#define LK_STORY_DEFINE_KIND(Prefix, Code)                                                                          \
    StoryInfo Prefix##StoryAsset::Info() const {                                                                     \
        StoryInfo info;                                                                                              \
        LK_STORY_##Prefix(LK_STORY_FIELD_INFO) return info;                                                          \
    }                                                                                                                \
    void Prefix##StoryAsset::ReadFields([[maybe_unused]] const json& fields) { LK_STORY_##Prefix(LK_STORY_FIELD_READ) } \
    engine::Playable Prefix##StoryAsset::CreatePlayable(engine::PlayableGraph& graph, engine::SceneObject* owner) {  \
        BaseStoryAsset::CreatePlayable(graph, owner);                                                                \
        LK_STORY_##Prefix(LK_STORY_FIELD_RESOLVE) return MakeStoryPlayable<Prefix##StoryBehaviour>(*this);           \
    }

LK_STORY_CLIP_KINDS(LK_STORY_DEFINE_KIND)

void CommandStoryAsset::ReadFields(const json& fields) {
    ReadField(fields, "storyAssetType", storyAssetType);
    ReadField(fields, "serializedObjectData", serializedObjectData);
    // Anything but an array leaves the list as it is; entries keep their authored order.
    if (auto it = fields.find("paramArray"); it != fields.end() && it->is_array())
        for (const auto& p : *it) {
            StoryType t;
            ReadField(p, "name", t.name);
            ReadField(p, "defaultValue", t.defaultValue);
            paramArray.push_back(std::move(t));
        }
}

engine::Playable CommandStoryAsset::CreatePlayable(engine::PlayableGraph& graph, engine::SceneObject* owner) {
    BaseStoryAsset::CreatePlayable(graph, owner);
    Resolve(graph, serializedObjectData);
    return MakeStoryPlayable<ActorDisableUIDStoryBehaviour>(*this);
}

// The prefix becomes part of the registered name: CameraMove gives "CameraMoveStoryAsset".
#define LK_STORY_REGISTER_KIND(Prefix, Code) RegisterKind<Prefix##StoryAsset>(#Prefix "StoryAsset");

// The command asset has no row in the kind list, so it is registered separately.
void RegisterStoryClipKinds() {
    static std::once_flag once;
    std::call_once(once, [] {
        LK_STORY_CLIP_KINDS(LK_STORY_REGISTER_KIND)
        RegisterKind<CommandStoryAsset>("CommandStoryAsset");
    });
}
