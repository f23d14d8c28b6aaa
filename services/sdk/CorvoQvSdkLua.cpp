#include "platform/lua/LuaModule.h"
#include "services/sdk/CorvoQvSdk.h"

// The device facts of the platform SDK facade; its defaults while the SDK is switched off.
void BindCorvoQvSdk(lua::Module& m) {
    using Sdk::CorvoQv::CorvoQvSdk;
    m.Class<CorvoQvSdk>("Sdk.CorvoQv.CorvoQvSdk")
        .Static("Area", &CorvoQvSdk::Area)
        .Static("GetSystemLanguage", &CorvoQvSdk::GetSystemLanguage)
        .Static("FreeSpace", &CorvoQvSdk::FreeSpace);
}
