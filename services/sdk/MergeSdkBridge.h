#pragma once
// The channel ("merge") SDK bridge. This first form holds the build switches and the
// initialisation slots; answers arrive through the stored callbacks.
#include <functional>
#include <string>

class MergeSdkBridge {
public:
    static constexpr bool IsMergeSdk = true;
    static inline std::string LOG_TAG = "CORVO_SDK_TAG";

    static constexpr int CODE_INITIAL_SUCCESS = 10;
    static constexpr int CODE_NET_WORK_ERROR = 4041011;

    using InitialCallback = std::function<void(int code, const std::string& msg)>;
    using GetParamCallback = std::function<void(bool ok, const std::string& msg)>;

    static void InitialSdk(InitialCallback initialCallback, GetParamCallback getParamCallback) {
        _initialCallback = std::move(initialCallback);
        _initGetParamCallback = std::move(getParamCallback);
        ++initialCalls;
    }

    static inline InitialCallback _initialCallback;
    static inline GetParamCallback _initGetParamCallback;
    static inline int initialCalls = 0;
};
