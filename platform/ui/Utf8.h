#pragma once
// UTF-8 to code points. A byte that does not start a well-formed sequence (overlong forms,
// surrogates and values past U+10FFFF included) becomes U+FFFD and decoding goes on after it.
#include <string>
#include <string_view>

namespace ui {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

std::u32string DecodeUtf8(std::string_view text);

}  // namespace ui
