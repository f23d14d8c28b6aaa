/*
 * Cuts a cell key into its x and y texts by position and turns such a text into an int with a
 * range check.
 */
#include "world/data/CellKey.h"

#include <climits>
#include <stdexcept>

#include "platform/core/StringUtil.h"

namespace GameEx::cellkey {

bool ParseInt32(const std::string& text, int& out) {
    long long v = 0;
    if (!engine::text::TryParseInt(text, v) || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

void Split(const std::string& key, std::string& xStr, std::string& yStr) {
    const size_t comma = key.find(',');
    if (comma == std::string::npos) throw std::out_of_range("the key holds no comma");
    if (comma < 3) throw std::out_of_range("the x text ends before it starts");
    if (key.size() < comma + 4) throw std::out_of_range("the y text ends before it starts");
    // For "x:12#,y:-3#" the comma is at 5 and the size is 11, so these give substr(2, 2) "12" and
    // substr(8, 2) "-3".
    xStr = key.substr(2, comma - 3);
    yStr = key.substr(comma + 3, key.size() - comma - 4);
}

}  // namespace GameEx::cellkey
