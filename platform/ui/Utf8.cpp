/*
 * Decodes UTF-8 in one pass: the lead byte gives the length and the first bits, each continuation
 * byte adds six more, and the finished value is checked before it is kept. A failure consumes a
 * single byte, so the loop always advances and picks up the next valid sequence.
 */
#include "platform/ui/Utf8.h"

namespace ui {

namespace {

// Length of the sequence that `lead` starts and the bits it carries; 0 for a byte that starts none.
int SequenceLength(unsigned char lead, char32_t& bits) {
    if (lead < 0x80) { bits = lead; return 1; }
    // 0xC0 and 0xC1 could only start overlong forms, so they count as no lead byte.
    if (lead >= 0xC2 && lead <= 0xDF) { bits = lead & 0x1F; return 2; }
    if (lead >= 0xE0 && lead <= 0xEF) { bits = lead & 0x0F; return 3; }
    if (lead >= 0xF0 && lead <= 0xF4) { bits = lead & 0x07; return 4; }
    return 0;
}

bool WellFormed(char32_t cp, int len) {
    static const char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[len]) return false;                 // overlong
    if (cp >= 0xD800 && cp <= 0xDFFF) return false;       // surrogate
    return cp <= 0x10FFFF;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t cp = 0;
        int len = SequenceLength(static_cast<unsigned char>(text[i]), cp);
        bool ok = len > 0 && i + size_t(len) <= text.size();
        // For E2 82 AC, `cp` goes from 0x2 to 0x82 to 0x20AC.
        for (int k = 1; ok && k < len; ++k) {
            auto c = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((c & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (c & 0x3F);
        }
        if (ok && WellFormed(cp, len)) {
            out.push_back(cp);
            i += size_t(len);
        } else {
            out.push_back(kReplacementCharacter);
            ++i;
        }
    }
    return out;
}

}  // namespace ui
