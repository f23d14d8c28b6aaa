#pragma once
// Paths from the scripts are Lua strings, which may hold NUL bytes; the system's file calls
// would stop reading the name there and act on another file (writing "a\0b" writes "a" and
// reports success). Such a path names no file: it is refused before any file call.
#include <stdexcept>
#include <string>

namespace GameUtilityPaths {

inline bool HoldsNul(const std::string& path) { return path.find('\0') != std::string::npos; }

inline void RefuseNul(const std::string& path) {
    if (HoldsNul(path)) throw std::invalid_argument("the path holds a NUL character, which no file name can");
}

}  // namespace GameUtilityPaths
