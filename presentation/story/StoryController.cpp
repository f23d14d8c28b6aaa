/*
 * Connects a timeline director with Lua: Awake fetches the director and binds the Lua function,
 * and clips then report through CallLuaByStory.
 */
#include "presentation/story/StoryController.h"

#include "framework/lua/LuaScriptManager.h"
#include "platform/core/SceneObject.h"

void StoryController::Awake() {
    director_ = sceneObject()->GetComponent<engine::PlayableDirector>();
    // Keeps the director from starting by itself on awake.
    if (engine::PlayableDirector* d = director_.get()) d->playOnAwake = false;
    InitLuaCallbacks();
    // Instance ids are never reused, so two story objects never share a code.
    hashCode_ = static_cast<int>(GetInstanceID());
}

void StoryController::InitLuaCallbacks() {
    _luaStoryStartEvent.Bind(LuaScriptManager::Instance()->GetLuaEnv(), "StoryStartEvent");
}

void StoryController::Pause() {
    if (engine::PlayableDirector* d = director_.get()) d->Pause();
}

void StoryController::Resume() {
    if (engine::PlayableDirector* d = director_.get()) d->Resume();
}

void StoryController::CallLuaByStory(StoryClipType type, const StoryInfo& info) {
    // Without a bound Lua function the clip's info is dropped.
    if (!_luaStoryStartEvent) return;
    // The hash code tells Lua which story object sent the clip.
    _luaStoryStartEvent(hashCode_, static_cast<int>(type), info);
}
