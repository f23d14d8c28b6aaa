-- Common entry of the sample game: the per-frame ticks and the answers the client asks the
-- scripts for before the game starts (texts of the launch screen, fonts, asset deliveries).
local texts = {
    Dic_UI_UILaunch_01 = "Updating {0}% of {1}",
    Dic_UI_UILoading_01 = "Loading...",
}

Frames = 0

function Update(deltaTime, unscaledDeltaTime) Frames = Frames + 1 end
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
