#pragma once
// Masks the player's credentials in SDK answers before they are logged. Every member or pair
// whose name contains "token", "session", "sign" or "password" (in any case and spelling:
// "access_token", "accessToken", "Sign") gets its value replaced by "***": in a JSON answer at
// any depth (JSON held in text members too), and in any other text (leading text before JSON,
// a truncated answer, "key=value" pairs) wherever a name is followed by ':' or '='. A value that
// is cut off is masked to the end. Text without credentials is kept exactly as it came.
#include <string>

class SdkLogRedactor {
public:
    static std::string Redact(const std::string& content);
    // Whether a member name names a credential.
    static bool IsSecret(const std::string& name);
};
