/*
 * Gives each SDK result a compile-time constant and a name that can be looked up at run time. The
 * bridge's route table uses the constants, while Find and the Lua binding read All. A new code
 * therefore needs both a constant and an entry in All; without the entry the code still compiles,
 * but scripts cannot see it.
 */
#pragma once
// The result codes of the channel SDK's answers ("<code>_<content>"). All names the scripts see
// are in All, so the Lua binding exposes the table from one list.
#include <array>
#include <optional>
#include <string_view>

class MergeSdkCode {
public:
    static constexpr int CODE_INITIAL_SUCCESS = 10;
    static constexpr int CODE_LOGIN_SUCCESS = 11;
    static constexpr int CODE_LOGOUT_SUCCESS = 12;
    static constexpr int CODE_PAY_SUCCESS = 13;
    static constexpr int CODE_AD_CLOSE = 14;
    // A low number does not mean success: this code and 18 report failures.
    static constexpr int CODE_AD_ERROR = 15;
    static constexpr int CODE_AD_SUCCESS = 16;
    static constexpr int CODE_INIT_GET_PARAM_SUCCESS = 17;
    static constexpr int CODE_INIT_GET_PARAM_FAILED = 18;
    static constexpr int CODE_EXIT_GAME = 19;
    static constexpr int CODE_OTHER_ERROR = 404000;
    static constexpr int CODE_INIT_FAIL = 404101;
    static constexpr int CODE_NET_WORK_ERROR = 4041011;
    static constexpr int CODE_REGISTER_FAIL = 404102;
    static constexpr int CODE_LOGIN_FAIL = 404103;
    static constexpr int CODE_NO_LOGIN = 4041031;
    static constexpr int CODE_LOGIN_CANCEL = 4041032;
    // The value extends 404103 by a digit, like its neighbours, yet the bridge routes it as a
    // completed login. Compare with the constants rather than testing number ranges.
    static constexpr int CODE_HAS_LOGIN = 4041033;
    static constexpr int CODE_PAY_FAIL = 404104;
    static constexpr int CODE_PAY_CANCEL = 4041041;
    static constexpr int CODE_VERIFY_FAIL = 404105;
    static constexpr int CODE_LOGOUT_FAIL = 404106;
    static constexpr int CODE_REAL_NAME_FAIL = 404107;
    static constexpr int CODE_SUBMIT_FAIL = 404108;
    static constexpr int CODE_SWITCH_ACCOUNT_FAIL = 404109;
    static constexpr int CODE_REWARD_VIDEO_FAIL = 404110;
    static constexpr int CODE_SHARE_FAIL = 404111;

    struct Entry {
        // Views a string literal made by the macro below, so it stays valid for the whole run.
        std::string_view name;
        int value;
    };

// Builds text and value from one token, so they cannot disagree: CODE_PAY_FAIL becomes
// {"CODE_PAY_FAIL", 404104}.
#define LK_MERGE_CODE(n) Entry{#n, n}
    // The size must match the list. Too many entries fail to compile, but too few leave blank ones
    // with value 0, which the Lua binding would publish too.
    static constexpr std::array<Entry, 27> All = {
        LK_MERGE_CODE(CODE_INITIAL_SUCCESS),     LK_MERGE_CODE(CODE_LOGIN_SUCCESS),
        LK_MERGE_CODE(CODE_LOGOUT_SUCCESS),      LK_MERGE_CODE(CODE_PAY_SUCCESS),
        LK_MERGE_CODE(CODE_AD_CLOSE),            LK_MERGE_CODE(CODE_AD_ERROR),
        LK_MERGE_CODE(CODE_AD_SUCCESS),          LK_MERGE_CODE(CODE_INIT_GET_PARAM_SUCCESS),
        LK_MERGE_CODE(CODE_INIT_GET_PARAM_FAILED), LK_MERGE_CODE(CODE_EXIT_GAME),
        LK_MERGE_CODE(CODE_OTHER_ERROR),         LK_MERGE_CODE(CODE_INIT_FAIL),
        LK_MERGE_CODE(CODE_NET_WORK_ERROR),      LK_MERGE_CODE(CODE_REGISTER_FAIL),
        LK_MERGE_CODE(CODE_LOGIN_FAIL),          LK_MERGE_CODE(CODE_NO_LOGIN),
        LK_MERGE_CODE(CODE_LOGIN_CANCEL),        LK_MERGE_CODE(CODE_HAS_LOGIN),
        LK_MERGE_CODE(CODE_PAY_FAIL),            LK_MERGE_CODE(CODE_PAY_CANCEL),
        LK_MERGE_CODE(CODE_VERIFY_FAIL),         LK_MERGE_CODE(CODE_LOGOUT_FAIL),
        LK_MERGE_CODE(CODE_REAL_NAME_FAIL),      LK_MERGE_CODE(CODE_SUBMIT_FAIL),
        LK_MERGE_CODE(CODE_SWITCH_ACCOUNT_FAIL), LK_MERGE_CODE(CODE_REWARD_VIDEO_FAIL),
        LK_MERGE_CODE(CODE_SHARE_FAIL),
    };
#undef LK_MERGE_CODE

    // Matches the exact, case-sensitive name by a linear scan; an unknown name gives nullopt.
    static constexpr std::optional<int> Find(std::string_view name) {
        for (const Entry& e : All)
            if (e.name == name) return e.value;
        return std::nullopt;
    }
};
