#pragma once
// The texts that cross the platform SDK's Java bridge: sales areas, switchable functions, terms
// pages and result opcodes. Each table lists its members in All, so the Lua face exposes every
// table from one list.
#include <array>
#include <string_view>

namespace PlatformSdk {

struct CodeEntry {
    std::string_view name;
    const char* value;
};

struct AreaCode {
    static constexpr const char* DEFAULT = "default";
    static constexpr const char* EN = "en";
    static constexpr const char* TW = "tw";
    static constexpr const char* JP = "jp";
    static constexpr const char* KR = "kr";
    static constexpr std::array<CodeEntry, 5> All = {{
        {"DEFAULT", DEFAULT}, {"EN", EN}, {"TW", TW}, {"JP", JP}, {"KR", KR},
    }};
};

// Functions the SDK can switch off for a build (`functionOff`).
struct FunctionCode {
    static constexpr const char* backBtn = "BACK_BUTTON";
    static constexpr const char* fbFriend = "FB_FRIENDS";
    static constexpr std::array<CodeEntry, 2> All = {{{"backBtn", backBtn}, {"fbFriend", fbFriend}}};
};

// Pages that `showTerms` opens.
struct TermsCode {
    static constexpr const char* PrivacyPolicy = "PRIVACY_POLICY";
    static constexpr const char* TermsService = "TERMS_SERVICE";
    static constexpr const char* TermsSubs = "TERMS_SUBS";
    static constexpr const char* TipsAge = "TIPS_AGE";
    static constexpr std::array<CodeEntry, 4> All = {{
        {"PrivacyPolicy", PrivacyPolicy}, {"TermsService", TermsService}, {"TermsSubs", TermsSubs}, {"TipsAge", TipsAge},
    }};
};

// The "opcode" member of a result that Java sends to "SDKPlatform".
struct ResultCode {
    static constexpr const char* Init = "INIT";
    static constexpr const char* LoginSuccess = "LOGIN_SUCCESS";
    static constexpr const char* LoginFailed = "LOGIN_FAILED";
    static constexpr const char* Products = "PRODUCTS";
    static constexpr const char* PaySuccess = "PAY_SUCCESS";
    static constexpr const char* PayFailed = "PAY_FAILED";
    static constexpr const char* Logout = "LOGOUT";
    static constexpr const char* Servers = "SERVERS";
    static constexpr const char* Roles = "ROLES";
    static constexpr const char* Notices = "NOTICES";
    static constexpr const char* Bind = "BIND";
    static constexpr const char* AdSuccess = "AD_SUCCESS";
    static constexpr const char* AdFailed = "AD_FAILED";
    static constexpr const char* AdDismiss = "AD_DISMISS";
    static constexpr const char* Friends = "FRIENDS";
    static constexpr std::array<CodeEntry, 15> All = {{
        {"Init", Init}, {"LoginSuccess", LoginSuccess}, {"LoginFailed", LoginFailed}, {"Products", Products},
        {"PaySuccess", PaySuccess}, {"PayFailed", PayFailed}, {"Logout", Logout}, {"Servers", Servers},
        {"Roles", Roles}, {"Notices", Notices}, {"Bind", Bind}, {"AdSuccess", AdSuccess},
        {"AdFailed", AdFailed}, {"AdDismiss", AdDismiss}, {"Friends", Friends},
    }};
};

}  // namespace PlatformSdk
