#pragma once
// The component on a story's scene object that owns its director. It switches off the director's
// play-when-loaded (scripts start a story by playing the director) and hands every clip that
// starts to the Lua global "StoryStartEvent"(hashCode, clip type, info array).
#include "platform/anim/PlayableDirector.h"
#include "platform/core/Component.h"
#include "platform/lua/LuaCallback.h"
#include "presentation/story/StoryInfo.h"
#include "presentation/story/StoryTypes.h"

class StoryController : public engine::Component {
public:
    using LuaStoryStartEvent = lua::LuaCallback<void(int, int, const StoryInfo&)>;

    // Binds "StoryStartEvent" from the Lua host's environment; missing, every clip is silent.
    void InitLuaCallbacks();
    void Pause();
    void Resume();
    // Nothing when the global is not bound.
    void CallLuaByStory(StoryClipType type, const StoryInfo& info);

    int hashCode() const { return hashCode_; }
    engine::PlayableDirector* director() const { return director_.get(); }

    void Awake() override;

private:
    LuaStoryStartEvent _luaStoryStartEvent;
    engine::Ref<engine::PlayableDirector> director_;
    int hashCode_ = 0;
};
