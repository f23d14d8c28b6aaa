-- Step 3: the lighting goes on with one street lamp over a house, sparks fly from its chimney,
-- and the mill turns through its QV animator (Idle, then Work).
local Showcase = require("Sample.Showcase")

local function Tint(house)
    local body = house:Find("Model/Sprites/main"):GetComponent("SpriteRenderer")
    local c = body.color
    return c.r + c.g + c.b, string.format("(%.2f, %.2f, %.2f)", c.r, c.g, c.b)
end

return function(t, world)
    local lights = t:Need("QV2DLightSystem").Instance
    local particles = t:Need("SpriteParticleSystem")
    t:Need("QV2DLogicLight")
    t:Check(world.houses and #world.houses > 0, "there are no houses (step 2 did not place them)")
    world.camera = world.camera or t:Spawn("Map/Tour/MainCamera.prefab", nil)

    local lit = world.houses[2].obj
    local lamp = t:Spawn("Map/Prefabs/StreetLamp.prefab", nil)
    local at = lit.position
    lamp.position = {x = at.x, y = at.y + 0.4, z = 0}
    t:Check(Client.QV2DLogicLight.Get(lamp) ~= nil, "the lamp has no logic light")
    lights:LightOn()
    for _, h in ipairs(world.houses) do lights:OnPlaceBuilding(h.obj) end
    t:Wait(0.2)
    local litSum, litText = Tint(lit)
    local darkSum, darkText = Tint(world.houses[3].obj)
    t:Check(lights:GetLightState(), "the lighting did not switch on")
    t:Check(litSum > darkSum, "the lamp's house " .. litText .. " is no brighter than the unlit one " .. darkText)

    local sparks = t:Spawn("Map/Prefabs/ChimneySparks.prefab", nil)
    sparks.position = {x = at.x + 0.2, y = at.y + 0.9, z = 0}
    local fx = particles.Get(sparks)
    fx:Play()
    t:WaitUntil(function() return fx.ParticleNode ~= nil and fx.ParticleNode.childCount > 0 end, 3, "the first sparks")
    local sparkCount = fx.ParticleNode.childCount

    local mill = t:Spawn("Map/Buildings/Mill/Mill.prefab", nil)
    mill.position = {x = world.map.position.x + 3.5, y = world.map.position.y + 1.3, z = 0}
    mill.localScale = {x = 0.6, y = 0.6, z = 1}
    local animator = mill:GetComponent("QVAnimator")
    t:Check(animator ~= nil, "the mill has no QV animator")
    Showcase.mill = animator
    animator:Play("Idle")
    Client.Logger.ReleaseLog("GameMain: the mill plays " .. animator.curState)
    t:WaitUntil(function() return animator.curState == "Work" end, 5, "the mill to go from Idle to Work")
    world.lamp, world.sparks, world.mill = lamp, sparks, mill
    return string.format("lighting on, the lamp's house tinted %s against %s unlit; sparks alive: %d; the mill went Idle -> %s",
        litText, darkText, sparkCount, animator.curState)
end
