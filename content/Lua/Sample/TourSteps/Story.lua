-- Step 5: the intro story plays; its story controller hands each clip to "StoryStartEvent".
local Showcase = require("Sample.Showcase")

return function(t, world)
    t:Need("StoryController")
    local clips = {}
    Showcase.onClip = function(clipType) clips[#clips + 1] = clipType end
    local story = t:Spawn("Story/Intro/Intro.prefab", nil)
    local director = story:GetComponent("PlayableDirector")
    t:Check(director ~= nil, "the story has no director")
    director:Play()
    t:WaitUntil(function() return #clips >= 3 end, 8, "three story clips to reach StoryStartEvent")
    Showcase.onClip = nil
    world.story = story
    return string.format("%d clips reached StoryStartEvent: %s", #clips, table.concat(clips, ", "))
end
