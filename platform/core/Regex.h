#pragma once
// Regular expressions for patterns that scripts and data supply (PCRE2, UTF-8). Every match runs
// under a match limit and a depth limit, so a pathological pattern fails with an error instead
// of stalling the frame.
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// A pattern that does not compile, a subject that cannot be matched, or a limit reached.
class RegexError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RegexOptions {
    bool multiline = false;   // ^ and $ also match at line breaks
    bool singleline = false;  // . also matches a line break
    bool ignoreCase = false;
    uint32_t matchLimit = 1'000'000;  // backtracking steps per match attempt
    uint32_t depthLimit = 10'000;     // nesting of backtracking
};

struct RegexMatch {
    size_t start = 0;  // byte offsets into the subject
    size_t end = 0;
    // Captured groups, group 0 first; an unset group is std::nullopt.
    std::vector<std::optional<std::string>> groups;
};

class Regex {
public:
    // Throws RegexError with the compiler's message and the offset of the fault.
    explicit Regex(const std::string& pattern, RegexOptions options = {});
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    // The leftmost match starting at or after `from`; throws RegexError at a limit.
    std::optional<RegexMatch> Search(const std::string& subject, size_t from = 0) const;
    bool IsMatch(const std::string& subject) const { return Search(subject).has_value(); }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
