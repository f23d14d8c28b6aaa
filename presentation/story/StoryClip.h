#pragma once
// The bases of story clips. A clip's asset holds its authored fields; its behaviour, made when
// the director's graph is built, sends the clip's kind and fields to the story controller when
// the playhead enters the clip. A play after two or more pauses is swallowed (and takes one
// pause off the count): the director pauses every behaviour once when its graph starts, so only
// a further pause (the director's own Pause) makes the play that follows it a resume.
#include <memory>

#include "platform/anim/Playable.h"
#include "platform/core/Object.h"
#include "presentation/story/StoryInfo.h"
#include "presentation/story/StoryTypes.h"

class StoryController;

class BaseStoryAsset : public engine::PlayableAsset {
public:
    // Set to the owner's controller whenever a graph makes this clip's playable.
    engine::Ref<StoryController> storyController;
    virtual StoryClipType ClipType() const { return clipType_; }

    // Sets storyController; the base playable has no inputs (no behaviour).
    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::SceneObject* owner) override;

protected:
    StoryClipType clipType_ = StoryClipType::None;
};

class BaseStoryBehaviour : public engine::PlayableBehaviour {
public:
    std::shared_ptr<BaseStoryAsset> clipAsset;

    int PauseCount() const { return _pauseCount; }

    void OnBehaviourPlay() override;
    void OnBehaviourPause() override { _pauseCount += 1; }
    virtual void SendClipInfo() = 0;

protected:
    void OnExecute(const StoryInfo& info);

private:
    int _pauseCount = 0;
};

// The behaviour of one clip kind: keeps its asset cast to the kind's asset class when the graph
// starts. A failed cast leaves it empty, and an empty asset sends nothing.
template <typename Asset>
class TypedStoryBehaviour : public BaseStoryBehaviour {
public:
    std::shared_ptr<Asset> _storyAsset;

    void OnGraphStart() override { _storyAsset = std::dynamic_pointer_cast<Asset>(clipAsset); }
    void SendClipInfo() override {
        if (!_storyAsset) return;
        OnExecute(_storyAsset->Info());
    }
};

// The end of a concrete asset's CreatePlayable (after the base's work and the resolving of its
// exposed reference): a new behaviour of `B` carrying the asset as this graph made it. It carries
// a copy: a timeline shared by two story objects sends each one's clips with its own controller
// and references, however their graphs' making interleaves.
template <typename B, typename Asset>
engine::Playable MakeStoryPlayable(const Asset& asset) {
    auto behaviour = std::make_unique<B>();
    behaviour->clipAsset = std::make_shared<Asset>(asset);
    return engine::Playable{std::move(behaviour)};
}
