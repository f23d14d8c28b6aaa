#pragma once
// Values the channel SDK's start parameters fill in; the scripts read them.
#include <string>

class MergeSdkConfig {
public:
    // The content server's address, ending with "/".
    static std::string CDN_URL;
    // The server list as the SDK gave it (JSON text).
    static std::string SERVER_LIST_JSON_STR;
};
