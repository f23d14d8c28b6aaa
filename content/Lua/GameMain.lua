-- The sample game's entry. The client requires it when the content is current and calls
-- GameMain.Start(); the sample game says that it runs, then puts up its showcase (an animated
-- mill and a short story).
GameMain = GameMain or {}

function GameMain.Start()
    GameMain.started = true
    Client.Logger.ReleaseLog("GameMain.Start: the sample game is running")
    require("Sample.Showcase").Start()
end

function GameMain.OnFindFef() end
function GameMain.OnLevelWasLoaded() end
function GameMain.OnApplicationQuit() end

return GameMain
