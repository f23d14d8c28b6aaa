#pragma once
// Text helpers with the semantics the scripts and data files expect.
#include <string>
#include <vector>

namespace engine::text {

// Composite format: "{n}" is replaced by args[n]; "{{" and "}}" are literal braces. "{n,w}" pads
// the argument to |w| characters (right-aligned, left-aligned when w is negative, |w| <= 10000);
// a format text after a colon ("{0:F1}") is accepted and ignored, since the arguments are texts
// already. A malformed format (stray brace, bad or missing index) never throws: it writes an
// engine warning and returns `fmt` unformatted.
std::string Format(const std::string& fmt, const std::vector<std::string>& args);
// The same without the warning: false (and the reason) when the format is malformed.
bool TryFormat(const std::string& fmt, const std::vector<std::string>& args, std::string& out,
               const char** why = nullptr);

std::vector<std::string> Split(const std::string& s, char sep);
std::string Trim(const std::string& s);
bool StartsWith(const std::string& s, const std::string& prefix);
bool EndsWith(const std::string& s, const std::string& suffix);
std::string ToLower(std::string s);
// Decimal integer with optional surrounding blanks; false when the text is not one.
bool TryParseInt(const std::string& s, long long& out);
// Shortest decimal text that reads back to the same float ("512", "1.5").
std::string ShortestFloat(float v);

}  // namespace engine::text
