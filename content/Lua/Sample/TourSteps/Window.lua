-- Step 7: a window opens with a date picker, the picker settles on a month, a tap on the
-- window's close button (from the run's --input script) closes it.
local PICK = 3

return function(t, world)
    t:Need("UIDatePickerScrollView")
    t:Need("UIPointerClick")
    local window = t:Spawn("UI/Prefabs/View/UITourWindow.prefab", nil)
    local picker = window:Find("Panel/Picker"):GetComponent("UIDatePickerScrollView")
    t:Check(picker ~= nil, "the window has no date picker")
    local chosen
    picker.onChoice:AddListener(t:Guard(function(index) chosen = index end))
    t:Frame()  -- the layout settles before the wheel measures its cells
    picker:Init(5)
    picker:StopFromTargetIndex(PICK)
    picker:StopFromTarget(0.2)  -- the cell on the marker is the choice
    t:WaitUntil(function() return chosen == PICK end, 3, "the date picker to settle on index " .. PICK)
    world.chosenDate = chosen

    local tapped = false
    local close = window:Find("Panel/CloseButton"):GetComponent("UIPointerClick")
    close.onClick:AddListener(t:Guard(function() tapped = true end))
    t:WaitUntil(function() return tapped end, 8, "a tap on the close button (the taps come from --input)")
    Client.engine.SceneObject.Destroy(window)
    t:Frame()
    return string.format("the window opened, the date picker chose index %d, a tap closed it", chosen)
end
