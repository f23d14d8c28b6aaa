#pragma once
#include <string>

// Values the channel SDK's start parameters fill in.
class MergeSdkConfig {
public:
    static inline std::string CDN_URL;
    static inline std::string SERVER_LIST_JSON_STR;
};
