/*
 * Publishes the four code tables to the scripts by walking each table's All list, so an entry
 * added to a list needs no change here.
 */
#include <string>

#include "platform/lua/LuaModule.h"
#include "services/platformsdk/PlatformSdkCodes.h"

namespace {
template <typename Table>
void BindTable(lua::Module& m, const std::string& path) {
    auto cls = m.Class<Table>(path);
    for (const PlatformSdk::CodeEntry& e : Table::All) {
        const std::string value = e.value;
        // The getter holds its own copy of the text, as the local ends with each turn of the loop.
        cls.StaticProperty(std::string(e.name), [value] { return value; });
    }
}
}  // namespace

// The code tables of the platform SDK, read-only.
void BindPlatformSdkCodes(lua::Module& m) {
    BindTable<PlatformSdk::AreaCode>(m, "PlatformSdk.AreaCode");
    BindTable<PlatformSdk::FunctionCode>(m, "PlatformSdk.FunctionCode");
    BindTable<PlatformSdk::TermsCode>(m, "PlatformSdk.TermsCode");
    BindTable<PlatformSdk::ResultCode>(m, "PlatformSdk.ResultCode");
}
