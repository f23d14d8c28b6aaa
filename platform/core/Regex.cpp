/*
 * Compiles a pattern once and runs it over subjects through PCRE2. The constructor fills Impl with
 * the compiled code and a match context carrying both limits; Search uses these with match data of
 * its own and copies the result into a RegexMatch. No match comes back as an empty optional, while
 * a match error, a reached limit included, becomes a RegexError.
 */
#include "platform/core/Regex.h"

// Has to come before pcre2.h, which picks its function names by this width.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace engine {

namespace {

std::string ErrorText(int code) {
    PCRE2_UCHAR buf[256];
    int n = pcre2_get_error_message(code, buf, sizeof buf);
    return n < 0 ? "regex error " + std::to_string(code) : std::string(reinterpret_cast<char*>(buf), static_cast<size_t>(n));
}

uint32_t CompileFlags(const RegexOptions& o) {
    // Scripts hand over UTF-8 texts; broken sequences must not abort the match.
    uint32_t f = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
    if (o.multiline) f |= PCRE2_MULTILINE;
    if (o.singleline) f |= PCRE2_DOTALL;
    if (o.ignoreCase) f |= PCRE2_CASELESS;
    return f;
}

}  // namespace

struct Regex::Impl {
    pcre2_code* code = nullptr;
    pcre2_match_context* context = nullptr;
    // Also runs when the Regex constructor throws, as impl_ is already built by then; both free
    // calls accept null.
    ~Impl() {
        pcre2_match_context_free(context);
        pcre2_code_free(code);
    }
};

Regex::Regex(const std::string& pattern, RegexOptions options) : impl_(std::make_unique<Impl>()) {
    int err = 0;
    PCRE2_SIZE offset = 0;
    impl_->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), CompileFlags(options), &err,
                                &offset, nullptr);
    if (!impl_->code)
        throw RegexError("bad pattern at offset " + std::to_string(offset) + ": " + ErrorText(err) + " (" + pattern + ")");
    impl_->context = pcre2_match_context_create(nullptr);
    if (!impl_->context) throw RegexError("out of memory");
    pcre2_set_match_limit(impl_->context, options.matchLimit);
    pcre2_set_depth_limit(impl_->context, options.depthLimit);
}

Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

std::optional<RegexMatch> Regex::Search(const std::string& subject, size_t from) const {
    if (from > subject.size()) return std::nullopt;
    std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
        pcre2_match_data_create_from_pattern(impl_->code, nullptr), &pcre2_match_data_free);
    if (!data) throw RegexError("out of memory");
    // The whole subject goes in with from as an offset, so ^ and lookbehind still see the text
    // before it: ^a on "aa" from 1 finds nothing unless multiline changes what ^ means.
    int rc = pcre2_match(impl_->code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), from, 0, data.get(),
                         impl_->context);
    if (rc == PCRE2_ERROR_NOMATCH) return std::nullopt;
    if (rc < 0) throw RegexError(ErrorText(rc));
    PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data.get());
    uint32_t pairs = pcre2_get_ovector_count(data.get());
    RegexMatch m;
    m.start = ov[0];
    m.end = ov[1];
    for (uint32_t i = 0; i < pairs; ++i) {
        // rc is one more than the highest group that matched. For (a)|(b), "a" gives rc 2 of 3
        // pairs, so group 2 is unset by count; "b" gives rc 3 and group 1 is marked PCRE2_UNSET.
        if (i >= static_cast<uint32_t>(rc) || ov[2 * i] == PCRE2_UNSET) {
            m.groups.emplace_back(std::nullopt);
        } else {
            m.groups.emplace_back(subject.substr(ov[2 * i], ov[2 * i + 1] - ov[2 * i]));
        }
    }
    return m;
}

}  // namespace engine
