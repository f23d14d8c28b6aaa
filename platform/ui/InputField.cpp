/*
 * Appends typed characters to the text one by one, each after the validation callback, if set, has
 * accepted or replaced it.
 */
#include "platform/ui/InputField.h"

#include "platform/ui/Utf8.h"

namespace ui {

namespace {
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        // U+00E9 becomes the bytes C3 A9: the upper bits are 3 and the lower six are 29, in hex.
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}
}  // namespace

int InputField::TypeText(const std::string& utf8) {
    int inserted = 0;
    // Counted anew because SetText does not update it.
    length_ = int(DecodeUtf8(text_).size());
    for (char32_t c : DecodeUtf8(utf8)) {
        // The callback sees the text with the characters accepted earlier in this call.
        char32_t accepted = onValidateInput ? onValidateInput(text_, length_, c) : c;
        if (accepted == 0) continue;
        AppendUtf8(text_, accepted);
        ++length_;
        ++inserted;
    }
    return inserted;
}

}  // namespace ui
