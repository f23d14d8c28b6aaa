#include "platform/lua/LuaModule.h"
#include "presentation/story/StoryController.h"

// Scripts re-bind the story callback, pause and resume the story, and may raise a story event.
void BindStoryController(lua::Module& m) {
    m.Class<StoryController, engine::Component>("StoryController")
        .Method("InitLuaCallbacks", &StoryController::InitLuaCallbacks)
        .Method("Pause", &StoryController::Pause)
        .Method("Resume", &StoryController::Resume)
        .Method("CallLuaByStory", [](StoryController& c, int type, const StoryInfo& info) {
            c.CallLuaByStory(static_cast<StoryClipType>(type), info);
        })
        .Property("hashCode", &StoryController::hashCode)
        .Property("director", [](const StoryController& c) { return c.director(); });
}
