/*
 * Reads timelines from JSON and keeps the table of factories that make their clip assets. Parse
 * looks up each clip's asset type in that table, so the types a timeline uses must be registered
 * before it is parsed. The graph methods let those assets find scene objects later, by asking the
 * director for a named reference.
 */
#include "platform/anim/TimelineAsset.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/anim/PlayableDirector.h"
#include "platform/core/SceneObject.h"

namespace engine {

namespace {
// Created on first use, so types can register themselves during static initialisation, whatever
// the order of the files.
std::map<std::string, PlayableAssetRegistry::Factory>& Factories() {
    static std::map<std::string, PlayableAssetRegistry::Factory> table;
    return table;
}
}  // namespace

void PlayableAssetRegistry::Register(const std::string& typeName, Factory factory) {
    // Registering a name again replaces its earlier factory.
    Factories()[typeName] = std::move(factory);
}

std::shared_ptr<PlayableAsset> PlayableAssetRegistry::Create(const std::string& typeName, const nlohmann::json& fields) {
    auto it = Factories().find(typeName);
    return it == Factories().end() ? nullptr : it->second(fields);
}

PlayableGraph::PlayableGraph(PlayableDirector* director, SceneObject* owner) : director_(director), owner_(owner) {}
PlayableDirector* PlayableGraph::director() const { return director_.get(); }

SceneObject* PlayableGraph::Resolve(const std::string& exposedName) const {
    // The director may be gone by now; the name then resolves to null, as an unknown one does.
    PlayableDirector* d = director_.get();
    return d ? d->GetReferenceValue(exposedName) : nullptr;
}

std::shared_ptr<TimelineAsset> TimelineAsset::Parse(const std::string& text) {
    const nlohmann::json j = nlohmann::json::parse(text);
    if (!j.is_object()) throw std::runtime_error("a timeline is a JSON object");
    auto timeline = std::make_shared<TimelineAsset>();
    for (const auto& t : j.value("tracks", nlohmann::json::array())) {
        TimelineTrack track;
        track.name = t.value("name", "");
        for (const auto& c : t.value("clips", nlohmann::json::array())) {
            TimelineClip clip;
            clip.start = c.value("start", 0.0);
            clip.duration = c.value("duration", 0.0);
            // A missing start counts as 0, but a missing duration also reads as 0 and is refused
            // here.
            if (clip.start < 0.0 || !(clip.duration > 0.0))
                throw std::runtime_error("a timeline clip needs a start of at least 0 and a positive duration");
            const auto& a = c.at("asset");
            const std::string type = a.at("type").get<std::string>();
            // Without "fields" the factory still receives an empty object, not a null value.
            clip.asset = PlayableAssetRegistry::Create(type, a.value("fields", nlohmann::json::object()));
            if (!clip.asset) throw std::runtime_error("unknown clip asset type \"" + type + "\"");
            track.clips.push_back(std::move(clip));
        }
        timeline->tracks.push_back(std::move(track));
    }
    return timeline;
}

// Overlaps and gaps do not matter: clips of 0 to 1.5 and 1.0 to 3.0 give 3.0. A timeline without
// clips gives 0, so a director ends it on its first playing Update.
double TimelineAsset::duration() const {
    double end = 0.0;
    for (const auto& t : tracks)
        for (const auto& c : t.clips) end = std::max(end, c.end());
    return end;
}

}  // namespace engine
