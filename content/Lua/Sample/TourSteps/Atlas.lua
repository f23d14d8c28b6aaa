-- Step 6: the map's object sprites are packed into runtime atlases. The packer lives on a scene
-- object of its own beside its atlas packer, made from a template.
return function(t, world)
    t:Need("MapSpritePacker")
    t:Need("DynamicAtlas.AtlasPacker")
    t:Check(world.map, "there is no map (step 1 did not lay it)")
    world.spritePacker = world.spritePacker or t:Spawn("Map/Tour/SpritePacker.prefab", nil)
    t:Frame()  -- the packer sets its atlas packer up when it starts
    local packer = Client.MapSpritePacker.Instance
    packer:Pack(world.map, "TourMap")
    t:WaitUntil(function() return not packer.IsMapSpritePackerRunning end, 10, "the map's sprites to be packed")
    local atlas = packer.atlasPacker
    t:Check(atlas ~= nil, "the map sprite packer has no atlas packer")
    t:Check(atlas.atlasCount > 0, "no atlas was made")
    return string.format("%d atlas(es) of %d x %d pixels hold the map's sprites", atlas.atlasCount, atlas.atlasSize, atlas.atlasSize)
end
