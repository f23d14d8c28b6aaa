#pragma once
// LuaJIT writes the keyed part of a constant table (`{name = "x", size = 2}`) in the order of
// its hash slots, and string hashes are seeded afresh in every Lua state, so the same source
// compiles to different bytes from one run to the next. Loading inserts those pairs one by one
// into a new table, so their order carries no meaning: sorting them gives one dump per source,
// and with it bundles that change only when their scripts do.
#include <string>

namespace LarkmoorPack {

class CanonicalBytecode {
public:
    // The dump with the keyed pairs of every constant table in byte order of their keys;
    // throws PackError when the bytes are not a LuaJIT 2.1 dump this packer understands.
    static std::string Of(std::string dump);
};

}  // namespace LarkmoorPack
