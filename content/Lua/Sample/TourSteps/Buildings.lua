-- Step 2: houses are placed on the open block, the depth ordering gives each its depth, and the
-- depth records go into the client database and are read back from it.
local HOUSES = {
    -- name, the map cell it stands on, its footprint in diamond tiles, and the house whose
    -- origin tile it shares (it then stands inside that house's footprint, in front of it)
    {"house-a", 4, 5, 4, 4},
    {"house-b", 5, 6, 1, 1, "house-a"},
    {"house-c", 6, 4, 4, 4},
}

local TourGrid = require("Sample.TourGrid")

return function(t, world)
    local agent = t:Need("GameEx.AutomaticZAgent").Instance
    local cache = t:Need("GameEx.GameDataCache").Instance
    local db = t:Need("GameEx.ClientDB").Instance
    local store = t:Need("GameEx.ZAgentLDB").Instance
    t:Check(world.map, "there is no map (step 1 did not lay it)")
    local sub = world.map:Find("LogicGrid/BuildGroup/Sub")
    local template = t:Load("Map/Tour/TourHouse.prefab")
    world.houses = {}
    local origins = {}
    for _, h in ipairs(HOUSES) do
        local house = template:Instantiate(sub)
        local origin = world.map.position
        -- Stands on the middle of its footprint; cells are a quarter unit on a side.
        house.position = {x = origin.x + (h[2] + 0.5) * 0.25, y = origin.y + (h[3] + 0.5) * 0.25, z = 0}
        origins[h[1]] = h[6] and origins[h[6]] or TourGrid.Tile(house.position)
        cache:AddBaseObject(world.mapUID, {str_Uid = h[1], originIndex = origins[h[1]],
                                           rangeCell = {x = h[4], y = h[5]}, type = 1, transform = house}, false)
        world.houses[#world.houses + 1] = {name = h[1], obj = house}
    end
    agent:CalculateAllOcclusion(world.map, false)
    -- Each placement as the game makes it: the placed house, then every house in front of it.
    for _, h in ipairs(world.houses) do agent:CalculateZWithFrontBuilding(h.obj, {}, true) end

    local records, depths = {}, {}
    for _, h in ipairs(world.houses) do
        -- The depth the ordering gave: the building's own raise, its queue and its x share, in its z.
        local z = h.obj.position.z
        t:Check(math.abs(z - (agent:GetZValue(h.obj) + agent:GetQueueValue(h.obj) + agent:GetXValue(h.obj))) < 1e-4,
            "the depth of " .. h.name .. " is not what the depth ordering holds for it")
        records[h.name] = {type = 1, z = z}
        depths[#depths + 1] = string.format("%s %.3f", h.name, z)
    end
    db:InitDB()
    store:InstertMulData(world.mapUID, world.mapUID .. "Check", records)
    t:WaitUntil(function() return store:IsFinished(world.mapUID .. "Check") end, 5, "the depth records to be written")
    local stored = store:FindAllDataDic(world.mapUID)
    for name, r in pairs(records) do
        local back = stored[name]
        t:Check(back ~= nil, "the depth record of " .. name .. " is not in the database")
        t:Check(math.abs(back.Z - r.z) < 1e-4, "the depth record of " .. name .. " reads back as " .. tostring(back.Z))
    end
    return string.format("%d houses, depths %s; %d depth records stored and read back", #world.houses,
        table.concat(depths, ", "), store:GetCollectionCount(world.mapUID))
end
