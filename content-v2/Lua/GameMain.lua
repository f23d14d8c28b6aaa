-- The sample game's entry, version 2 (1.0.1): the hot update brings it in place of version 1,
-- together with a bundle that version 1 did not have (the news) and a code patch that changes
-- how sizes are written.
GameMain = GameMain or {}

local NEWS_CALLBACK = 101

local commonLoadCallBack = LoadCallBack
function LoadCallBack(id, asset, kind)
    if id ~= NEWS_CALLBACK then return commonLoadCallBack(id, asset, kind) end
    local text = asset and asset.text or "(no news)"
    Client.Logger.ReleaseLog("GameMain: news of version 1.0.1: " .. text:gsub("%s+$", ""))
end

function GameMain.Start()
    GameMain.started = true
    local size = Client.AssetbundleUpdater.KBSizeToString(1536)
    Client.Logger.ReleaseLog("GameMain.Start: the sample game is running, version 1.0.1 (1536 KB is " .. size .. ")")
    Client.AssetBundles.AssetBundleManager.Instance:LoadAssetAsync("News/notice.txt", Client.AssetType.Text, NEWS_CALLBACK)
    require("Sample.Showcase").Start()
end

function GameMain.OnFindFef() end
function GameMain.OnLevelWasLoaded() end
function GameMain.OnApplicationQuit() end

return GameMain
