-- Common entry of the sample game: the per-frame ticks and the answers the client asks the
-- scripts for before the game starts (texts of the launch screen, fonts, asset deliveries).
local texts = {
    Dic_UI_UILaunch_01 = "Updating {0}% of {1}",
    Dic_UI_UILoading_01 = "Loading...",
    Dic_Login_Name_01 = "Notice",
    Dic_UI_UIGameSystemTip_01 = "The content server cannot be reached. Check the network and try again.",
    Dic_UI_UIGameSystemTip_02 = "The update needs {0} of mobile data.",
    Dic_UI_UIGameSystemTip_04 = "Retry",
    Dic_UI_UIGameSystemTip_06 = "Check again",
    Dic_UI_UIGameSystemTip_07 = "Quit",
    Dic_UI_UIGameSystemTip_08 = "Update",
    Dic_UI_UIGameSystemTip_11 = "The update needs {0} of free space.",
    Dic_UI_UIGameSystemTip_12 = "A downloaded file is damaged.",
}

Frames = 0
-- Per-frame work of the game's modules, each a function(deltaTime, unscaledDeltaTime).
FrameHandlers = FrameHandlers or {}

function Update(deltaTime, unscaledDeltaTime)
    Frames = Frames + 1
    for _, handler in ipairs(FrameHandlers) do handler(deltaTime, unscaledDeltaTime) end
end
function LateUpdate() end
function FixedUpdate(fixedDeltaTime) end

function GetLanguageTranslate(key) return texts[key] or key end
function GetCurrentLanguageFontPathList() return {} end
-- Loads hand their asset to the handler registered under their number (once).
LoadHandlers = {}
function LoadCallBack(id, asset, kind)
    local handler = LoadHandlers[id]
    LoadHandlers[id] = nil
    if handler then handler(asset) end
end
function OnAndroidExitGame() end

return true
