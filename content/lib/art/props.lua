-- Things that lie or stand on the arena, by name. Each gives its parts, standing on the origin with its front to -Z,
-- where the camera is. Parts on the joint "Mouth" are a lid, given relative to its hinge.
local colors = require('art.colors')
local s = require('art.shapes')

local props = {}

local function facing_camera(parts, y) return s.place(parts, { 0, y, 0 }, { -78, 0, 0 }) end

local function coin(color, size)
    return s.place(facing_camera({
        s.cylinder(color, { 0.7, 0.13 }, nil, { round = 0.04, gloss = true }),
        s.slab(colors.lighter(color, 0.55), s.star(5, 0.23, 0.11), 0.17, nil, { rot = { 90, 0, 0 }, bare = true, round = 0.02 }),
    }, 0.4), nil, nil, size)
end

function props.coin() return coin(colors.gold, 0.8) end

local function chest(wood, metal, gem)
    return {
        s.box(wood, { 0.96, 0.5, 0.7 }, { 0, 0.25, 0 }, { round = 0.05 }), s.box(metal, { 1.02, 0.1, 0.77 }, { 0, 0.47, 0 }, { round = 0.03, gloss = true }),
        s.both(s.box(metal, { 0.13, 0.5, 0.75 }, { 0.33, 0.25, 0 }, { round = 0.03, bare = true })),
        s.on('Mouth', {
            s.box(wood, { 0.96, 0.3, 0.7 }, { 0, 0.13, -0.36 }, { round = 0.14 }),
            s.both(s.box(metal, { 0.14, 0.36, 0.76 }, { 0.33, 0.14, -0.36 }, { round = 0.07, gloss = true })),
            s.box(metal, { 0.24, 0.28, 0.08 }, { 0, -0.02, -0.75 }, { round = 0.04 }), s.ball(gem, 0.13, { 0, -0.02, -0.79 }, { bare = true, gloss = true }),
        }),
    }
end

function props.chest_bronze() return chest(colors.wood, colors.iron, colors.ink) end
function props.chest_silver() return chest(0x4F7FD0, colors.steel, 0x5FDCFF) end
function props.chest_gold() return chest(0xD8405A, colors.gold, 0x5FE08A) end
function props.chest_rainbow() return chest(0xB86BF0, 0x9FF5EE, 0xFF6BB0) end

local function note(ribbon)
    return s.place({
        s.cylinder(colors.cream, { 0.34, 0.9 }, nil, { round = 0.04 }), s.cylinder(colors.dark_wood, { 0.12, 1.12 }, nil, { round = 0.04 }),
        s.cylinder(ribbon, { 0.38, 0.2 }, nil, { bare = true }), s.slab(ribbon, s.star(6, 0.19, 0.14), 0.06, { 0, 0, -0.2 }, { gloss = true }),
    }, { 0, 0.45, 0 }, { 0, 0, -55 })
end

function props.note_bronze() return note(colors.bronze) end
function props.note_silver() return note(0x8FB8E8) end
function props.note_gold() return note(colors.gold) end

-- The dishes of the gacha's mascots: a plain bowl, and a feast that promises something rare.
function props.dish_plain()
    return { s.cylinder(colors.cream, { 1.1, 0.12 }, { 0, 0.06, 0 }, { round = 0.05, gloss = true }), s.ball(0xC9A56B, { 0.6, 0.3, 0.6 }, { 0, 0.2, 0 }) }
end

function props.dish_feast()
    return {
        s.cylinder(colors.gold, { 1.2, 0.12 }, { 0, 0.06, 0 }, { round = 0.05, gloss = true }),
        s.ball(0xE8913F, { 0.7, 0.4, 0.7 }, { 0, 0.25, 0 }, { gloss = true }), s.ball(0xFF5A6E, 0.2, { 0, 0.52, 0 }, { gloss = true }),
        s.around(5, { s.ball(0x5FE08A, 0.14, { 0, 0.3, 0.36 }) }),
    }
end

