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
function LoadCallBack(id, asset, kind) end
function OnAndroidExitGame() end

return true
