#include "platform/anim/PlayableDirector.h"
#include "platform/lua/LuaModule.h"

// Scripts start a story by playing its director; pausing and resuming go through the story's
// controller, so nothing else of the director is theirs.
void BindPlayableDirector(lua::Module& m) {
    m.Class<engine::PlayableDirector, engine::Component>("engine.PlayableDirector")
        .Method("Play", [](engine::PlayableDirector& d) { d.Play(); })
        .Property("time", &engine::PlayableDirector::time)
        .Property("duration", &engine::PlayableDirector::duration)
        .Property("state", [](const engine::PlayableDirector& d) { return static_cast<int>(d.state()); });
}