function props.orb()
    return { s.ball(0x7FE0F0, 0.56, { 0, 0.42, 0 }, { gloss = true, to = colors.white }), s.torus(colors.gold, { 0.74, 0.06 }, { 0, 0.42, 0 }, { rot = { 0, 0, 22 } }) }
end

local function meat(size)
    local knuckle = s.both(s.ball(colors.bone, 0.2, { 0.07, 0.58, 0 }))
    return s.place({
        s.cylinder(0xC9622E, { 0.58, 0.7 }, nil, { round = 0.24, gloss = true, to = 0xE8913F }), s.cylinder(colors.bone, { 0.13, 1.1 }),
        knuckle, s.place(knuckle, nil, { 180, 0, 0 }),
    }, { 0, 0.42 * size, 0 }, { 0, 0, -62 }, size)
end

local function apple(color, size)
    return s.place({
        s.lathe(color, { 0, 0.05, 0.16, 0, 0.32, 0.14, 0.39, 0.38, 0.33, 0.58, 0.17, 0.66, 0, 0.58 }, nil, { gloss = true, to = colors.lighter(color, 0.25) }),
        s.tube(colors.dark_wood, { { 0, 0.58, 0, 0.03 }, { -0.04, 0.82, 0, 0.035 } }), s.ball(colors.leaf, { 0.34, 0.08, 0.18 }, { 0.17, 0.78, 0 }, { rot = { -30, 0, 24 } }),
    }, nil, nil, size)
end

for suffix, size in pairs { s = 0.8, m = 1.05, l = 1.35 } do
    props['meat_' .. suffix] = function() return meat(size) end
    props['apple_' .. suffix] = function() return apple(suffix == 'l' and colors.gold or 0x4F9FF5, size) end
end

function props.boots()
    local wing = s.slab(colors.white, { 0, 0, 0.28, 0.02, 0.26, 0.12, 0.44, 0.2, 0.36, 0.28, 0.5, 0.46, 0.12, 0.34 }, 0.06, { 0.14, 0.42, -0.2 }, { round = 0.02 })
    return {
        s.cylinder(0x3FC9A0, { 0.38, 0.55 }, { 0.1, 0.42, 0 }, { taper = 1.15 }), s.ball(0x3FC9A0, { 0.76, 0.36, 0.42 }, { -0.08, 0.18, 0 }, { gloss = true }),
        s.torus(colors.cream, { 0.54, 0.14 }, { 0.1, 0.7, 0 }), wing,
    }
end

local function barrel(wood, hoop)
    return {
        s.lathe(wood, { 0, 0, 0.46, 0, 0.58, 0.32, 0.6, 0.6, 0.58, 0.88, 0.46, 1.2, 0.38, 1.2, 0.38, 1.13, 0, 1.13 }, nil, { sides = 10 }),
        s.torus(hoop, { 1.22, 0.1 }, { 0, 0.28, 0 }, { gloss = true }), s.torus(hoop, { 1.22, 0.1 }, { 0, 0.92, 0 }, { gloss = true }),
    }
end

function props.barrel() return barrel(colors.wood, colors.iron) end

function props.barrel_powder()
    return { barrel(0xD8453A, colors.ink), s.slab(0xFFE25A, s.star(7, 0.26, 0.14), 0.08, { 0, 0.6, -0.59 }, { flat = true }) }
end

function props.barrel_bomb()
    return {
        barrel(0x565070, colors.gold), s.slab(0xFF7A3D, s.star(7, 0.26, 0.14), 0.08, { 0, 0.6, -0.59 }, { flat = true }),
        s.tube(colors.cream, { { 0, 1.1, 0, 0.05 }, { 0.04, 1.4, 0, 0.045 }, { 0.24, 1.52, 0, 0.04 } }), s.slab(0xFFB52E, s.star(5, 0.16, 0.07), 0.06, { 0.3, 1.54, 0 }, { flat = true }),
    }
end

