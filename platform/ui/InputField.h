#pragma once
// A text input as far as the widgets drive it: typed text is decoded as UTF-8 (malformed bytes
// become U+FFFD) and each character passes the validation callback, which returns the character
// to insert or 0 to insert nothing.
#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace ui {

class InputField : public engine::Component {
public:
    using OnValidateInput = std::function<char32_t(const std::string& text, int charIndex, char32_t addedChar)>;

    const std::string& text() const { return text_; }
    void SetText(const std::string& t) { text_ = t; }
    OnValidateInput onValidateInput;

    // Appends what the player typed, character by character; returns how many were inserted.
    int TypeText(const std::string& utf8);

private:
    std::string text_;
    int length_ = 0;  // characters in text_
};

}  // namespace ui
