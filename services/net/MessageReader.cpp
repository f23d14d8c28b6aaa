/*
 * Runs a four-state machine over the received bytes. While bytes remain, header fields gather in
 * the shared stream until expectSize reaches zero, and the handler for the current state then
 * picks the next state and the next expectSize. Body bytes collect in that same stream, which is
 * why it is cleared after each field is read and again after a body is dispatched. A message that
 * cannot be framed sets failed_, and process() then ignores whatever is left.
 */
#include "services/net/MessageReader.h"

#include <cstring>

#include "framework/lua/LuaScriptManager.h"
#include "platform/lua/LuaEnv.h"
#include "services/net/Dbg.h"

namespace Pellnet {

std::function<lua::LuaEnv*()> MessageReader::luaEnvSource = [] { return LuaScriptManager::Instance()->GetLuaEnv(); };

namespace {
// The scripts' look-up answers (found, info); the reader wants the info alone.
lua::LuaRef SecondResultOf(lua::LuaEnv& env, const lua::LuaRef& fn) {
    // The chunk evaluates to a factory: calling it with `fn` gives a one-argument function that
    // drops the first result. Both steps are needed because the callback type used here takes a
    // single return value.
    auto wrap = env.Eval<lua::LuaRef>("return function(f) return function(id) local _, info = f(id) return info end end",
                                      "MessageReader");
    if (wrap.status != lua::CallStatus::Ok) return {};
    auto make = lua::LuaCallback<lua::LuaRef(lua::LuaRef)>::FromRef(wrap.value, "MessageReader");
    return make(fn);
}
}  // namespace

MessageReader::MessageReader(lua::LuaEnv* env) {
    // An explicit environment wins over luaEnvSource. With neither, the constructor returns early
    // and both callbacks stay unbound.
    if (!env && luaEnvSource) env = luaEnvSource();
    if (!env) return;
    lua::LuaRef info = env->GetGlobal("getMessageInfo");
    if (info.IsFunction()) getMessageInfo = decltype(getMessageInfo)::FromRef(SecondResultOf(*env, info), "getMessageInfo");
    dispatch.Bind(env, "dispatchMessage");
}

void MessageReader::process(const uint8_t* data, uint32_t offset, uint32_t length) {
    while (length > 0 && !failed_) {
        if (state == READ_STATE_BODY) {
            CollectBody(data, offset, length);
            continue;
        }
        if (!CollectField(data, offset, length)) return;
        if (state == READ_STATE_MSGID)
            OnMessageId();
        else if (state == READ_STATE_MSGLEN)
            OnMessageLength();
        else
            OnExtendedLength();
    }
}

bool MessageReader::CollectField(const uint8_t* data, uint32_t& offset, uint32_t& length) {
    // Never takes more than the field still lacks, so a field may be split anywhere. With
    // expectSize 2 and a one-byte slice, one byte is stored and false returned; the next slice
    // supplies the second byte and the id is read.
    uint32_t take = std::min(length, expectSize);
    if (stream->space() < static_cast<int>(take)) throw std::out_of_range("MessageReader: header past the stream");
    std::memcpy(stream->data().data() + stream->wpos, data + offset, take);
    stream->wpos += static_cast<int>(take);
    offset += take;
    length -= take;
    expectSize -= take;
    return expectSize == 0;
}

void MessageReader::OnMessageId() {
    msgid = stream->readUint16();
    stream->clear();
    lua::LuaRef info = getMessageInfo(msgid);
    if (!info.IsTable()) {
        Fail("no message info for id " + std::to_string(msgid));
        return;
    }
    int len = info.Get<int>("msglen");
    // The accepted rules are -1 (a length field follows), 0 (no body, dispatched at once) and a
    // positive fixed body length with no length field on the wire.
    if (len < -1) {
        Fail("message " + std::to_string(msgid) + " has the length rule " + std::to_string(len));
        return;
    }
    if (len > 0 && !CheckSize(static_cast<uint64_t>(len))) return;
    if (len == -1) {
        expectSize = 2;
        state = READ_STATE_MSGLEN;
    } else if (len == 0) {
        Dispatch();
        ExpectNextId();
    } else {
        expectSize = static_cast<uint32_t>(len);
        state = READ_STATE_BODY;
    }
}

void MessageReader::OnMessageLength() {
    msglen = stream->readUint16();
    stream->clear();
    // 0xFFFF is a marker, not a length: the real length follows in four bytes. The two-byte form
    // thus covers bodies up to 65534 bytes, and msglen keeps 0xFFFF for longer ones.
    if (msglen == 0xFFFF) {
        expectSize = 4;
        state = READ_STATE_MSGLEN_EX;
    } else if (msglen == 0) {
        Dispatch();
        ExpectNextId();
    } else if (CheckSize(msglen)) {
        expectSize = msglen;
        state = READ_STATE_BODY;
    }
}

void MessageReader::OnExtendedLength() {
    expectSize = stream->readUint32();
    stream->clear();
    if (expectSize == 0) {
        Dispatch();
        ExpectNextId();
    } else if (CheckSize(expectSize)) {
        state = READ_STATE_BODY;
    }
}

void MessageReader::CollectBody(const uint8_t* data, uint32_t& offset, uint32_t& length) {
    uint32_t take = std::min(length, expectSize);
    // Stops at the end of this body. If 4 bytes are missing and the slice holds 10, 4 are appended
    // and the other 6 stay for process() to read as the next id.
    stream->append(data, offset, take);
    offset += take;
    length -= take;
    expectSize -= take;
    if (expectSize > 0) return;
    Dispatch();
    stream->clear();
    ExpectNextId();
}

void MessageReader::ExpectNextId() {
    expectSize = 2;
    state = READ_STATE_MSGID;
}

bool MessageReader::CheckSize(uint64_t size) {
    if (size <= maxMessageSize) return true;
    Fail("message " + std::to_string(msgid) + " is " + std::to_string(size) + " bytes, more than the maximum " +
         std::to_string(maxMessageSize));
    return false;
}

void MessageReader::Fail(const std::string& reason) {
    failed_ = true;
    Dbg::ERROR_MSG("MessageReader::process: " + reason + ", the stream cannot be read further!");
}

void MessageReader::Dispatch() {
    auto result = dispatch.Invoke(msgid, stream);
    // A failing handler costs its own message only; the reader stays in step with the stream.
    if (result.status == lua::CallStatus::Error)
        Dbg::ERROR_MSG("Dispatch Message failed with err : " + result.error.message);
}

}  // namespace Pellnet