-- The spider's bomb, wound in its silk, with a lit fuse.
function props.spider_bomb()
    return {
        s.ball(0x4C4A66, 1.5, { 0, 0.75, 0 }, { gloss = true }),
        s.torus(colors.cream, { 1.52, 0.09, 1.52 }, { 0, 0.75, 0 }, { rot = { 90, 0, 0 }, bare = true }),
        s.torus(colors.cream, { 1.52, 0.09, 1.52 }, { 0, 0.75, 0 }, { rot = { 90, 60, 0 }, bare = true }),
        s.torus(colors.cream, { 1.52, 0.09, 1.52 }, { 0, 0.75, 0 }, { rot = { 90, -60, 0 }, bare = true }),
        s.tube(colors.cream, { { 0, 1.45, 0, 0.06 }, { 0.06, 1.7, 0, 0.05 }, { 0.22, 1.8, 0, 0.045 } }),
        s.slab(0xFFB52E, s.star(5, 0.18, 0.08), 0.06, { 0.28, 1.84, 0 }, { flat = true }),
    }
end

-- The thief's hand bomb: a small iron ball with a lit fuse.
function props.hand_bomb()
    return {
        s.ball(0x3A3850, 0.8, { 0, 0.4, 0 }, { gloss = true }),
        s.tube(colors.cream, { { 0, 0.78, 0, 0.04 }, { 0.05, 0.95, 0, 0.035 }, { 0.15, 1.02, 0, 0.03 } }),
        s.slab(0xFFB52E, s.star(5, 0.12, 0.05), 0.05, { 0.19, 1.05, 0 }, { flat = true }),
    }
end

-- The thief's balloon bomb: a glossy balloon on a short string, a skull painted on its front, tied at the origin so
-- that it swells upwards.
function props.balloon_bomb()
    return {
        s.ball(0xE8483A, { 0.8, 0.9, 0.8 }, { 0, 0.75, 0 }, { gloss = true, to = 0xFF8A5C }),
        s.ball(0xE8483A, 0.14, { 0, 0.3, 0 }),
        s.tube(colors.cream, { { 0, 0, 0, 0.025 }, { 0.04, 0.15, 0, 0.025 }, { 0, 0.28, 0, 0.025 } }),
        s.slab(colors.cream, s.star(5, 0.16, 0.07), 0.04, { 0, 0.8, -0.4 }, { flat = true, rot = { 90, 0, 0 } }),
    }
end

-- Two units wide and, as the camera sees the arena, two deep.
local function crate(wood, frame)
    return {
        s.box(wood, { 1.8, 0.9, 2.9 }, { 0, 0.45, 0 }, { round = 0.05 }),
        s.both { s.box(frame, { 0.22, 1, 3 }, { 0.85, 0.5, 0 }, { round = 0.05 }) },
        s.around(2, s.box(frame, { 1.8, 0.2, 0.3 }, { 0, 0.89, 1.36 }, { round = 0.05 })), s.box(frame, { 0.22, 0.1, 3 }, { 0, 0.92, 0 }, { rot = { 0, 30, 0 } }),
    }
end

function props.crate() return crate(0xD9A060, colors.wood) end

function props.spiked_crate()
    local spikes = s.times(3, function(i) return s.cone(colors.steel, { 0.4, 0.5 }, { 0.45, 1.2, (i - 2) * 0.95 }, { gloss = true }) end)
    return { crate(0x8F3A48, 0x565070), s.both(spikes), s.both(s.place(s.cone(colors.steel, { 0.36, 0.4 }), { 0.45, 0.45, -1.62 }, { -90, 0, 0 })) }
end

-- Two units long, along X.
function props.wall()
    return {
        s.box(0xB5AFC2, { 2, 0.8, 0.6 }, { 0, 0.4, 0 }, { round = 0.08 }),
        s.times(3, function(i) return s.box(0xD2CDDB, { 0.5, 0.3, 0.68 }, { (i - 2) * 0.72, 0.92, 0 }, { round = 0.06 }) end),
    }
end

