#pragma once
// Plays a timeline on its scene object. Play() builds the graph (one playable per clip, made by
// the clip's asset with this object as owner) and starts it; every frame the playhead moves by
// the scaled frame time and the clips it enters and leaves are played and paused under the
// contract of Playable.h; at the end of the timeline the graph stops and is dropped. A clip that
// the playhead crosses within one frame is entered and left in that frame, so none is skipped.
// Exposed references: a name -> scene object table that clip assets resolve when their playable
// is made.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/TimelineAsset.h"
#include "platform/core/Component.h"

namespace engine {

class TemplateFields;

enum class PlayState { Paused = 0, Playing = 1 };

class PlayableDirector : public Component {
public:
    std::shared_ptr<TimelineAsset> playableAsset;
    // Plays when the object starts (before its first frame update); switched off, only Play()
    // starts it.
    bool playOnAwake = true;

    // From the start, or resumes a paused graph; nothing while playing or without a timeline.
    void Play();
    void Pause();
    void Resume();
    // Stops the graph and puts the playhead back to 0.
    void Stop();

    PlayState state() const { return state_; }
    bool HasGraph() const { return graph_ != nullptr; }
    double time() const { return time_; }
    double duration() const { return playableAsset ? playableAsset->duration() : 0.0; }

    void SetReferenceValue(const std::string& name, SceneObject* value);
    void ClearReferenceValue(const std::string& name);
    // Null when the name is not in the table or its object is gone.
    SceneObject* GetReferenceValue(const std::string& name) const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Template fields: "playableAsset" (an asset reference), "playOnAwake" (bool), "references"
    // ({"name": "child/path", ...}, paths from the template's root).
    static void ReadFields(PlayableDirector& d, const TemplateFields& fields);

private:
    struct Node {
        const TimelineClip* clip = nullptr;
        std::unique_ptr<PlayableBehaviour> behaviour;
        bool active = false;
    };
    void BuildGraph();
    void Evaluate(double from, double to);
    void StopGraph();

    std::shared_ptr<TimelineAsset> playing_;  // kept while its graph exists
    std::unique_ptr<PlayableGraph> graph_;
    std::vector<Node> nodes_;
    std::vector<Node> retired_;
    std::vector<std::shared_ptr<TimelineAsset>> retiredAssets_;
    PlayState state_ = PlayState::Paused;
    double time_ = 0.0;
    std::unordered_map<std::string, Ref<SceneObject>> references_;
};

}  // namespace engine
