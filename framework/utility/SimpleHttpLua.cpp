#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "framework/utility/SimpleHttp.h"
#include "platform/lua/LuaModule.h"

namespace {

using engine::net::HttpResult;
using Headers = std::optional<std::map<std::string, std::string>>;
using LuaHttpCallback = lua::LuaCallback<void(std::shared_ptr<const HttpResult>)>;

// The script's function receives a copy of the finished request, or nil after the time-out. A Lua
// error is thrown back into SimpleHttp, so it is reported with the request's own failure line.
HttpCompleteCallback FromLua(const lua::LuaRef& fn) {
    if (fn.IsNil()) return nullptr;
    if (!fn.IsFunction()) throw lua::ConvertError("function expected for the callback");
    auto cb = LuaHttpCallback::FromRef(fn, "SimpleHttp callback");
    return [cb](const HttpResult* result) {
        auto r = cb.Invoke(result ? std::make_shared<const HttpResult>(*result) : nullptr);
        if (r.status == lua::CallStatus::Error) throw std::runtime_error(r.error.message + "\n" + r.error.stack);
    };
}

void Post(const std::string& url, const Headers& formData, const std::optional<std::string>& byteData,
          const lua::LuaRef& callback, std::optional<float> timeOut) {
    SimpleHttp::HttpPost(url, formData.value_or(std::map<std::string, std::string>{}), byteData.value_or(""),
                         FromLua(callback), timeOut.value_or(10.0f));
}

void Get(const std::string& url, const Headers& formData, const lua::LuaRef& callback, std::optional<float> timeOut) {
    SimpleHttp::HttpGet(url, formData.value_or(std::map<std::string, std::string>{}), FromLua(callback),
                        timeOut.value_or(10.0f));
}

}  // namespace

// Needs engine.net.HttpResult bound first.
void BindSimpleHttp(lua::Module& m) { m.Class<SimpleHttp>("SimpleHttp").Static("HttpPost", &Post).Static("HttpGet", &Get); }
