#pragma once
// Masks the player's credentials in SDK answers before they are logged. A JSON answer gets the
// members "token", "session", "sign" and "password" (any depth, in JSON held in text members
// too) replaced by "***", also where JSON follows some leading text; other text is kept as it is.
#include <string>

class SdkLogRedactor {
public:
    static std::string Redact(const std::string& content);
};
