-- Step 8: the game server of the server list is reached over the socket client. The session key
-- of an encrypted filter goes to the server wrapped under its public key, and from then on
-- both ways are enciphered: a greeting goes out, the server's welcome comes back. Then one
-- HTTP request of the channel SDK (the notices) goes to its stand-in.
local json = require("rapidjson")

-- The sample game's messages: every one carries a length field.
local KEY, HELLO, WELCOME = 1, 2, 3
local MESSAGES = {
    [KEY] = {id = KEY, name = "key", msglen = -1},
    [HELLO] = {id = HELLO, name = "hello", msglen = -1},
    [WELCOME] = {id = WELCOME, name = "welcome", msglen = -1},
}

local received = {}
function getMessageInfo(id)
    local info = MESSAGES[id]
    return info ~= nil, info
end
function dispatchMessage(id, stream)
    if id == WELCOME then
        received[#received + 1] = {text = stream:readString(), count = stream:readUint32()}
    end
end

local function Message(id, write)
    local s = Client.Pellnet.MemoryStream()
    s:writeUint16(id)
    s:writeUint16(0)
    write(s)
    s:writeMsgLength(s.wpos - 4)
    return s
end

local function ServerList(t)
    local text = Client.MergeSdkConfig.SERVER_LIST_JSON_STR
    local list = t:Check(json.decode(text), "the server list from the SDK is not JSON: " .. tostring(text))
    local server = list.servers and list.servers[1]
    t:Check(server and server.host and (server.port or 0) > 0, "the server list names no game server with a port")
    return list, server
end

return function(t, world)
    local Network = t:Need("Pellnet.NetworkInterface")
    t:Need("Pellnet.BlowfishFilter")
    t:Need("MergeSdkBridge")
    local list, server = ServerList(t)

    local ni = Network()
    local connected
    ni:connectTo(server.host, server.port, t:Guard(function(ip, port, ok) connected = ok end), "tour")
    t:WaitUntil(function() return connected ~= nil end, 5, "the connection to " .. server.host .. ":" .. server.port)
    t:Check(connected, "the game server at " .. server.host .. ":" .. server.port .. " refused the connection")

    local filter = Client.Pellnet.BlowfishFilter()
    local wrapped = filter:EncrybtedKey()
    t:Check(#wrapped > 0, "the session key could not be wrapped")
    t:Check(ni:send(Message(KEY, function(s) s:writeBlob(wrapped) end)), "the session key was not sent")
    ni:setFilter(filter)
    t:Check(ni:send(Message(HELLO, function(s) s:writeString("sample tour") end)), "the greeting was not sent")
    t:WaitUntil(function()
        ni:process()
        return #received > 0
    end, 5, "the game server's welcome")
    local welcome = received[1]
    ni:close()

    local answer
    local url = t:Check(list.sdkHttpUrl, "the server list names no SDK HTTP address")
    local param = json.encode({url = url .. "/notice", token = "desktop-token", gameId = "larkmoor", channelId = "desktop"})
    Client.MergeSdkBridge.ReqNotice(param, t:Guard(function(ok, text) answer = {ok = ok, text = text} end))
    t:WaitUntil(function() return answer ~= nil end, 5, "the SDK notice answer")
    t:Check(answer.ok, "the SDK notice request failed: " .. tostring(answer.text))
    local notice = json.decode(answer.text)
    local title = type(notice) == "table" and notice.placardContent or answer.text
    return string.format("game server %s:%d welcomed us over the encrypted filter (\"%s\", %d messages seen); " ..
                         "SDK notice answered \"%s\"", server.host, server.port, welcome.text, welcome.count, tostring(title))
end
