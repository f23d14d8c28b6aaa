#pragma once
// Counts every allocation of a benchmark's process, so a suite can show that its hot path
// allocates nothing once warm. It replaces the global operator new: include it from exactly one
// file of a suite's executable.
#include <atomic>
#include <cstdlib>
#include <new>

namespace lkbench {
inline std::atomic<long long> allocations{0};
}  // namespace lkbench

void* operator new(std::size_t n) {
    lkbench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
