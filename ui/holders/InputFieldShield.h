#pragma once
// Keeps emoji and similar symbols out of a text input: a typed character whose Unicode general
// category is a non-spacing mark (Mn), a surrogate (Cs), a modifier symbol (Sk) or another
// symbol (So) is not inserted. Malformed UTF-8 reaches the check as U+FFFD, an other symbol.
#include <string>

#include "platform/assets/TemplateFields.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/InputField.h"

class InputFieldShield : public engine::Component {
public:
    engine::Ref<ui::InputField> inputField;

    void Start() override;
    // The validation callback: the character itself, or 0 when it is rejected.
    static char32_t Validate(const std::string& text, int charIndex, char32_t addedChar);

    // Fields: inputField (the path of the input's object in the template).
    static void ReadFields(InputFieldShield& s, const engine::TemplateFields& fields);
};
