#pragma once
// Compiles Lua source to LuaJIT bytecode with the VM the client runs, so the client loads
// scripts without a parser pass. Line information is kept for error messages. The same source
// always gives the same bytes (CanonicalBytecode).
#include <string>

namespace LarkmoorPack {

class LuaBytecodeCompiler {
public:
    // `chunkName` names the script in error messages ("@Lua/Common/Main.lua"); throws PackError
    // with the parser's message on a syntax error.
    static std::string Compile(const std::string& source, const std::string& chunkName);
};

}  // namespace LarkmoorPack
