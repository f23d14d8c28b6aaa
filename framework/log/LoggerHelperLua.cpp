/*
 * Gives the scripts the queue to the main thread, the pending-error check and the entry kinds.
 */
#include "framework/core/ComponentSingletonLua.h"
#include "framework/log/LoggerHelper.h"
#include "platform/lua/LuaModule.h"

namespace {
// Client.LoggerHelper.LOG_TYPE: the entry kinds LogToMainThread takes.
struct LogTypeNames {};
}  // namespace

void BindLoggerHelper(lua::Module& m) {
    ComponentSingletonFace(m.Class<LoggerHelper>("LoggerHelper"))
        .Static("LogToMainThread", &LoggerHelper::LogToMainThread)
        .Method("CheckReport", &LoggerHelper::CheckReport);
    // The empty tag struct only supplies a type to bind the two constants to.
    m.Class<LogTypeNames>("LoggerHelper.LOG_TYPE")
        .StaticProperty("LOG", [] { return LoggerHelper::LOG_TYPE::LOG; })
        .StaticProperty("LOG_ERR", [] { return LoggerHelper::LOG_TYPE::LOG_ERR; });
}
