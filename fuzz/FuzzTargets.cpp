/*
 * Holds the table of fuzz targets, looks them up by name and ends a run when a check fails. The
 * fail handler is shared by the whole process.
 */
#include "fuzz/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

namespace lkfuzz {

namespace {
FailHandler failHandler = nullptr;
}

const std::vector<Target>& Targets() {
    // Built on first use and never changed, so the pointers FindTarget returns stay valid.
    static const std::vector<Target> targets = {
        {"version", VersionFile}, {"pathmap", PathMap}, {"manifest", Manifest},
        {"json", Json},           {"bundle", Bundle},   {"sdkmask", SdkMask},
        {"socket", Socket},       {"startparams", StartParams},
        {"utility", Utility},     {"mapdata", MapData},     {"database", Database},
    };
    return targets;
}

const Target* FindTarget(std::string_view name) {
    for (const auto& t : Targets())
        if (name == t.name) return &t;
    return nullptr;
}

void SetFailHandler(FailHandler handler) { failHandler = handler; }

void Fail(const std::string& what) {
    // A handler replaces the abort only by throwing; if it returns, the message and abort below
    // still follow, as [[noreturn]] demands.
    if (failHandler) failHandler(what);
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
}

}  // namespace lkfuzz
