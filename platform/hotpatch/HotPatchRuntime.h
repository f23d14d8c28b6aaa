#pragma once
// Code patches: a patch is one Lua chunk, source or LuaJIT bytecode, that replaces functions of
// bound native classes as the scripts see them (Client.<path> tables and their instances'
// methods). It registers its replacements through the table handed to it (also its global
// HotPatch):
//
//   local patch = ...
//   local find
//   find = patch.Method("GameEx.PathFinder", "FindPath", function(self, a, b)
//       return find(self, b, a)                      -- the replaced function is handed back
//   end)
//   patch.Static("GameEx.BiEvent", "SendBIEvent", function(code) end)
//   patch.Log("path finder fixed")                   -- to the caller's log sink, as print does
//
// The replacements take effect together once the chunk has returned; a chunk that fails
// changes nothing. Only existing methods and static functions can be replaced.
//
// The chunk runs in an environment of its own: the plain language (string, table, math, bit,
// coroutine and the base functions that cannot load code), Client, HotPatch and print. It has
// no require, package, load, loadstring, dofile, debug, jit, ffi, io or os, so a patch can never
// load native code or further chunks; nor can the functions it installs. Which bytes are a patch
// is the caller's decision: hand it only patches of verified, installed content.
#include <functional>
#include <string>
#include <vector>

namespace lua {
class LuaEnv;
}

namespace engine::hotpatch {

// Receives the runtime's information lines and the patch's own (HotPatch.Log, print).
using LogSink = std::function<void(const std::string& line)>;

struct PatchResult {
    bool ok = false;
    // Why nothing was applied (syntax error, a failing chunk with its stack, an unknown class).
    std::string error;
    // What was replaced, in registration order: "GameEx.PathFinder:FindPath" for a method,
    // "GameEx.BiEvent.SendBIEvent" for a static function.
    std::vector<std::string> replaced;
};

class HotPatchRuntime {
public:
    // Runs the patch in `env` (on its own thread, outside no other rule than LuaEnv's).
    // `chunkName` names the patch in error messages and log lines.
    static PatchResult Apply(lua::LuaEnv& env, const std::string& chunk, const std::string& chunkName,
                             const LogSink& sink);
};

}  // namespace engine::hotpatch
