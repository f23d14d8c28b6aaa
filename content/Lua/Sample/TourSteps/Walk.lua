-- Step 4: the character walks to a target around a rock, once by each path finder, then behind a
-- house; the target marker stands on the target's cell and the character's depth follows it as it moves.
local SPEED = 2.0  -- world units a second

local function Points(list)
    local out = {}
    for i = 1, #list do out[i] = {x = list[i].x, y = list[i].y, z = 0} end
    return out
end

local function Text(points)
    local parts = {}
    for i, p in ipairs(points) do parts[i] = string.format("(%.2f, %.2f)", p.x, p.y) end
    return table.concat(parts, " ")
end

local TourGrid = require("Sample.TourGrid")

-- Moves `actor` along `points` at SPEED, its depth updated every frame.
local function Walk(t, actor, points, depth)
    for _, p in ipairs(points) do
        while true do
            local at = actor.position
            local dx, dy = p.x - at.x, p.y - at.y
            local d = math.sqrt(dx * dx + dy * dy)
            local step = SPEED * 0.016
            if d <= step then
                actor.position = {x = p.x, y = p.y, z = at.z}
                break
            end
            actor.position = {x = at.x + dx / d * step, y = at.y + dy / d * step, z = at.z}
            depth:OnLateUpdate(actor)
            t:Frame()
        end
    end
    depth:OnLateUpdate(actor)
end

return function(t, world)
    local finder = t:Need("GameEx.PathFinder").Instance
    local finder2 = t:Need("GameEx.PathFinder2").Instance
    local marker = t:Need("GameEx.TargetPos").Instance
    local depth = t:Need("GameEx.DynamicZ").Instance
    t:Check(world.map, "there is no map (step 1 did not lay it)")
    local origin = world.map.position
    -- The rock's footprint starts on a corner of the diamond grid, as the path finders read it.
    local corner = TourGrid.Corner({x = origin.x + 2.5, y = origin.y + 0.5})
    local actors = world.map:Find("LogicGrid/ActorGroup/Sub")
    local rock = t:Spawn("Map/Tour/Obstacle.prefab", actors)
    rock.position = {x = corner.x, y = corner.y, z = 0}
    local character = t:Spawn("Map/Tour/Character.prefab", actors)
    local start = {x = corner.x + 0.02, y = corner.y - 0.3, z = 0}
    local goal = {x = corner.x - 0.02, y = corner.y + 0.8, z = 0}
    character.position = start
    world.character = character
    local flag = t:Spawn("Map/Tour/TargetMarker.prefab", nil)

    local lines = {}
    for i, f in ipairs({finder, finder2}) do
        -- There past the rock, and back again.
        local target = i == 1 and goal or start
        local points
        f:FindPath(character, target, t:Guard(function(list) points = Points(list) end))
        t:WaitUntil(function() return points ~= nil end, 2, "path finder " .. i .. " to answer")
        t:Check(#points > 0, "path finder " .. i .. " found no way points")
        local placed = marker.x.parent.position  -- the marker's edges hang under it
        flag.position = {x = placed.x, y = placed.y, z = 0}
        local zBefore = character.position.z
        Walk(t, character, points, depth)
        local last = points[#points]
        lines[#lines + 1] = string.format("finder %d: %d way points %s, depth %.3f -> %.3f", i, #points, Text(points),
            zBefore, character.position.z)
        t:Check(math.abs(character.position.x - last.x) < 0.01 and math.abs(character.position.y - last.y) < 0.01,
            "the character did not reach the last way point of finder " .. i)
    end
    -- Last, behind a house: the walk ends inside the house's outline on its far side, so the
    -- character's depth is raised by the house's.
    local house = world.houses and world.houses[3]
    t:Check(house ~= nil, "there is no third house (step 2 did not place it)")
    local behind = {x = house.obj.position.x + 0.4, y = house.obj.position.y + 0.1, z = 0}
    local points
    finder:FindPath(character, behind, t:Guard(function(list) points = Points(list) end))
    t:WaitUntil(function() return points ~= nil end, 2, "path finder 1 to answer for " .. house.name)
    t:Check(#points > 0, "path finder 1 found no way to " .. house.name)
    local zBefore = character.position.z
    Walk(t, character, points, depth)
    lines[#lines + 1] = string.format("behind %s: depth %.3f -> %.3f", house.name, zBefore, character.position.z)
    t:Check(character.position.z > zBefore, "the character's depth did not rise behind " .. house.name)
    return table.concat(lines, "; ") .. string.format("; marker at (%.2f, %.2f)", flag.position.x, flag.position.y)
end
