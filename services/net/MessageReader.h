#pragma once
// Cuts the received byte stream into messages: [uint16 id][uint16 length][uint32 length][body],
// where the scripts' message table says per id whether a length field follows ("getMessageInfo",
// whose second result is the message's info table) and each whole body goes to
// "dispatchMessage". A message may arrive in any number of slices. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/lua/LuaCallback.h"
#include "services/net/MemoryStream.h"

namespace lua {
class LuaEnv;
}

namespace Pellnet {

class MessageReader {
public:
    enum READ_STATE { READ_STATE_MSGID = 0, READ_STATE_MSGLEN = 1, READ_STATE_MSGLEN_EX = 2, READ_STATE_BODY = 3 };

    // The longest message body accepted. A longer length, from the server or from the scripts'
    // table, is a protocol error: the reader stops and the connection is closed.
    static inline uint32_t maxMessageSize = 1024 * 1024;

    // Where readers find the scripts: the Lua host's environment unless a test points elsewhere.
    static std::function<lua::LuaEnv*()> luaEnvSource;

    // Binds "getMessageInfo" and "dispatchMessage" of the environment (null: luaEnvSource's).
    explicit MessageReader(lua::LuaEnv* env = nullptr);

    void process(const uint8_t* data, uint32_t offset, uint32_t length);
    // An id without message info (or with a length rule that is not one) leaves the stream
    // without a length rule, and a body past maxMessageSize is refused: nothing after either can
    // be read, so the reader stops and the connection should be closed.
    bool failed() const { return failed_; }

    uint16_t msgid = 0;
    uint16_t msglen = 0;
    uint32_t expectSize = 2;
    READ_STATE state = READ_STATE_MSGID;
    std::shared_ptr<MemoryStream> stream = std::make_shared<MemoryStream>();

private:
    // Copies header bytes into the stream; true once the field is complete.
    bool CollectField(const uint8_t* data, uint32_t& offset, uint32_t& length);
    void OnMessageId();
    void OnMessageLength();
    void OnExtendedLength();
    void CollectBody(const uint8_t* data, uint32_t& offset, uint32_t& length);
    void ExpectNextId();
    void Dispatch();
    // Stops the reader with the reason logged.
    void Fail(const std::string& reason);
    // Fails when `size` is past maxMessageSize.
    bool CheckSize(uint64_t size);

    lua::LuaCallback<lua::LuaRef(uint16_t)> getMessageInfo;
    lua::LuaCallback<void(uint16_t, std::shared_ptr<MemoryStream>)> dispatch;
    bool failed_ = false;
};

}  // namespace Pellnet
