-- What stands between the party and the enemies in the first stage of a story quest: by world, then by quest.
-- Each entry is { model, x, z, facing }, in hundredths and degrees.
local FENCE, SPIKED_FENCE, WALL, CRATE, BLOCK, SPIKED_CRATE = 'om0801', 'om0802', 'om0803', 'om0804', 'om0805', 'om0806'
local WARP_HOLE, BLUE_HALL, RED_HALL, SHAKER = 'om0906', 'om0911', 'om0912', 'om1001'
local CATAPULT, SHOOTER, BEAM_SHOOTER = 'om0907', 'om0909', 'om0919'
local BOMB, MEAT_BARREL, BOULDER = 'om0600', 'om0601', 'om0905'
-- A damage wall makes the side of the arena nearest to it hurt, with its world's element.
local FIRE_WALL, WOOD_WALL, DARK_WALL = 'om0701', 'om0703', 'om0705'
local SIDE = 520
local ROW = -130

local function row(model, ...) return map({ ... }, function(x) return { model, x, ROW } end) end

-- Two linked gates: one before the party and one across the arena, beside the enemies.
local function gates(model, x) return { { model, x, ROW }, { model, -x * 3 // 2, 380 } } end

return {
    [1] = {
        [7] = row(BOULDER, -250, 250), [8] = row(MEAT_BARREL, -200, 200),
        [10] = { { WOOD_WALL, SIDE, 0 } },
    },
    [2] = {
        [2] = row(FENCE, -200, 0, 200), [7] = concat(row(WALL, -400, -200), row(CRATE, 300)),
        [4] = gates(BLUE_HALL, 300), [10] = row(SHAKER, 0),
        [8] = row(CATAPULT, 0), [5] = { { FIRE_WALL, -SIDE, 0 } },
    },
    [3] = {
        [2] = row(BLOCK, -100, 0, 100), [7] = row(CRATE, -300, 300),
        [4] = gates(WARP_HOLE, -300), [10] = row(SHAKER, -250, 250),
        [8] = { { SHOOTER, -560, ROW, 90 } }, [5] = concat(row(BOMB, 0), row(BOULDER, -300, 300)),
    },
    [4] = {
        [2] = row(SPIKED_FENCE, -300, 300), [7] = row(SPIKED_CRATE, 0),
        [4] = concat(gates(BLUE_HALL, 300), gates(RED_HALL, -300)),
        [8] = row(CATAPULT, -300, 300),
    },
    [5] = {
        [2] = concat(row(WALL, -100, 100), row(SPIKED_CRATE, -450, 450)),
        [4] = concat(gates(RED_HALL, 300), row(SHAKER, -200)),
        [8] = { { BEAM_SHOOTER, 560, ROW, 270 } }, [10] = { { DARK_WALL, SIDE, 0 }, { DARK_WALL, -SIDE, 0 } },
    },
}
