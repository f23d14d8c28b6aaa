/*
 * Looks up the story controller when a clip's playable is made and passes the clip's info to it on
 * play.
 */
#include "presentation/story/StoryClip.h"

#include "platform/core/SceneObject.h"
#include "presentation/story/StoryController.h"

engine::Playable BaseStoryAsset::CreatePlayable(engine::PlayableGraph&, engine::SceneObject* owner) {
    storyController = owner ? owner->GetComponent<StoryController>() : nullptr;
    return {};
}

void BaseStoryBehaviour::OnBehaviourPlay() {
    // With two pauses counted, this play only lowers the count to 1, and the next one sends again.
    if (_pauseCount < 2) {
        SendClipInfo();
        return;
    }
    _pauseCount -= 1;
}

void BaseStoryBehaviour::OnExecute(const StoryInfo& info) {
    if (!clipAsset) return;
    if (StoryController* c = clipAsset->storyController.get()) c->CallLuaByStory(clipAsset->ClipType(), info);
}
