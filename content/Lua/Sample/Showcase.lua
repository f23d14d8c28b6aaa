-- What the sample game shows after it starts: an animated mill and a short story whose clips it
-- logs as the story controller hands them over.
local Showcase = {}

local nextLoad = 1000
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
    local mill = Showcase.mill and Showcase.mill.curState or "-"
    Client.Logger.ReleaseLog("StoryStartEvent: clip " .. clipType .. " [" .. table.concat(values, ", ") ..
        "] while the mill is in " .. mill)
end

function Showcase.Start()
    Load("Map/Buildings/Mill/Mill.prefab", Client.AssetType.ObjectTemplate, function(template)
        local mill = template:Instantiate(nil)
        Showcase.mill = mill:GetComponent("QVAnimator")
        Showcase.mill:Play("Idle")
        Client.Logger.ReleaseLog("GameMain: the mill plays " .. Showcase.mill.curState)
    end)
    Load("Story/Intro/Intro.prefab", Client.AssetType.ObjectTemplate, function(template)
        local story = template:Instantiate(nil)
        story:GetComponent("PlayableDirector"):Play()
    end)
end

return Showcase
