-- Step 6: the map's sprites are packed into runtime atlases.
return function(t, world)
    local packer = t:Need("GameEx.MapSpritePacker").Instance
    t:Check(world.map, "there is no map (step 1 did not lay it)")
    local result = packer:PackMap(world.map)
    t:Check(result ~= nil, "the packer gave no result")
    return string.format("%s", tostring(result))
end
