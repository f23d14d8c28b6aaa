/*
 * Lets Lua scripts read a finished request through getters and the result's own checks; the header
 * list itself is not exposed, so a script has to ask for each header by name.
 */
#include "platform/lua/LuaModule.h"
#include "platform/net/HttpResult.h"

// A finished request as the scripts read it (SimpleHttp's callback gets one).
void BindHttpResult(lua::Module& m) {
    using engine::net::HttpResult;
    // The string getters return by value, so every read of body copies the whole text.
    m.Class<HttpResult>("engine.net.HttpResult")
        .Property("status", [](const HttpResult& r) { return r.status; })
        .Property("curlCode", [](const HttpResult& r) { return r.curlCode; })
        .Property("error", [](const HttpResult& r) { return r.error; })
        .Property("body", [](const HttpResult& r) { return r.body; })
        .Property("url", [](const HttpResult& r) { return r.url; })
        .Property("refusedRedirect", [](const HttpResult& r) { return r.refusedRedirect; })
        .Method("IsNetworkError", &HttpResult::IsNetworkError)
        .Method("IsHttpError", &HttpResult::IsHttpError)
        .Method("Succeeded", &HttpResult::Succeeded)
        .Method("Header", [](const HttpResult& r, const std::string& name) { return r.Header(name); });
}
