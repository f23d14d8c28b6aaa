-- The sample tour: after the game starts, its steps drive the client's services one after the
-- other through their Lua faces, each in a coroutine that waits across frames. Every step ends
-- with one line of what it saw, or of why it failed (with the script file and line of the
-- error), and the tour ends with "sample tour: N of M steps passed". A step whose service is not
-- in this client fails saying so; the other steps still run.
local Tour = {}

local STEPS = {
    {"map and clouds", "Sample.TourSteps.Map"},
    {"buildings and depths", "Sample.TourSteps.Buildings"},
    {"lighting, particles and the animated mill", "Sample.TourSteps.Lighting"},
    {"walk to a target", "Sample.TourSteps.Walk"},
    {"story", "Sample.TourSteps.Story"},
    {"atlas packing", "Sample.TourSteps.Atlas"},
    {"window", "Sample.TourSteps.Window"},
    {"game server and SDK HTTP", "Sample.TourSteps.Net"},
}
-- Seconds a step may take before it fails as timed out. Waits end on both clocks: the game's
-- (frames may come faster than real time when a run is not paced) and the wall clock's (work
-- on other threads, the disk and the network takes real time).
local STEP_TIME_LIMIT = 15

local function Log(text) Client.Logger.ReleaseLog("sample tour: " .. text) end

-- What the steps share: the map, its objects, the window layer and the loaded templates.
Tour.world = {}

-- The context a step's function receives.
local Step = {}
Step.__index = Step

local function NewStep(index, name)
    return setmetatable({index = index, name = name, clock = 0, began = os.time(), failure = nil}, Step)
end

-- True once `seconds` have passed since `clock` / `wall` on both clocks.
function Step:Past(clock, wall, seconds)
    return self.clock >= clock + seconds and os.time() - wall >= seconds
end

-- The face at a dotted path under Client ("GameEx.PathFinder"), or a failure that names what is
-- missing from this client.
function Step:Need(path)
    local node = Client
    for part in path:gmatch("[^.]+") do
        local ok, value = pcall(function() return node[part] end)
        if not ok or value == nil then error({notBuilt = "Client." .. path .. " is not in this client"}, 0) end
        node = value
    end
    return node
end

-- Fails the step with `what` at the caller's line when `cond` is false.
function Step:Check(cond, what)
    if not cond then error(what, 2) end
    return cond
end

-- Yields until the next frame; the step's clock is the game time it has taken.
function Step:Frame()
    coroutine.yield()
end

function Step:Wait(seconds)
    local untilTime = self.clock + seconds
    while self.clock < untilTime do coroutine.yield() end
end

-- Waits until `cond()` holds, at most `seconds`; a timeout fails the step naming `what`.
function Step:WaitUntil(cond, seconds, what)
    local clock, wall = self.clock, os.time()
    while not cond() do
        if self:Past(clock, wall, seconds) then error("timed out after " .. seconds .. " s waiting for " .. what, 2) end
        coroutine.yield()
    end
end

-- A callback that native code calls later: an error in it fails this step, with its position.
function Step:Guard(fn)
    return function(...)
        local ok, err = xpcall(fn, debug.traceback, ...)
        if not ok and not self.failure then self.failure = tostring(err) end
    end
end

local nextLoad = 5000
-- Loads an asset through the asset-bundle manager and waits for it.
function Step:Load(path, assetType)
    nextLoad = nextLoad + 1
    local got, arrived = nil, false
    LoadHandlers[nextLoad] = function(asset) got, arrived = asset, true end
    Client.AssetBundles.AssetBundleManager.Instance:LoadAssetAsync(path, assetType or Client.AssetType.ObjectTemplate, nextLoad)
    self:WaitUntil(function() return arrived end, 5, "the asset " .. path)
    if got == nil then error("the asset " .. path .. " did not load", 2) end
    return got
end

-- An object template, instantiated under `parent` (nil: a root object).
function Step:Spawn(path, parent)
    return self:Load(path, Client.AssetType.ObjectTemplate):Instantiate(parent)
end

local function FirstLine(text)
    return (tostring(text):match("^[^\n]*"))
end

local running = nil
local passed = 0

-- The tour's window stays open on the map at the end, for the picture the run takes.
local function Summary(t)
    local ok, err = pcall(function()
        local window = t:Spawn("UI/Prefabs/View/UITourWindow.prefab", nil)
        Tour.world.summary = window
        local opened = false
        window:GetComponent("TweenPlaying"):TweenPlay(0, false, function() opened = true end)
        t:WaitUntil(function() return opened end, 2, "the window's opening tween")
        local picker = window:Find("Panel/Picker"):GetComponent("UIDatePickerScrollView")
        picker:Init(5)
        local pages = window:Find("Panel/Pages"):GetComponent("PageView")
        pages:InitPageView(function() end)
        pages:pageTo(0)
    end)
    if not ok then Log("the closing window did not open: " .. FirstLine(err)) end
end

local function Finish()
    local step = NewStep(#STEPS + 1, "summary")
    running = {index = #STEPS + 1, step = step, co = coroutine.create(function() Summary(step) end), summary = true}
end

local function StartStep(index)
    if index > #STEPS then return Finish() end
    local name, module = STEPS[index][1], STEPS[index][2]
    local step = NewStep(index, name)
    local co = coroutine.create(function()
        local run = require(module)
        return run(step, Tour.world)
    end)
    running = {index = index, step = step, co = co}
end

local function EndStep(ok, result)
    local r = running
    local prefix = "step " .. r.index .. " (" .. r.step.name .. ")"
    if ok and not r.step.failure then
        passed = passed + 1
        Log(prefix .. ": " .. tostring(result or "done"))
    else
        local why = r.step.failure or result
        if type(why) == "table" and why.notBuilt then
            Log(prefix .. " FAILED: not built: " .. why.notBuilt)
        else
            if type(why) ~= "string" then why = tostring(why) end
            Log(prefix .. " FAILED: " .. FirstLine(why))
        end
    end
    StartStep(r.index + 1)
end

local function Tick(deltaTime)
    local r = running
    if not r then return end
    r.step.clock = r.step.clock + deltaTime
    local ok, result = coroutine.resume(r.co)
    if r.summary then
        if not ok or coroutine.status(r.co) == "dead" or r.step:Past(0, r.step.began, STEP_TIME_LIMIT) then
            running = nil
            Log(passed .. " of " .. #STEPS .. " steps passed")
        end
        return
    end
    if not ok then
        -- The message carries the file and line of the error; the stack goes with it on its own line.
        if type(result) == "string" then
            Client.Logger.ReleaseLog("sample tour: step " .. r.index .. " stack: " .. debug.traceback(r.co, result))
        end
        return EndStep(false, result)
    end
    if r.step.failure then return EndStep(false, r.step.failure) end
    if coroutine.status(r.co) == "dead" then return EndStep(true, result) end
    if r.step:Past(0, r.step.began, STEP_TIME_LIMIT) then return EndStep(false, "timed out after " .. STEP_TIME_LIMIT .. " s") end
end

function Tour.Start()
    if running then return end
    passed = 0
    Log("begins, " .. #STEPS .. " steps")
    -- The game is up: the launch screen gives way to the map.
    Client.AssetbundleUpdater.Instance:CloseFristLoading()
    FrameHandlers[#FrameHandlers + 1] = Tick
    StartStep(1)
end

return Tour
