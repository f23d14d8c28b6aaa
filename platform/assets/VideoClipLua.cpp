#include "platform/assets/VideoClip.h"
#include "platform/lua/LuaModule.h"

// A video clip is an asset the scripts hand to a player; they read where it lies.
void BindVideoClip(lua::Module& m) {
    m.Class<engine::VideoClip, engine::Asset>("engine.VideoClip")
        .Property("originalPath", [](const engine::VideoClip& v) { return v.originalPath(); })
        .Property("byteSize", [](const engine::VideoClip& v) { return static_cast<double>(v.byteSize()); });
}
