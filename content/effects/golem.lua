-- The golem boss: the rings at its joints, its core and beam with the beam's warning zigzag, the pile, its mines and
-- hammers, and the sparks and blasts of its limbs.
local colors = require('art.colors')
local effects = require('art.effects')
local s = require('art.shapes')

local k, p, following = effects.kinds, effects.parts, effects.following
local t = k.tones

local CORE = { color = 0xFF6A3D, hot = 0xFFF0C8, piece = 'Sparkle' }
local RUNE = { color = 0x6AD8FF, hot = 0xF2FDFF, piece = 'Sparkle' }
local WARN = 0xFF3D4F

-- The beam's two zigzags, from their first point, as they lie before they are turned (the warning sits at (0, 0, 6)).
local PATHS = {
    ['00'] = { { -6, 6 }, { 6, 6 }, { 6, 2 }, { -6, 2 }, { -6, -2 }, { 6, -2 }, { 6, -6 }, { -6, -6 } },
    ['01'] = { { -6, 6 }, { -6, 4 }, { 6, 4 }, { 6, 0 }, { -6, 0 }, { -6, -4 }, { 6, -4 }, { 6, -6 } },
}

-- One bar of warning for each leg of the path, so that every leg shows however the floor is drawn.
local function zigzag(points)
    local legs = {}
    for index = 2, #points do
        local a, b = points[index - 1], points[index]
        local dx, dz = b[1] - a[1], b[2] - a[2]
        local length = math.sqrt(dx * dx + dz * dz)
        local yaw = math.deg(math.atan(dx, dz))
        local bar = { s.box(colors.white, { 0.5, 0.001, length + 0.5 }, nil, { rot = { 0, yaw, 0 }, flat = true, bare = true }) }
        legs[#legs + 1] = p.lasting(bar, WARN, 1, { Align = 'Local', queue = 'Ground', alpha = 0.55, at = { (a[1] + b[1]) / 2, 0.02, (a[2] + b[2]) / 2 - 6 } })
    end
    return legs
end

local defined = {
    -- Rings at the joints of the limbs on the body, and under the hip while it floats without legs.
    em022magiccircle_00 = following { k.magic_circle(RUNE, 0.35) },
    em022magiccircle_01 = following { k.magic_circle(RUNE, 0.3) },
    em022magiccircle_02 = following { k.magic_circle(RUNE, 1.1), k.glitter(RUNE.color, 0.6) },
    -- The core's glow, the beam itself (ten units along +Z at scale 1) and where it strikes.
    em022beam_00 = following { k.orb(CORE, 0.8), k.aura(CORE, 0.6, 10) },
    em022beam_01 = {
        p.lasting({ s.box(colors.white, { 0.6, 0.6, 10 }, { 0, 0, 5 }, { bare = true }) }, CORE.color, 1, { Align = 'Local', alpha = 0.8, queue = 'Overlay' }),
        p.lasting({ s.box(colors.white, { 0.26, 0.26, 10 }, { 0, 0, 5 }, { bare = true }) }, CORE.hot, 1, { Align = 'Local', queue = 'Overlay', SortingOrder = 1 }),
    },
    em022beam_02 = { k.orb(CORE, 1), k.flames(t.fire, 0.8) },
    em022beamlanding_00 = { k.burst(CORE, 1.2, 8), k.dust(1, 6) },
    em022thunderbreak_00 = { k.lightning(t.thunder, 1.2) },
    em022breakcore_00 = { k.explosion(CORE, 3), k.debris('Shard', 0x9C99AC, 2, 14), k.ring(CORE, 3) },
    -- The pile charging in the right hand.
    em022terapile_01 = following { k.aura(t.thunder, 0.8, 16) },
    em022terapile_02 = following { k.glitter(t.thunder.color, 0.7), k.sparkle(t.thunder.hot, 0.6, 4) },
    -- Limbs: sparks where a dead limb hangs, and its blast as the golem blows it off.
    em022spark_00 = following { k.sparkle(t.thunder.color, 0.5, 4) },
    em022spark_01 = following { k.sparkle(t.thunder.color, 0.6, 4) },
    em022spark_02 = following { k.smoke(0.5, nil, 3) },
    em022spark_03 = following { k.smoke(0.6, nil, 3) },
    em022explode_00 = { k.explosion(t.fire, 1.6), k.debris('Shard', 0x9C99AC, 1.2, 10) },
    -- Mines: buried, armed, going off, and quietly failing when a neighbour's blast takes them.
    em022landmine_00 = following { k.marker(0xB98A5A, 0.45, 3) },
    em022landmine_01 = following { k.marker(WARN, 0.55, 4), k.glitter(WARN, 0.35) },
    em022landmineblast_00 = { k.explosion(t.fire, 1.7), k.ring(t.fire, 1.7) },
    em022landmineblast_01 = { k.smoke(0.7, nil, 5) },
    -- Hammers: the marked spot and the fall.
    em022thorshammertarget_00 = { k.warning(1.25, WARN) },
    em022thorshammer_00 = { k.pillar(t.thunder, 1.2, 0.4), k.quake(1.25), k.lightning(t.thunder, 1.3) },
    -- The punch's wave and the floor cracks that its fist leaves, and the angry pile's thunder balls.
    em022punchwave_00 = following { k.trail(t.earth, 1), k.dust_trail(1) },
    em022punchtrail_00 = { k.dust(0.8, 4), k.burst(t.earth, 0.6, 5) },
    em022thunderball_00 = following { k.orb(t.thunder, 0.6), k.trail(t.thunder, 0.5) },
}
for number, points in pairs(PATHS) do
    defined['em022beamline_' .. number] = zigzag(points)
end
effects.define(defined)
