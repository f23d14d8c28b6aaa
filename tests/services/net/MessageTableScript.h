#pragma once
// The scripts' side of a socket test (and of the socket's fuzz target): a message table with one
// fixed-length (id 1, 4 bytes), one empty (id 2) and one variable-length message (id 3), and a
// dispatch that writes each message into the Lua table "got" as "<id>:<body bytes as hex>".

namespace lktest {

inline const char* const kMessageTableScript = R"(
    got = {}
    local infos = { [1] = { id = 1, name = "fixed", msglen = 4 }, [2] = { id = 2, name = "empty", msglen = 0 },
                    [3] = { id = 3, name = "var", msglen = -1 } }
    function getMessageInfo(id) local info = infos[id] return info ~= nil, info end
    function dispatchMessage(id, stream)
        local hex = {}
        while stream.rpos < stream.wpos do hex[#hex + 1] = string.format("%02X", stream:readUint8()) end
        got[#got + 1] = id .. ":" .. table.concat(hex)
    end
)";

}  // namespace lktest