local function fence(wood, rail)
    return {
        s.times(4, function(i) return s.box(wood, { 0.34, 1.1, 0.3 }, { (i - 2.5) * 0.5, 0.55, 0 }, { round = 0.08 }) end),
        s.box(rail, { 2, 0.22, 0.44 }, { 0, 0.6, 0 }, { round = 0.04 }),
    }
end

function props.fence() return fence(0xD9A060, colors.wood) end

function props.spiked_fence()
    return { fence(0x8F3A48, 0x565070), s.times(4, function(i) return s.cone(colors.steel, { 0.34, 0.5 }, { (i - 2.5) * 0.5, 1.32, 0 }, { gloss = true }) end) }
end

function props.block() return s.box(0xB5AFC2, { 1, 0.8, 1.6 }, { 0, 0.4, 0 }, { round = 0.1, to = 0xD2CDDB }) end

local function gate(color)
    return {
        s.torus(0xB5AFC2, { 1.9, 0.22, 3 }, { 0, 0.08, 0 }),
        s.disc(colors.white, { 1.6, 2.6 }, { 0, 0.06, 0 }, { to = color, flat = true }),
        s.around(2, s.both(s.lathe(color, { 0, 0.1, 0.16, 0.3, 0, 0.75 }, { 0.68, 0, 1 }, { sides = 4, to = colors.white }))),
    }
end

function props.warp_blue() return gate(0x3D9BF2) end
function props.warp_red() return gate(0xF2558A) end

function props.warp_hole()
    return { s.torus(0x9259D9, { 1.8, 0.16, 3.1 }, { 0, 0.04, 0 }, { flat = true }), s.disc(colors.ink, { 1.6, 2.8 }, { 0, 0.04, 0 }, { to = 0x4D3290, flat = true }) }
end

-- These two point along +Z, as units do.
function props.turret()
    return {
        s.cylinder(0xB5AFC2, { 1.4, 0.4 }, { 0, 0.2, 0 }, { sides = 8, taper = 0.85 }), s.ball(0x565070, 1, { 0, 0.75, 0 }, { gloss = true }),
        s.cylinder(0x565070, { 0.46, 0.8 }, { 0, 0.8, 0.65 }, { rot = { 90, 0, 0 } }), s.torus(colors.gold, { 0.6, 0.14 }, { 0, 0.8, 1.05 }, { rot = { 90, 0, 0 } }),
        s.ball(0xFF5A6E, 0.3, { 0, 1.24, 0.1 }, { flat = true }),
    }
end

function props.catapult()
    return {
        s.cylinder(0x565070, { 1.8, 0.2 }, { 0, 0.1, 0 }, { round = 0.06 }), s.cylinder(0x3FC9A0, { 1.45, 0.3 }, { 0, 0.15, 0 }, { round = 0.06, gloss = true }),
        s.slab(colors.cream, s.symmetric { 0.18, -0.5, 0.18, 0, 0.46, 0, 0, 0.58 }, 0.08, { 0, 0.32, 0 }, { rot = { 90, 0, 0 } }),
    }
end

function props.shaker()
    local function needles(count, pitch) return s.around(count, s.place(s.cone(colors.steel, { 0.28, 0.5 }, { 0, 0.8, 0 }, { gloss = true }), nil, { pitch, 0, 0 })) end
    return s.place({ s.ball(0x9259D9, 1.25, nil, { gloss = true }), needles(1, 0), needles(5, 48), needles(8, 92) }, { 0, 0.68, 0 })
end

function props.ice_ball() return s.ball(0x9FE0FF, 1.5, { 0, 0.75, 0 }, { sides = 7, to = colors.white, gloss = true }) end

function props.ice_post()
    local function crystal(size) return s.lathe(0x7FD0F5, { 0.3, 0, 0.42, 1.3, 0, 1.9 }, nil, { sides = 5, to = colors.white, size = size }) end
    return { crystal(1.15), s.around(3, s.place(crystal(0.55), { 0, 0, 0.3 }, { 26, 0, 0 }), 40) }
end

function props.rock() return s.ball(0xA08C7D, { 1.2, 1.05, 1.1 }, { 0, 0.5, 0 }, { sides = 6, rot = { 14, 20, 10 } }) end

