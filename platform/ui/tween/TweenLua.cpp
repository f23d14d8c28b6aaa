#include "platform/lua/LuaModule.h"
#include "platform/ui/tween/Tween.h"

// Tweens are handed to the scripts, which ask how they stand and stop them.
void BindTween(lua::Module& m) {
    m.Class<ui::Tween>("engine.Tween")
        .Method("IsPlaying", &ui::Tween::IsPlaying)
        .Method("IsComplete", &ui::Tween::IsComplete)
        .Method("IsKilled", &ui::Tween::IsKilled)
        .Property("id", &ui::Tween::id);
}
