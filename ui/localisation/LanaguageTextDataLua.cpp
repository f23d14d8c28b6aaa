#include "platform/lua/LuaModule.h"
#include "ui/localisation/LanaguageTextData.h"

// The scripts own the language tables, so they see only the singleton's life.
void BindLanaguageTextData(lua::Module& m) {
    m.Class<LanaguageTextData>("LanaguageTextData")
        .StaticProperty("instance", [] { return LanaguageTextData::instanceShared(); })
        .Static("Release", &LanaguageTextData::Release)
        .Method("Init", &LanaguageTextData::Init)
        .Method("Dispose", &LanaguageTextData::Dispose);
}
