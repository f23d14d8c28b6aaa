#pragma once
// The ease kinds of the tween engine, with the numbers that authored content and the scripts
// exchange (story clips send them as ints). The tween engine evaluates them; content names them.
#include <optional>
#include <string_view>

namespace ui {

#define LK_EASE_KINDS(X)                                                                             \
    X(Unset, 0) X(Linear, 1) X(InSine, 2) X(OutSine, 3) X(InOutSine, 4) X(InQuad, 5) X(OutQuad, 6)      \
    X(InOutQuad, 7) X(InCubic, 8) X(OutCubic, 9) X(InOutCubic, 10) X(InQuart, 11) X(OutQuart, 12)       \
    X(InOutQuart, 13) X(InQuint, 14) X(OutQuint, 15) X(InOutQuint, 16) X(InExpo, 17) X(OutExpo, 18)     \
    X(InOutExpo, 19) X(InCirc, 20) X(OutCirc, 21) X(InOutCirc, 22) X(InElastic, 23) X(OutElastic, 24)   \
    X(InOutElastic, 25) X(InBack, 26) X(OutBack, 27) X(InOutBack, 28) X(InBounce, 29) X(OutBounce, 30)  \
    X(InOutBounce, 31) X(Flash, 32) X(InFlash, 33) X(OutFlash, 34) X(InOutFlash, 35) X(INTERNAL_Zero, 36) \
    X(INTERNAL_Custom, 37)

enum class Ease : int {
#define LK_EASE_ENUM(name, value) name = value,
    LK_EASE_KINDS(LK_EASE_ENUM)
#undef LK_EASE_ENUM
};

// The kind named `name` ("OutQuad"), or nothing.
inline std::optional<Ease> EaseFromName(std::string_view name) {
#define LK_EASE_NAME(n, value) \
    if (name == #n) return Ease::n;
    LK_EASE_KINDS(LK_EASE_NAME)
#undef LK_EASE_NAME
    return std::nullopt;
}

// The kind numbered `value`, or nothing for a number no kind has.
inline std::optional<Ease> EaseFromInt(int value) {
    if (value < 0 || value > static_cast<int>(Ease::INTERNAL_Custom)) return std::nullopt;
    return static_cast<Ease>(value);
}

}  // namespace ui
