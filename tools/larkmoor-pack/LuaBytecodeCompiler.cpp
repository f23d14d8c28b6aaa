#include "tools/larkmoor-pack/LuaBytecodeCompiler.h"

#include <memory>

#include <lua.hpp>

#include "tools/larkmoor-pack/CanonicalBytecode.h"
#include "tools/larkmoor-pack/PackError.h"

namespace LarkmoorPack {

namespace {
int AppendChunk(lua_State*, const void* p, size_t size, void* out) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(p), size);
    return 0;
}
}  // namespace

std::string LuaBytecodeCompiler::Compile(const std::string& source, const std::string& chunkName) {
    std::unique_ptr<lua_State, decltype(&lua_close)> L(luaL_newstate(), lua_close);
    if (!L) throw PackError("cannot create a Lua state");
    if (luaL_loadbuffer(L.get(), source.data(), source.size(), chunkName.c_str()) != 0) {
        const char* msg = lua_tostring(L.get(), -1);
        throw PackError(std::string("Lua syntax error: ") + (msg ? msg : "unknown"));
    }
    std::string bytecode;
    if (lua_dump(L.get(), AppendChunk, &bytecode) != 0 || bytecode.empty())
        throw PackError("cannot write bytecode for " + chunkName);
    return CanonicalBytecode::Of(std::move(bytecode));
}

}  // namespace LarkmoorPack
