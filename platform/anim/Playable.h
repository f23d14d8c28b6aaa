#pragma once
// Script playables: what a director's clip becomes while its graph exists. The contract the
// director keeps with every behaviour, in this order:
//   - when the graph starts: OnGraphStart, then one OnBehaviourPause (nothing plays yet);
//   - the playhead enters the clip: OnBehaviourPlay; it leaves the clip: OnBehaviourPause;
//   - the director's Pause() / Resume(): OnBehaviourPause / OnBehaviourPlay for the clips under
//     the playhead;
//   - the graph stops (end of the timeline or Stop()): OnBehaviourPause for the clips under the
//     playhead, then OnGraphStop for every behaviour.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/SceneObject.h"

namespace engine {

class PlayableDirector;

class PlayableBehaviour {
public:
    virtual ~PlayableBehaviour() = default;
    virtual void OnGraphStart() {}
    virtual void OnGraphStop() {}
    virtual void OnBehaviourPlay() {}
    virtual void OnBehaviourPause() {}
};

// The graph of one play of a director: its owner object and the director's exposed references.
class PlayableGraph {
public:
    PlayableGraph(PlayableDirector* director, SceneObject* owner);
    PlayableDirector* director() const;
    SceneObject* owner() const { return owner_.get(); }
    // The scene object the director's reference table names, or null.
    SceneObject* Resolve(const std::string& exposedName) const;

private:
    Ref<PlayableDirector> director_;
    Ref<SceneObject> owner_;
};

// A playable with no behaviour has no inputs and takes no part in the contract.
struct Playable {
    std::unique_ptr<PlayableBehaviour> behaviour;
};

// A clip's authored asset. Shared by every director that plays the timeline holding it.
class PlayableAsset : public std::enable_shared_from_this<PlayableAsset> {
public:
    virtual ~PlayableAsset() = default;
    virtual Playable CreatePlayable(PlayableGraph& graph, SceneObject* owner) = 0;
};

// How timeline files name clip assets: each kind registers under its type name with a reader of
// its authored fields (JSON object).
class PlayableAssetRegistry {
public:
    using Factory = std::function<std::shared_ptr<PlayableAsset>(const nlohmann::json& fields)>;
    static void Register(const std::string& typeName, Factory factory);
    // Null when the name is not registered.
    static std::shared_ptr<PlayableAsset> Create(const std::string& typeName, const nlohmann::json& fields);
};

}  // namespace engine
