#pragma once
// One request of SimpleHttp, as its caller described it.
#include <functional>
#include <map>
#include <string>

#include "platform/net/HttpResult.h"

// Receives the finished request, or null when the time-out passed first.
using HttpCompleteCallback = std::function<void(const engine::net::HttpResult*)>;

struct HttpInfo {
    std::string url;
    int type = 0;                                  // 0 get, 1 post
    std::map<std::string, std::string> formData;   // sent as request headers
    std::string byteData;                          // the request body
    float timeOut = 10.0f;                         // seconds of frame time
    HttpCompleteCallback callbackDel;
};
