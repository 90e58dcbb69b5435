-- What stands between the party and the enemies in the first stage of a story quest: by world, then by quest.
-- Each entry is { model, x, z, facing }, in hundredths and degrees.
local FENCE, SPIKED_FENCE, WALL, CRATE, BLOCK, SPIKED_CRATE = 'om0801', 'om0802', 'om0803', 'om0804', 'om0805', 'om0806'
local ROW = -130

local function row(model, ...) return map({ ... }, function(x) return { model, x, ROW } end) end

return {
    [2] = { [2] = row(FENCE, -200, 0, 200), [7] = concat(row(WALL, -400, -200), row(CRATE, 300)) },
    [3] = { [2] = row(BLOCK, -100, 0, 100), [7] = row(CRATE, -300, 300) },
    [4] = { [2] = row(SPIKED_FENCE, -300, 300), [7] = row(SPIKED_CRATE, 0) },
    [5] = { [2] = concat(row(WALL, -100, 100), row(SPIKED_CRATE, -450, 450)) },
}
