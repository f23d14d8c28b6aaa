#include "platform/lua/LuaModule.h"
#include "services/sdk/MergeSdkConfig.h"

// Filled from the SDK's start parameters by the start-up; the scripts only read them.
void BindMergeSdkConfig(lua::Module& m) {
    m.Class<MergeSdkConfig>("MergeSdkConfig")
        .StaticProperty("CDN_URL", [] { return MergeSdkConfig::CDN_URL; })
        .StaticProperty("SERVER_LIST_JSON_STR", [] { return MergeSdkConfig::SERVER_LIST_JSON_STR; });
}
