-- The look of each enemy family, by its number. The shape tells the family, the colour its element, and size and
-- finery its type. `height` and `radius` are before `scale`; `crown` is where finery sits above the joint "Head".
-- `reach`, also before `scale`, is how far the drawn body stretches from the feet at most (tail, wings, arms, weapons and
-- finery, its held signs and runs), whichever way it faces: the arena is drawn deepened, so that a body turned across
-- the screen reaches farther on the ground than one turned up it. A boss's is measured standing and lying down, an
-- ordinary family's on its feet. An ordinary family whose body stretches further off its feet, staggering, blown
-- through the air, striking the wall and lying down, gives that as `down_reach`. Each enemy keeps that much from the
-- arena's wall, so that none of it is drawn across the wall and it meets the wall where its body does. A boss whose
-- death fall stretches further than that gives the fall's reach as `fall_reach`: its dead body keeps that much from the
-- wall, easing off it as it falls.
local beasts = require('art.monsters.beasts')
local folk = require('art.monsters.folk')
local golem = require('art.monsters.golem')
local oddities = require('art.monsters.oddities')
local warband = require('art.monsters.warband')

local SHAPES = {
    humanoid = { height = 2, radius = 0.6, crown = 0.92, face = 0.42 },
    giant = { height = 2.3, radius = 0.95, crown = 0.68, face = 0.26 },
    beast = { height = 1.5, radius = 0.7, crown = 0.62, face = 0.2 },
    crawler = { height = 1.2, radius = 0.8, crown = 0.38, face = 0.1 },
    blob = { height = 1.3, radius = 0.65, crown = 0.62, face = 0.15 },
    winged = { height = 1.8, radius = 0.65, crown = 0.48, face = 0.05 },
    drake = { height = 2.5, radius = 0.85, crown = 0.74, face = 0.3 },
}

-- What a family may change of its rig's shape, and the parts of a many-part enemy.
local CHANGES = require('fields').optional {
    height = { 'number', above = 0 }, radius = { 'number', above = 0 }, crown = 'number', face = 'number',
    reach = { 'number', above = 0 }, down_reach = { 'number', above = 0 }, fall_reach = { 'number', above = 0 },
    pieces = 'table', piece_height = { 'number', above = 0 }, piece_radius = { 'number', above = 0 },
    rig = 'text', -- a rig of its own that takes this shape
}

