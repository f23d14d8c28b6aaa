/*
 * Runs each HTTP request as a component on its own scene object. HttpPost and HttpGet fill an
 * HttpInfo, and Launch creates the object, stores the info and sends. From then on, the client's
 * completion and the time-out counted in Update compete; whichever comes first sets finished_,
 * runs the callback and closes the object. OnDestroy covers an object removed from outside,
 * cancelling the request without a callback.
 */
#include "framework/utility/SimpleHttp.h"

#include <exception>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/net/HttpClient.h"

namespace {

const char* const kCompleteFailed = "http complete callback got exception ";
const char* const kTimeoutFailed = "http timeout callback got exception ";

// Runs the caller's callback; a throw is logged with the line of the step that ran it.
void RunCallback(const HttpCompleteCallback& cb, const engine::net::HttpResult* result, const char* line,
                 const char* where) {
    // An empty callback is allowed: the request still runs and closes, and nobody is told.
    if (!cb) return;
    try {
        cb(result);
    } catch (const std::exception& e) {
        // Exceptions stop here, so both callers go on to Close and the scene object is not left
        // behind by a throwing callback.
        engine::Debug::LogError(std::string(line) + e.what() + "\n  at SimpleHttp." + where);
    } catch (...) {
        engine::Debug::LogError(std::string(line) + "unknown exception\n  at SimpleHttp." + where);
    }
}

}  // namespace

void SimpleHttp::HttpPost(const std::string& url, const std::map<std::string, std::string>& formData,
                          const std::string& byteData, HttpCompleteCallback callback, float timeOut) {
    HttpInfo info;
    info.url = url;
    info.type = 1;
    info.formData = formData;
    info.byteData = byteData;
    info.timeOut = timeOut;
    info.callbackDel = std::move(callback);
    Launch(std::move(info));
}

void SimpleHttp::HttpGet(const std::string& url, const std::map<std::string, std::string>& formData,
                         HttpCompleteCallback callback, float timeOut) {
    HttpInfo info;
    info.url = url;
    info.type = 0;
    info.formData = formData;
    info.timeOut = timeOut;
    info.callbackDel = std::move(callback);
    Launch(std::move(info));
}

void SimpleHttp::Launch(HttpInfo info) {
    auto* obj = engine::SceneObject::Create("SimpleHttp");
    engine::SceneObject::DontDestroyOnLoad(obj);
    auto* http = obj->AddComponent<SimpleHttp>();
    // The info must be in place before StartRequest, which builds the request from it.
    http->info_ = std::move(info);
    http->StartRequest();
}

void SimpleHttp::StartRequest() {
    engine::net::HttpRequest req;
    req.url = info_.url;
    // Every type other than 1 is sent as a GET, and then byteData is left out.
    req.method = info_.type == 1 ? engine::net::HttpMethod::Post : engine::net::HttpMethod::Get;
    for (const auto& [name, value] : info_.formData) req.headers.emplace_back(name, value);
    if (info_.type == 1) req.body = info_.byteData;
    // The client's callback holds this reference instead of a bare pointer: once the component is
    // destroyed, get() yields null and a late result is dropped.
    engine::Ref<SimpleHttp> self(this);
    request_ = engine::net::HttpClient::Send(std::move(req), [self](const engine::net::HttpResult& result) {
        if (SimpleHttp* http = self.get()) http->OnComplete(result);
    });
}

// The time-out counts frame time, so a paused or slowed game waits in step with it.
void SimpleHttp::Update() {
    if (finished_) return;
    elapsed_ += engine::Time::deltaTime;
    // With timeOut 10 and frames of 0.5 s the time-out falls on the 20th frame; a timeOut of 0 or
    // less fires on the first Update.
    if (elapsed_ >= info_.timeOut) OnTimeOut();
}

void SimpleHttp::OnComplete(const engine::net::HttpResult& result) {
    if (finished_) return;
    // Set before the callback runs, so nothing the callback sets off can finish the request a
    // second time.
    finished_ = true;
    // Moved into a local because the callback may destroy this object: OnDestroy clears
    // callbackDel, which must not be the function still running.
    HttpCompleteCallback cb = std::move(info_.callbackDel);
    info_.callbackDel = nullptr;
    RunCallback(cb, &result, kCompleteFailed, "OnComplete");
    Close();
}

void SimpleHttp::OnTimeOut() {
    finished_ = true;
    // Cancelled before the callback is told, since the caller now treats the request as over;
    // finished_ turns away a completion that arrives anyway.
    request_.Cancel();
    HttpCompleteCallback cb = std::move(info_.callbackDel);
    info_.callbackDel = nullptr;
    RunCallback(cb, nullptr, kTimeoutFailed, "OnTimeOut");
    Close();
}

void SimpleHttp::Close() {
    request_ = {};
    engine::SceneObject::Destroy(sceneObject());
}

// Destroyed with its request still running (a reset, say): the request goes with it.
void SimpleHttp::OnDestroy() {
    // Blocks Update and OnComplete from here on. After a normal finish this changes nothing, as
    // the callback was already taken and the handle reset.
    finished_ = true;
    request_.Cancel();
    info_.callbackDel = nullptr;
}
