/*
 * Turns a Range header into the first and last byte to send from a body of known size. Text it
 * cannot read leaves the default Kind::Whole, while Unsatisfiable is kept for readable ranges that
 * select no byte.
 */
#include "tools/content_server/ByteRange.h"

#include <cctype>

namespace contentserver {

namespace {

bool ParseCount(const std::string& text, size_t& out) {
    // Eighteen digits stay below 2^63, so the sum below cannot overflow a 64-bit size_t.
    if (text.empty() || text.size() > 18) return false;
    out = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        out = out * 10 + static_cast<size_t>(c - '0');
    }
    return true;
}

}  // namespace

ByteRange ByteRange::Parse(const std::string& header, size_t size) {
    ByteRange r;
    const std::string prefix = "bytes=";
    if (header.compare(0, prefix.size(), prefix) != 0) return r;
    std::string ranges = header.substr(prefix.size());
    auto dash = ranges.find('-');
    if (ranges.find(',') != std::string::npos || dash == std::string::npos) return r;
    std::string a = ranges.substr(0, dash), b = ranges.substr(dash + 1);
    size_t first = 0, last = 0;
    if (a.empty()) {  // the last b bytes
        if (!ParseCount(b, last)) return r;
        if (last == 0 || size == 0) return {Kind::Unsatisfiable, 0, 0};
        // For size 1000, "bytes=-200" gives 800 to 999; a suffix longer than the body gives all of
        // it.
        first = last >= size ? 0 : size - last;
        return {Kind::Part, first, size - 1};
    }
    if (!ParseCount(a, first)) return r;
    if (b.empty()) last = size == 0 ? 0 : size - 1;
    else if (!ParseCount(b, last) || last < first) return r;
    if (first >= size) return {Kind::Unsatisfiable, 0, 0};
    if (last >= size) last = size - 1;
    return {Kind::Part, first, last};
}

}  // namespace contentserver
