#pragma once
// One "Range: bytes=..." request against a body of known size.
#include <cstddef>
#include <string>

namespace contentserver {

struct ByteRange {
    enum class Kind {
        Whole,          // no Range, one that is not understood, or several ranges: send it all (200)
        Part,           // send bytes [first, last] (206)
        Unsatisfiable,  // starts past the end (416)
    };
    Kind kind = Kind::Whole;
    size_t first = 0;
    size_t last = 0;

    static ByteRange Parse(const std::string& header, size_t size);
    size_t length() const { return last - first + 1; }
};

}  // namespace contentserver
