-- The sample game's entry. The client requires it when the content is current and calls
-- GameMain.Start(); the sample game says that it runs, puts up an animated mill and plays a
-- short story whose clips it logs.
GameMain = GameMain or {}

local nextLoad = 0
local function Load(path, assetType, handler)
    nextLoad = nextLoad + 1
    LoadHandlers[nextLoad] = handler
    Client.AssetBundles.AssetBundleManager.Instance:LoadAssetAsync(path, assetType, nextLoad)
end

-- Each story clip that starts: its kind and its values.
function StoryStartEvent(hashCode, clipType, info)
    local values = {}
    for i = 1, #info do
        local v = info[i]
        if type(v) == "table" then v = "(" .. v.x .. ", " .. v.y .. ", " .. (v.z or 0) .. ")"
        elseif type(v) ~= "string" and type(v) ~= "number" and type(v) ~= "boolean" then v = v.name end
        values[i] = tostring(v)
    end
    local mill = GameMain.mill and GameMain.mill.curState or "-"
    Client.Logger.ReleaseLog("StoryStartEvent: clip " .. clipType .. " [" .. table.concat(values, ", ") ..
        "] while the mill is in " .. mill)
end

function GameMain.Start()
    GameMain.started = true
    Client.Logger.ReleaseLog("GameMain.Start: the sample game is running")
    Load("Map/Buildings/Mill/Mill.prefab", Client.AssetType.ObjectTemplate, function(template)
        local mill = template:Instantiate(nil)
        GameMain.mill = mill:GetComponent("QVAnimator")
        GameMain.mill:Play("Idle")
        Client.Logger.ReleaseLog("GameMain: the mill plays " .. GameMain.mill.curState)
    end)
    Load("Story/Intro/Intro.prefab", Client.AssetType.ObjectTemplate, function(template)
        local story = template:Instantiate(nil)
        story:GetComponent("PlayableDirector"):Play()
    end)
end

function GameMain.OnFindFef() end
function GameMain.OnLevelWasLoaded() end
function GameMain.OnApplicationQuit() end

return GameMain
