-- Step 7: a window opens with its opening tween, its page view turns pages, its date picker
-- settles on a month, and a tap on its close button (from the run's --input script) closes it.
local PICK = 3

return function(t, world)
    t:Need("UIDatePickerScrollView")
    t:Need("UIPointerClick")
    t:Need("UITweens.TweenPlaying")
    t:Need("PageView")
    local window = t:Spawn("UI/Prefabs/View/UITourWindow.prefab", nil)
    local opened = false
    window:GetComponent("TweenPlaying"):TweenPlay(0, false, t:Guard(function() opened = true end))
    t:WaitUntil(function() return opened end, 2, "the window's opening tween")
    local scale = window:Find("Panel").localScale.x
    t:Check(math.abs(scale - 1) < 1e-3, "the opening tween left the panel at scale " .. scale)

    local pages = window:Find("Panel/Pages"):GetComponent("PageView")
    local turned = {}
    pages:InitPageView(t:Guard(function(index) turned[#turned + 1] = index end))
    pages:pageTo(2)
    pages:pageTo(1)
    t:Check(#turned == 2 and turned[1] == 2 and turned[2] == 1, "the page view reported pages " .. table.concat(turned, ", "))

    local picker = window:Find("Panel/Picker"):GetComponent("UIDatePickerScrollView")
    t:Check(picker ~= nil, "the window has no date picker")
    local chosen
    picker.onChoice:AddListener(t:Guard(function(index) chosen = index end))
    t:Frame()  -- the layout settles before the wheel measures its cells
    picker:Init(5)
    picker:StopFromTargetIndex(PICK)
    picker:StopFromTarget(0.2)  -- the cell on the marker is the choice
    t:WaitUntil(function() return chosen == PICK end, 3, "the date picker to settle on index " .. PICK)

    local tapped = false
    local close = window:Find("Panel/CloseButton"):GetComponent("UIPointerClick")
    close.onClick:AddListener(t:Guard(function() tapped = true end))
    t:WaitUntil(function() return tapped end, 8, "a tap on the close button (the taps come from --input)")
    Client.engine.SceneObject.Destroy(window)
    t:Frame()
    return string.format("the window opened with its tween (scale %.2f), the page view turned to pages %s, " ..
                         "the date picker chose index %d, a tap closed it", scale, table.concat(turned, ", "), chosen)
end
