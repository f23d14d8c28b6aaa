-- Step 1: a map of 20 x 20 tiles goes into the map data cache, clouds cover it, and one block is
-- unlocked: its clouds fade out, and rocks in the blocks around it hold the clouds back there.
local MAP_UID = "tour-map"
local SIZE = 20
local START_BLOCK = {x = 1, y = 1, z = 0}

local function Key(x, y) return "x:" .. x .. "#,y:" .. y .. "#" end

-- One rock in each of the eight blocks around the start block: objects that block unlocking.
local function Rocks()
    local rocks, keys, tiles = {}, {}, {}
    for bx = 0, 2 do
        for by = 0, 2 do
            if bx ~= START_BLOCK.x or by ~= START_BLOCK.y then
                local cx, cy = 4 * bx + 1, 4 * by + 1
                local uid = "rock-" .. bx .. "-" .. by
                rocks[#rocks + 1] = {str_Uid = uid, rangeCell = {x = 1, y = 1}, originIndex = {x = cx + 0.5, y = cy + 0.5},
                                     type = 9, bIsCloudUnlock = true}
                keys[#keys + 1] = Key(cx, cy)
                tiles[#tiles + 1] = {TileType = 2, MayBuild = false, IsCloud = true, BaseObjectUID = uid, CloudBlockType = 0}
            end
        end
    end
    return rocks, keys, tiles
end

return function(t, world)
    local cache = t:Need("GameEx.GameDataCache").Instance
    local cloud = t:Need("GameEx.LogicCloud").Instance
    function GetCurMapUID() return MAP_UID end
    cache:SetMapUIDData({str_Uid = MAP_UID})
    cache:InitLuaCallbacks()

    local map = t:Spawn("Map/Tour/TourMap.prefab", nil)
    world.map, world.mapUID = map, MAP_UID
    world.camera = t:Spawn("Map/Tour/MainCamera.prefab", nil)

    local keys, tiles = {}, {}
    for x = 0, SIZE - 1 do
        for y = 0, SIZE - 1 do
            keys[#keys + 1] = Key(x, y)
            tiles[#tiles + 1] = {TileType = 1, MayBuild = true, IsCloud = true, CloudBlockType = 0}
        end
    end
    cache:AddTileDataList(MAP_UID, keys, tiles)
    local rocks, rockKeys, rockTiles = Rocks()
    cache:AddBaseObjectList(MAP_UID, rocks, false)
    cache:RefreshTileDataList(MAP_UID, rockKeys, rockTiles)
    local tileCount = cache:GetMapTileData(MAP_UID).Count
    local objectCount = #rocks
    t:Check(cache:GetMapData(MAP_UID) ~= nil, "the cache holds no objects of the map")
    t:Check(tileCount == SIZE * SIZE, "the cache holds " .. tileCount .. " tiles, not " .. SIZE * SIZE)

    local large = t:Load("Map/Tour/Cloud8.prefab")
    local middle = t:Load("Map/Tour/Cloud4.prefab")
    local small = t:Load("Map/Tour/Cloud2.prefab")
    t:Check(cloud:SetCloudPrefab({large}, {middle}, {small}), "the cloud templates were refused")
    t:Check(cloud:SetMapTransform(map, "TourMap"), "the map root was refused")
    local notices = {}
    function NoticeBlockUnlockList(blocks, types) notices[#notices + 1] = #blocks end
    function NoticeBlockUnlock(block, blockType) notices[#notices + 1] = 1 end
    cloud:InitLuaCallbacks()
    cloud:InitData(nil, 0, {})
    cloud:CreateCloud()
    local counter = cloud.cloudCounter
    local group = map:Find("LogicGrid/LogicCloudGroup")
    local laid = group.childCount
    t:Check(laid > 0, "no clouds were laid")

    local unlocked = false
    cloud:UnlockCloud_BlockPos(START_BLOCK, true, t:Guard(function() unlocked = true end))
    t:WaitUntil(function() return unlocked end, 2, "the unlock to finish")
    -- The freed clouds fade out over a second of game time and are then taken away.
    t:WaitUntil(function() return group.childCount < laid end, 3, "the unlocked clouds to fade out")
    t:Wait(0.3)
    local byType = {[0] = 0, [1] = 0, [2] = 0, [3] = 0}
    for _, blockType in pairs(cloud:GetblockTileMap()) do byType[blockType] = (byType[blockType] or 0) + 1 end
    t:Check(byType[2] >= 1, "no block is unlocked")
    world.cloud = cloud
    return string.format("%dx%d map, %d tiles and %d rocks in the cache; %d clouds (%d large, %d middle, %d small); " ..
                         "block (%d,%d) unlocked: %d open, %d stumbling, %d half-locked, %d locked blocks; " ..
                         "%d clouds faded out; unlock notices: %d",
        SIZE, SIZE, tileCount, objectCount, laid, counter.x, counter.y, counter.z, START_BLOCK.x, START_BLOCK.y,
        byType[2], byType[3], byType[1], byType[0], laid - group.childCount, #notices)
end
