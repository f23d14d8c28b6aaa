/*
 * Formats, splits, trims and parses plain byte strings. Format wraps TryFormat, which scans the
 * text once and hands each placeholder to ParseItem, then pads the chosen argument with
 * AppendAligned. Errors travel back as a pointer to a fixed reason text, null meaning success, and
 * only Format turns one into a warning.
 */
#include "platform/core/StringUtil.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/core/Debug.h"

namespace engine::text {

namespace {

// Wider padding than this is a mistake in the text, not a layout wish; it would only burn memory.
constexpr long kMaxAlignment = 10000;
// Six digits stop at 999999, which fits in a long on any platform.
constexpr size_t kMaxIndexDigits = 6;

struct FormatItem {
    size_t index = 0;
    long width = 0;
    size_t close = 0;  // position of the closing brace
};

// Leaves i behind the last digit read. Fails when there is no digit, or when one more follows
// after maxDigits, so the sum cannot overflow.
bool ReadNumber(const std::string& f, size_t& i, size_t maxDigits, long& out) {
    size_t begin = i;
    out = 0;
    while (i < f.size() && std::isdigit(static_cast<unsigned char>(f[i]))) {
        if (i - begin >= maxDigits) return false;
        out = out * 10 + (f[i] - '0');
        ++i;
    }
    return i > begin;
}

void SkipSpaces(const std::string& f, size_t& i) {
    while (i < f.size() && f[i] == ' ') ++i;
}

// Parses "{index[,width][:text]}" starting at the opening brace; returns why it is malformed, or null.
const char* ParseItem(const std::string& f, size_t open, size_t argCount, FormatItem& item) {
    size_t i = open + 1;
    long index = 0;
    if (!ReadNumber(f, i, kMaxIndexDigits, index)) return "a placeholder needs an argument index";
    if (static_cast<size_t>(index) >= argCount) return "an argument index is out of range";
    item.index = static_cast<size_t>(index);
    SkipSpaces(f, i);
    if (i < f.size() && f[i] == ',') {
        ++i;
        SkipSpaces(f, i);
        bool left = i < f.size() && f[i] == '-';
        if (left) ++i;
        long width = 0;
        // Five digits still allow 99999, hence the second test: 10000 passes, 10001 fails it, and
        // 100000 already fails in ReadNumber.
        if (!ReadNumber(f, i, 5, width) || width > kMaxAlignment) return "a bad alignment";
        item.width = left ? -width : width;
        SkipSpaces(f, i);
    }
    if (i < f.size() && f[i] == ':') {
        while (++i < f.size() && f[i] != '}')
            if (f[i] == '{') return "a brace inside a format text";
    }
    if (i >= f.size() || f[i] != '}') return "an unclosed placeholder";
    item.close = i;
    return nullptr;
}

// Width 6 turns "abc" into three blanks and "abc"; -6 puts the blanks behind. Longer arguments are
// never cut. Lengths count bytes, so a multi-byte character uses up more than one place.
void AppendAligned(std::string& out, const std::string& arg, long width) {
    size_t w = static_cast<size_t>(width < 0 ? -width : width);
    size_t pad = w > arg.size() ? w - arg.size() : 0;
    if (width > 0) out.append(pad, ' ');
    out += arg;
    if (width < 0) out.append(pad, ' ');
}

void WarnMalformed(const std::string& fmt, const char* why) {
    // The engine log may format its own lines; a bad line must not recurse into itself.
    thread_local bool warning = false;
    if (warning) return;
    warning = true;
    Debug::LogWarning(std::string("Format: malformed format text (") + why + "), left unformatted: " + fmt);
    warning = false;
}

}  // namespace

// Doubled braces are tested first: "{{{0}}}" with "x" gives "{", then "x", then "}". On failure
// `out` holds the text built so far. It is cleared at the start, so it must not be the same string
// as `fmt`.
bool TryFormat(const std::string& fmt, const std::vector<std::string>& args, std::string& out, const char** why) {
    out.clear();
    out.reserve(fmt.size() + 16);
    const char* reason = nullptr;
    for (size_t i = 0; i < fmt.size() && !reason; ++i) {
        char c = fmt[i];
        bool doubled = i + 1 < fmt.size() && fmt[i + 1] == c;
        if ((c == '{' || c == '}') && doubled) {
            out += c;
            ++i;
        } else if (c == '{') {
            FormatItem item;
            if ((reason = ParseItem(fmt, i, args.size(), item))) break;
            AppendAligned(out, args[item.index], item.width);
            i = item.close;
        } else if (c == '}') {
            reason = "a stray closing brace";
        } else {
            out += c;
        }
    }
    if (why) *why = reason;
    return reason == nullptr;
}

std::string Format(const std::string& fmt, const std::vector<std::string>& args) {
    std::string out;
    const char* why = nullptr;
    if (TryFormat(fmt, args, out, &why)) return out;
    WarnMalformed(fmt, why);
    return fmt;
}

// Empty pieces are kept: "a,,b" gives three parts, a trailing separator adds an empty last one,
// and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t p = s.find(sep, start);
        if (p == std::string::npos) {
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, p - start));
        start = p + 1;
    }
}

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

bool StartsWith(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0 && s.size() >= p.size(); }
bool EndsWith(const std::string& s, const std::string& x) {
    // The size test has to come first; for a shorter `s` the unsigned subtraction would wrap
    // around.
    return s.size() >= x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}

std::string ToLower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool TryParseInt(const std::string& raw, long long& out) {
    std::string s = Trim(raw);
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = b + s.size();
    if (*b == '+') ++b;
    // from_chars takes no leading plus, so it was skipped above. The whole text must be used up:
    // "12x" returns false, though `out` is already 12 by then. An overflowing number returns false
    // and leaves `out` alone.
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e;
}

std::string ShortestFloat(float v) {
    char buf[64];
    // to_chars writes no terminating null, so the string is built from the end pointer it returns.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace engine::text
