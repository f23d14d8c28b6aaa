#pragma once
// Reading the cell keys "x:{0}#,y:{1}#" that the scripts and the map services exchange.
#include <string>

namespace GameEx::cellkey {

// A decimal 32-bit integer (blanks around it allowed); false otherwise.
bool ParseInt32(const std::string& text, int& out);
// The x and y texts of a key as its layout places them; throws std::out_of_range when the key is
// too short to hold them.
void Split(const std::string& key, std::string& xStr, std::string& yStr);

}  // namespace GameEx::cellkey
