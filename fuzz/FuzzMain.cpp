// libFuzzer's entry for one target, chosen when the executable is built.
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzTargets.h"

#ifndef LK_FUZZ_TARGET
#error "LK_FUZZ_TARGET names the target this executable runs"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The lookup runs once, on the first input, and its result is kept for all later ones.
    static const lkfuzz::Target* target = [] {
        const lkfuzz::Target* t = lkfuzz::FindTarget(LK_FUZZ_TARGET);
        if (!t) {
            std::fprintf(stderr, "no fuzz target %s\n", LK_FUZZ_TARGET);
            // An unknown name stops the run at once, rather than fuzzing nothing and looking
            // successful.
            std::abort();
        }
        return t;
    }();
    // The view borrows libFuzzer's buffer, which is valid only during this call.
    target->run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