-- A family's look, told at its own line below when its rig or scale could not draw it.
local function family(rig, parts, scale, changes)
    if not SHAPES[rig] then
        local rigs = {}
        for name in pairs(SHAPES) do rigs[#rigs + 1] = "'" .. name .. "'" end
        error(("a family's rig is %s, which must be one of %s"):format(tostring(rig), table.concat(rigs, ', ')), 2)
    end
    if math.type(scale) == nil or scale <= 0 then
        error(("a family's scale is %s, which must be a number above 0"):format(tostring(scale)), 2)
    end
    if type(parts) ~= 'function' then error(("a family's parts are %s, which must be a function of the element's tone"):format(tostring(parts)), 2) end
    need(("the look of a family of the rig %s"):format(rig), changes or {}, CHANGES, 'art.bestiary')
    return merge(SHAPES[rig], { rig = rig, parts = parts, scale = scale }, changes)
end

return {
    [1] = family('humanoid', folk.goblin, 0.9, { reach = 1.15, down_reach = 2 }),
    [2] = family('giant', folk.golem, 1.35, { reach = 1.7, down_reach = 2.55 }),
    [3] = family('drake', oddities.wyvern, 1.8, { reach = 2.4 }),
    [4] = family('drake', oddities.ice_dragon, 2.1, { reach = 2.05, fall_reach = 2.23 }),
    [5] = family('humanoid', folk.shield_bearer, 1.05, { reach = 1, down_reach = 2.05 }),
    [6] = family('beast', beasts.hound, 0.9, { reach = 1.3, down_reach = 1.45 }),
    [7] = family('humanoid', folk.shield_knight, 1.3, { reach = 2.05 }),
    [8] = family('crawler', beasts.crab, 2.1, { reach = 1.45, fall_reach = 1.46, rig = 'stalk_eyed' }),
    [9] = family('humanoid', folk.lizardman, 1.05, { reach = 1.2, down_reach = 2.2 }),
    [10] = family('humanoid', folk.skeleton, 0.95, { reach = 1.1, down_reach = 2.2 }),
    [11] = family('blob', oddities.cactus, 1.05, { reach = 0.75, down_reach = 1.7, height = 1.6, crown = 1.1 }),
    [12] = family('humanoid', folk.warlock, 0.95, { reach = 1.25, down_reach = 2.75, crown = 1.5 }),
    [13] = family('beast', beasts.wolf, 1.15, { reach = 1.3, down_reach = 1.7 }),
    [14] = family('blob', oddities.mushroom, 1, { reach = 1, down_reach = 1.9, height = 1.65, crown = 1.18 }),
    [15] = family('giant', warband.demon, 1.05, { reach = 1.65, down_reach = 2.65 }),
    [16] = family('drake', oddities.drake, 2.2, { reach = 1.95, fall_reach = 2.11 }),
    [18] = family('giant', folk.gravity_titan, 1.45, { reach = 2.3, fall_reach = 2.48 }),
    [19] = family('crawler', beasts.spider, 2.3, { reach = 1.36 }), -- as far as its bite and its bomb's throw reach
    [20] = family('beast', beasts.hellhound, 1.15, { reach = 1.35, down_reach = 1.75 }),
    [21] = family('humanoid', folk.skeleton, 2, { reach = 1.5, fall_reach = 1.76, crown = 0.95, rig = 'towering' }),
    [22] = family('giant', golem.body, 1.55, { reach = 2.5, fall_reach = 2.71, pieces = golem.pieces, piece_height = 1, piece_radius = 0.6 }),
    [23] = family('drake', oddities.drake, 1.9, { reach = 2.05, fall_reach = 2.11 }),
    [24] = family('drake', oddities.holy_dragon, 2.2, { reach = 2.0, fall_reach = 2.11 }),
    [25] = family('blob', oddities.slime, 1, { reach = 0.8, down_reach = 1.35 }),
    [26] = family('winged', oddities.bat, 1, { reach = 1.55, down_reach = 1.6 }),
    [27] = family('beast', beasts.raccoon, 0.95, { reach = 1.35, down_reach = 1.9 }),
    [28] = family('blob', oddities.slime, 2.4, { reach = 1.0, fall_reach = 1.13, height = 1.4, crown = 0.7 }),
    [33] = family('crawler', beasts.crab, 1.05, { reach = 1.35, down_reach = 1.45, rig = 'stalk_eyed' }),
    [34] = family('crawler', beasts.spider, 0.62, { reach = 1.1, down_reach = 1.5 }),
    [35] = family('beast', beasts.boar, 1.1, { reach = 1.25, down_reach = 1.5 }),
    [36] = family('beast', beasts.basilisk, 2.3, { reach = 2.15, fall_reach = 2.35 }),
    [37] = family('winged', oddities.hawk, 1.05, { reach = 1.45, down_reach = 1.55 }),
    [38] = family('giant', folk.ogre, 1.15, { reach = 2.6, down_reach = 3.3 }),
    [41] = family('humanoid', folk.goblin_archer, 0.9, { reach = 1.05, down_reach = 2.5, crown = 1.2 }),
    [42] = family('crawler', beasts.spider, 1.1, { reach = 1, down_reach = 1.5 }),
    [46] = family('crawler', beasts.helmet_crab, 2.0, { reach = 1.35, fall_reach = 1.36, rig = 'stalk_eyed' }),
    [47] = family('humanoid', folk.sealer, 0.95, { reach = 1.25, down_reach = 2.55, crown = 1.25 }),
    [48] = family('beast', beasts.armadillo, 1.1, { reach = 1.15, down_reach = 1.35 }),
    [49] = family('humanoid', warband.summoner, 1, { reach = 1.25, down_reach = 2.4, crown = 1.1 }),
    [50] = family('humanoid', folk.dark_knight, 1.1, { reach = 1.2, down_reach = 2.2 }),
    [52] = family('humanoid', folk.poisoner, 1, { reach = 1.25, down_reach = 2.6, crown = 1.3 }),
    [53] = family('humanoid', warband.armoured, 1.15, { reach = 1.35, down_reach = 2.15 }),
    [54] = family('humanoid', warband.berserker, 1.1, { reach = 1.4, down_reach = 2.45, crown = 1.25 }),
    [55] = family('humanoid', warband.monk, 1.05, { reach = 0.95, down_reach = 1.7 }),
}
