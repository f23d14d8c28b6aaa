/*
 * Drives a timeline's behaviours from a playhead that Update advances. Play builds one node for
 * each clip that yields a behaviour, and Evaluate compares the playhead with the clip ranges to
 * enter and leave them. Each node's active flag records whether the playhead is inside its clip,
 * and Pause, Resume and StopGraph use it to choose whom to notify. Hooks may call back into the
 * director, so state is changed before they run and the loops test graph_ again at every step.
 */
#include "platform/anim/PlayableDirector.h"

#include <nlohmann/json.hpp>

#include "platform/assets/AssetReferences.h"
#include "platform/assets/TemplateFields.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace engine {

void PlayableDirector::Play() {
    if (graph_) {
        Resume();
        return;
    }
    if (!playableAsset) return;
    BuildGraph();
    state_ = PlayState::Playing;
    time_ = 0.0;
    // Enters clips that start at 0 right away instead of at the next Update.
    Evaluate(-1.0, 0.0);
}

void PlayableDirector::BuildGraph() {
    // Nodes point straight at the clips inside this timeline, so it is held here even if
    // playableAsset is replaced during play. Its track and clip lists must not change while the
    // graph exists.
    playing_ = playableAsset;
    graph_ = std::make_unique<PlayableGraph>(this, sceneObject());
    nodes_.clear();
    for (const TimelineTrack& track : playing_->tracks)
        for (const TimelineClip& clip : track.clips) {
            Node n;
            n.clip = &clip;
            // Assets resolve exposed references through the graph here, so it has to exist before
            // the first playable is made. StopGraph frees it before the closing hooks run.
            n.behaviour = clip.asset->CreatePlayable(*graph_, sceneObject()).behaviour;
            if (n.behaviour) nodes_.push_back(std::move(n));
        }
    for (Node& n : nodes_) n.behaviour->OnGraphStart();
    for (Node& n : nodes_) n.behaviour->OnBehaviourPause();
}

// Clips left first, then clips entered, each in track and clip order; `from` is exclusive.
void PlayableDirector::Evaluate(double from, double to) {
    for (size_t i = 0; i < nodes_.size() && graph_; ++i) {
        Node& n = nodes_[i];
        if (n.active && !(to >= n.clip->start && to < n.clip->end())) {
            // Cleared before the hook, so that a Stop from inside it does not pause this behaviour
            // a second time.
            n.active = false;
            n.behaviour->OnBehaviourPause();
        }
    }
    for (size_t i = 0; i < nodes_.size() && graph_; ++i) {
        Node& n = nodes_[i];
        if (n.active) continue;
        const bool inside = to >= n.clip->start && to < n.clip->end();
        // Moving from 0.9 to 1.3 crosses a clip of 1.0 to 1.2, which gets both hooks now. A clip
        // left in the loop above had started by `from`, so it is not played again.
        const bool crossed = from < n.clip->start && to >= n.clip->end();
        if (inside) {
            n.active = true;
            n.behaviour->OnBehaviourPlay();
        } else if (crossed) {
            n.behaviour->OnBehaviourPlay();
            if (graph_) n.behaviour->OnBehaviourPause();
        }
    }
}

// The active flags stay as they are, which is how Resume knows whom to play again.
void PlayableDirector::Pause() {
    if (!graph_ || state_ == PlayState::Paused) return;
    state_ = PlayState::Paused;
    for (size_t i = 0; i < nodes_.size() && graph_; ++i)
        if (nodes_[i].active) nodes_[i].behaviour->OnBehaviourPause();
}

void PlayableDirector::Resume() {
    if (!graph_ || state_ == PlayState::Playing) return;
    state_ = PlayState::Playing;
    for (size_t i = 0; i < nodes_.size() && graph_; ++i)
        if (nodes_[i].active) nodes_[i].behaviour->OnBehaviourPlay();
}

void PlayableDirector::Stop() {
    StopGraph();
    time_ = 0.0;
}

void PlayableDirector::StopGraph() {
    if (!graph_) return;
    // Detached first: a behaviour that stops or replays the director from its hook sees no graph.
    // The behaviours are retired, not deleted: the hook that stopped the graph may be running
    // on one of them. They go at the next frame update.
    const size_t first = retired_.size();
    for (Node& n : nodes_) retired_.push_back(std::move(n));
    nodes_.clear();
    graph_.reset();
    // Retired nodes still point into this timeline, so it is kept alive as long as they are.
    retiredAssets_.push_back(std::move(playing_));
    state_ = PlayState::Paused;
    for (size_t i = first; i < retired_.size(); ++i)
        if (retired_[i].active) retired_[i].behaviour->OnBehaviourPause();
    for (size_t i = first; i < retired_.size(); ++i) retired_[i].behaviour->OnGraphStop();
}

void PlayableDirector::Start() {
    if (playOnAwake) Play();
}

void PlayableDirector::Update() {
    // Done before the playing check, so retired behaviours are freed even when the director is
    // paused or stopped.
    retired_.clear();
    retiredAssets_.clear();
    if (!graph_ || state_ != PlayState::Playing) return;
    const double from = time_;
    time_ += Time::deltaTime;
    Evaluate(from, time_);
    // A hook may have dropped the graph, and playing_ with it. Clips ending by now were already
    // paused in Evaluate, so StopGraph has just OnGraphStop left to send them.
    if (graph_ && time_ >= playing_->duration()) {
        StopGraph();
        time_ = 0.0;
    }
}

void PlayableDirector::OnDestroy() { StopGraph(); }

void PlayableDirector::SetReferenceValue(const std::string& name, SceneObject* value) { references_[name] = value; }
void PlayableDirector::ClearReferenceValue(const std::string& name) { references_.erase(name); }

SceneObject* PlayableDirector::GetReferenceValue(const std::string& name) const {
    auto it = references_.find(name);
    return it == references_.end() ? nullptr : it->second.get();
}

void PlayableDirector::ReadFields(PlayableDirector& d, const TemplateFields& f) {
    f.Read("playOnAwake", d.playOnAwake);
    if (f.Has("playableAsset"))
        d.playableAsset = AssetReferences::ResolveAs<TimelineAsset>(f.json()["playableAsset"], AssetType::Timeline);
    if (f.Has("references") && f.json()["references"].is_object()) {
        TemplateFields refs(f.json()["references"], f.root());
        for (const auto& [name, path] : f.json()["references"].items()) d.SetReferenceValue(name, refs.Object(name));
    }
}

}  // namespace engine