-- Flies along +Z, with its head at the origin.
function props.arrow()
    return s.place({
        s.cylinder(colors.wood, { 0.07, 0.95 }, { 0, -0.55, 0 }), s.cone(colors.steel, { 0.22, 0.3 }, { 0, -0.05, 0 }, { sides = 4 }),
        s.around(2, s.slab(colors.white, s.symmetric { 0, -1.02, 0.15, -1.14, 0.15, -0.92, 0, -0.76 }, 0.03), 0, 90),
    }, nil, { 90, 0, 0 })
end

-- The knight's javelin: a long steel-headed shaft, pointing along its flight.
function props.javelin()
    return s.place({
        s.cylinder(colors.wood, { 0.06, 1.6 }, { 0, -0.9, 0 }), s.cone(colors.steel, { 0.16, 0.4 }, { 0, -0.05, 0 }, { sides = 4 }),
        s.cylinder(colors.gold, { 0.09, 0.08 }, { 0, -0.12, 0 }),
    }, nil, { 90, 0, 0 })
end

-- The poison boss's mushroom: a pale stem under a spotted violet cap.
function props.poison_mushroom()
    return {
        s.cylinder(0xF1E6CF, { 0.34, 0.7 }, { 0, 0.35, 0 }, { round = 0.1 }),
        s.ball(0x8E4FC2, { 1.2, 0.62, 1.2 }, { 0, 0.82, 0 }, { gloss = true }),
        s.ball(0xB890E0, { 1.02, 0.3, 1.02 }, { 0, 0.62, 0 }, { bare = true }),
        s.around(5, s.ball(0xD8F26A, { 0.2, 0.1, 0.2 }, { 0.38, 1.02, 0 }, { bare = true })),
        s.ball(0xD8F26A, { 0.22, 0.1, 0.22 }, { 0, 1.12, 0 }, { bare = true }),
    }
end

-- The fire boss's bomber rock: a dark rock split by glowing seams.
function props.bomber_rock()
    return {
        s.ball(0x5E4A44, { 1.3, 1.1, 1.2 }, { 0, 0.55, 0 }, { sides = 6, rot = { 14, 20, 10 } }),
        s.around(3, s.box(0xFF8A2E, { 0.08, 0.9, 0.06 }, { 0.6, 0.55, 0 }, { rot = { 0, 0, 18 }, bare = true })),
        s.ball(0xFFC04A, { 0.34, 0.2, 0.34 }, { 0, 1.12, 0 }, { sides = 5, bare = true }),
    }
end

-- The monk's tools of light and table: a great hammer head down, and a fork and a knife that point along +Z.
-- The hammer's head is a drum lying across the shaft, bound in white at both faces, with a star at its heart.
function props.hammer()
    local across = { 0, 0, 90 }
    return {
        s.cylinder(colors.wood, { 0.09, 1.4 }, { 0, 1.2, 0 }, { round = 0.04 }),
        s.ball(colors.gold, 0.16, { 0, 1.92, 0 }, { gloss = true }),
        s.cylinder(colors.gold, { 0.16, 0.14 }, { 0, 0.64, 0 }, { round = 0.03 }),
        s.cylinder(colors.gold, { 0.56, 0.86 }, { 0, 0.3, 0 }, { rot = across, round = 0.06, gloss = true, to = colors.white }),
        s.both(s.cylinder(colors.white, { 0.64, 0.1 }, { 0.4, 0.3, 0 }, { rot = across, round = 0.03, gloss = true })),
        s.both(s.cylinder(colors.gold, { 0.46, 0.06 }, { 0.48, 0.3, 0 }, { rot = across, round = 0.02 })),
        s.slab(colors.white, s.star(5, 0.16, 0.07), 0.03, { 0, 0.3, 0.29 }),
    }
end

