/*
 * Publishes every entry of MergeSdkCode::All to Lua under its own name.
 */
#include <string>

#include "platform/lua/LuaModule.h"
#include "services/sdk/MergeSdkCode.h"

// The whole table of result codes, read-only.
void BindMergeSdkCode(lua::Module& m) {
    auto codes = m.Class<MergeSdkCode>("MergeSdkCode");
    for (const MergeSdkCode::Entry& e : MergeSdkCode::All) {
        // Copied so the getter depends on no loop variable.
        const int value = e.value;
        codes.StaticProperty(std::string(e.name), [value] { return value; });
    }
}
