-- Entry module of the sample game. The client requires "Common.Main" first and later calls
-- the GameMain functions; the sample game has nothing to start yet.
GameMain = GameMain or {}

function GameMain.Start() end
function GameMain.OnFindFef() end
function GameMain.OnLevelWasLoaded() end
function GameMain.OnApplicationQuit() end

return GameMain