function props.fork()
    return s.place({
        s.cylinder(colors.steel, { 0.05, 0.7 }, { 0, -0.35, 0 }, { round = 0.02, gloss = true }),
        s.box(colors.steel, { 0.26, 0.08, 0.05 }, { 0, 0.04, 0 }, { round = 0.02 }),
        s.cylinder(colors.steel, { 0.025, 0.3 }, { -0.1, 0.22, 0 }), s.cylinder(colors.steel, { 0.025, 0.3 }, { 0, 0.22, 0 }),
        s.cylinder(colors.steel, { 0.025, 0.3 }, { 0.1, 0.22, 0 }),
    }, nil, { 90, 0, 0 })
end

function props.knife()
    return s.place({
        s.cylinder(colors.wood, { 0.06, 0.36 }, { 0, -0.3, 0 }, { round = 0.03 }),
        s.box(colors.steel, { 0.14, 0.5, 0.03 }, { 0, 0.12, 0 }, { round = 0.05, gloss = true, to = colors.white }),
    }, nil, { 90, 0, 0 })
end

-- Miracle Shoot's eye: a round companion that looks along +Z.
function props.beholdan()
    return {
        s.ball(0x7A4DC8, 0.8, { 0, 0.45, 0 }, { gloss = true, to = 0xB48AF0 }),
        s.ball(colors.white, 0.4, { 0, 0.5, 0.24 }, { gloss = true }),
        s.ball(0x2A1A3F, 0.16, { 0, 0.5, 0.42 }),
    }
end

-- Cat Fever's bumper: a round spring pad with a cat's ears and face, looking along +Z.
function props.cat_bumper()
    return {
        s.cylinder(0xFF9EC4, { 1.6, 0.5 }, { 0, 0.25, 0 }, { round = 0.18, gloss = true, to = 0xFFD2E4 }),
        s.cylinder(colors.white, { 1.2, 0.08 }, { 0, 0.52, 0 }, { bare = true }),
        s.both(s.cone(0xFF9EC4, { 0.42, 0.5 }, { 0.42, 0.75, 0 })),
        s.both(s.ball(0x3A2A4A, 0.14, { 0.22, 0.36, 0.76 })),
        s.ball(0xFF6A9A, 0.1, { 0, 0.28, 0.8 }),
    }
end

-- The rescue anchor: a shank with a ring on top and two flukes, pointing along +Z.
function props.anchor()
    return s.place({
        s.cylinder(colors.iron, { 0.07, 0.8 }, { 0, 0, 0 }, { round = 0.03, gloss = true }),
        s.torus(colors.gold, { 0.16, 0.04 }, { 0, 0.45, 0 }, { rot = { 90, 0, 0 } }),
        s.cylinder(colors.iron, { 0.05, 0.6 }, { 0, -0.3, 0 }, { rot = { 0, 0, 90 }, round = 0.02 }),
        s.cone(colors.steel, { 0.1, 0.18 }, { 0.32, -0.3, 0 }, { rot = { 0, 0, -90 } }), s.cone(colors.steel, { 0.1, 0.18 }, { -0.32, -0.3, 0 }, { rot = { 0, 0, 90 } }),
    }, nil, { -90, 0, 0 })
end

-- Sun Flower's sunflower: a tall green stem with two leaves under a brown face ringed with gold petals, turned up
-- towards the sky ahead.
function props.sunflower()
    local face = {
        s.cylinder(0x7A4A1E, { 0.5, 0.16 }, { 0, 0, 0 }, { round = 0.06 }),
        s.around(10, s.ball(0xFFD23F, { 0.32, 0.06, 0.16 }, { 0.7, 0, 0 }, { bare = true })),
    }
    return {
        s.cylinder(0x5FA83A, { 0.12, 2 }, { 0, 1, 0 }),
        s.ball(0x6CC24A, { 0.5, 0.08, 0.24 }, { 0.32, 0.9, 0 }, { rot = { 0, 0, 25 } }),
        s.ball(0x6CC24A, { 0.5, 0.08, 0.24 }, { -0.32, 1.3, 0 }, { rot = { 0, 0, -25 } }),
        s.place(face, { 0, 2.15, 0.1 }, { 70, 0, 0 }),
    }
end

return props
