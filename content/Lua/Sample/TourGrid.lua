-- The diamond grid as the map services count it: a world point (x, y) lies on tile
-- (8y + 4x, 8y - 4x), tiles of 0.25 x 0.125 world units.
local TourGrid = {}

-- The whole tile under a world point, each coordinate cut toward zero as the depth services cut it.
function TourGrid.Tile(p)
    local function Whole(v) return v < 0 and math.ceil(v) or math.floor(v) end
    return {x = Whole(8 * p.y + 4 * p.x), y = Whole(8 * p.y - 4 * p.x)}
end

-- The world point of the tile corner at or below a world point.
function TourGrid.Corner(p)
    local tx, ty = math.floor(8 * p.y + 4 * p.x), math.floor(8 * p.y - 4 * p.x)
    return {x = (tx - ty) / 8, y = (tx + ty) / 16}
end

return TourGrid
