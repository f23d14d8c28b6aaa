#include "platform/lua/LuaModule.h"
#include "platform/ui/tween/Tween.h"
#include "platform/ui/tween/TweenEngine.h"

// Tweens reach the scripts as handles: they ask how a tween stands and stop it. A handle whose
// tween is gone answers as not playing and ignores the calls.
void BindTween(lua::Module& m) {
    m.Class<ui::Tween>("engine.Tween")
        .Method("IsActive", &ui::Tween::IsActive)
        .Method("IsPlaying", &ui::Tween::IsPlaying)
        .Method("IsComplete", &ui::Tween::IsComplete)
        .Method("IsKilled", &ui::Tween::IsKilled)
        .Method("Kill", [](ui::Tween& t, std::optional<bool> complete) { t.Kill(complete.value_or(false)); })
        .Method("OnComplete", [](ui::Tween& t, std::function<void()> cb) { t.OnComplete(std::move(cb)); })
        .Property("id", &ui::Tween::id)
        .Property("duration", &ui::Tween::duration)
        .Property("elapsed", &ui::Tween::elapsed);
    m.Class<ui::Sequence, ui::Tween>("engine.Sequence").Property("memberCount", &ui::Sequence::memberCount);
    m.Class<ui::TweenEngine>("engine.TweenEngine")
        .Static("Kill", [](int id, std::optional<bool> complete) { return ui::TweenEngine::Kill(id, complete.value_or(false)); })
        .Static("KillTarget", [](engine::Object* target, std::optional<bool> complete) {
            return target ? ui::TweenEngine::KillTarget(target->GetInstanceID(), complete.value_or(false)) : 0;
        })
        .Static("playingCount", &ui::TweenEngine::playingCount);
}
