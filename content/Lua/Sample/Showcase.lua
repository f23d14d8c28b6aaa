-- What the sample game shows after it starts: the sample tour, whose steps put up the map,
-- the lit houses, the animated mill and a short story whose clips are logged as the story
-- controller hands them over.
local Showcase = {}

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
    if Showcase.onClip then Showcase.onClip(clipType) end
end

function Showcase.Start()
    require("Sample.Tour").Start()
end

return Showcase
