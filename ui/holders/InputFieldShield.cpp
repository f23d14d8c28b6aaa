/*
 * Start installs Validate on the input, so inputField has to be set before it runs; otherwise
 * nothing is installed.
 */
#include "ui/holders/InputFieldShield.h"

#include <utf8proc.h>

#include "platform/core/SceneObject.h"

void InputFieldShield::Start() {
    if (inputField) inputField->onValidateInput = &InputFieldShield::Validate;
}

char32_t InputFieldShield::Validate(const std::string&, int, char32_t addedChar) {
    // utf8proc reports values past the last code point as unassigned, which the default case would
    // let through.
    if (addedChar > 0x10FFFF) return 0;
    switch (utf8proc_category(utf8proc_int32_t(addedChar))) {
        case UTF8PROC_CATEGORY_MN:
        case UTF8PROC_CATEGORY_CS:
        case UTF8PROC_CATEGORY_SK:
        case UTF8PROC_CATEGORY_SO: return 0;
        default: return addedChar;
    }
}

void InputFieldShield::ReadFields(InputFieldShield& s, const engine::TemplateFields& fields) {
    if (auto* field = fields.ComponentOf<ui::InputField>("inputField")) s.inputField = field;
}
