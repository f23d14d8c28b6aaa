#pragma once
// A one-shot HTTP request on a scene object of its own that survives scene loads: the callback
// runs once (with the finished request, or with null when the time-out passes first) and the
// object is destroyed with it.
#include <map>
#include <string>

#include "framework/utility/HttpInfo.h"
#include "platform/core/Component.h"
#include "platform/net/HttpHandle.h"

class SimpleHttp : public engine::Component {
public:
    static void HttpPost(const std::string& url, const std::map<std::string, std::string>& formData,
                         const std::string& byteData, HttpCompleteCallback callback, float timeOut = 10.0f);
    static void HttpGet(const std::string& url, const std::map<std::string, std::string>& formData,
                        HttpCompleteCallback callback, float timeOut = 10.0f);

    const HttpInfo& info() const { return info_; }

    void Update() override;
    void OnDestroy() override;

private:
    static void Launch(HttpInfo info);
    void StartRequest();
    void OnComplete(const engine::net::HttpResult& result);
    void OnTimeOut();
    void Close();

    HttpInfo info_;
    engine::net::HttpHandle request_;
    float elapsed_ = 0.0f;
    bool finished_ = false;
};
