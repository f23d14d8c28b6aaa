#include "framework/launch/GameLaunch.h"
#include "platform/lua/LuaModule.h"

// The scripts mark the first login of this process here; nothing else of the start-up is theirs.
void BindGameLaunch(lua::Module& m) {
    m.Class<GameLaunch>("GameLaunch").StaticProperty("IsHadFirstLogin", &GameLaunch::IsHadFirstLogin);
}
