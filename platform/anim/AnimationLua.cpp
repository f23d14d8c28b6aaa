/*
 * Registers clip events, animation clips and the clip-playing component with a Lua module, giving
 * scripts playback control and a view of the clip's length and rate.
 */
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/lua/LuaModule.h"

// Engine clips and the clip-playing component, as far as scripts look at them.
void BindAnimation(lua::Module& m) {
    m.Class<engine::ClipEvent>("engine.ClipEvent")
        .Property("time", &engine::ClipEvent::time)
        .Property("functionName", &engine::ClipEvent::functionName)
        .Property("stringParameter", &engine::ClipEvent::stringParameter);
    m.Class<engine::AnimationClip, engine::Asset>("engine.AnimationClip")
        .Property("length", &engine::AnimationClip::length)
        .Property("frameRate", [](const engine::AnimationClip& c) { return c.frameRate; });
    // Play is bound twice, with and without a clip name; each lambda spells out one argument list,
    // so each binding makes exactly one form of the call.
    m.Class<engine::Animation, engine::Component>("engine.Animation")
        .Method("Play", [](engine::Animation& a) { return a.Play(); })
        .Method("Play", [](engine::Animation& a, const std::string& name) { return a.Play(name); })
        .Method("Stop", &engine::Animation::Stop)
        .Method("IsPlaying", &engine::Animation::isPlaying)
        .Property("clip", [](const engine::Animation& a) { return a.clip; });
}
