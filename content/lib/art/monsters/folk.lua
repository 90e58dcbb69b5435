-- Monsters that walk upright. Each maker takes its element's colours and gives the parts of its body.
local body = require('art.people.body')
local colors = require('art.colors')
local features = require('art.monsters.features')
local hats = require('art.people.headwear').hats
local s = require('art.shapes')
local weapons = require('art.people.weapons')

local folk = {}

local HEAD = body.HEAD
local PLAIN_ARMS = weapons.styles[1]

local function skull(color) return s.ball(color, { 2 * HEAD[1], 2 * HEAD[2], 2 * HEAD[3] }) end
local function eyes(eye, yaw, pitch) return features.eyes(HEAD, yaw or 25, pitch or -2, eye, -0.04) end

local function goblin_head(tone)
    return {
        body.on_head {
            skull(tone.main), s.ball(colors.darker(tone.main, 0.12), { 0.2, 0.17, 0.26 }, { 0, -0.11, 0.47 }),
            s.both(s.place(features.ear(tone.main, colors.blush, 0.36, 0.6), { 0.7, 0.1, -0.04 }, { 0, 8, -72 })),
        },
        eyes(features.glare(0.23, tone.dark, 0xFFF6B0), 27, 2),
        s.on('Mouth', s.spot(colors.ink, 0.36, 0.06, { 0, -0.05, -0.03 }, { rot = { 32, 0, 0 } })),
        s.on('Head', s.both(features.fang(0.12, { 0.14, 0.19, 0.39 }, true))),
    }
end

local function rags(skin)
    return body.clothes { top = colors.leather, sleeve = skin, glove = skin, belt = colors.dark_wood, legs = skin, boots = colors.darker(skin, 0.2) }
end

function folk.goblin(tone)
    local tuft = s.cone(tone.dark, { 0.2, 0.32 }, { 0, 0.52, 0.08 })
    return {
        goblin_head(tone), rags(tone.main), s.on('R_Weapon', weapons.club()),
        body.on_head { tuft, s.place(tuft, nil, { -32, 0, 0 }), s.place(tuft, nil, { -64, 0, 0 }) },
    }
end

function folk.goblin_archer(tone)
    return {
        goblin_head(tone), rags(tone.main), body.on_head(hats.feathered(colors.dark_wood, tone.light)),
        body.quiver(tone.main), s.on('L_Weapon', weapons.bow(PLAIN_ARMS)),
    }
end

function folk.skeleton(tone)
    local bone = colors.bone
    local function stick(length) return s.tube(bone, { { 0, 0, 0, 0.055 }, { 0, -length, 0, 0.05 } }) end
    return {
        body.on_head {
            skull(bone), s.box(bone, { 0.5, 0.26, 0.44 }, { 0, -0.33, 0.16 }, { round = 0.1 }),
            s.times(3, function(i) return s.spot(colors.ink, 0.025, 0.13, { 0.11 * (i - 2), -0.35, 0.385 }) end),
            s.on_ball(HEAD, 0, -20, s.spot(colors.ink, 0.07, 0.09)),
            s.place(s.ball(tone.main, { 1.08, 1, 1.02 }, { 0, 0.03, 0 }, { arc = { 0, 68 } }), nil, { -16, 0, 8 }),
        },
        eyes { s.spot(colors.ink, 0.27, 0.29), s.spot(tone.glow, 0.1, 0.11, { -0.01, 0, 0.04 }) },
        s.on('Chest', s.times(3, function(i) return s.torus(bone, { 0.34 + 0.05 * i, 0.085, 0.3 + 0.03 * i }, { 0, 0.11 * i - 0.2, 0 }) end)),
        s.on('Hip', s.cylinder(tone.dark, { 0.52, 0.24, 0.44 }, nil, { taper = 0.7 })), body.scarf(tone.main),
        s.both {
            s.on('R_Shoulder', stick(0.19)), s.on('R_Arm', stick(0.17)), s.on('R_Hand', s.ball(bone, 0.19)),
            s.on('R_Leg', stick(0.33)), s.on('R_Ankle', s.ball(bone, { 0.2, 0.14, 0.32 }, { 0, -0.05, 0.05 })),
        },
        s.on('R_Weapon', weapons.swd(PLAIN_ARMS)),
    }
end

function folk.lizardman(tone)
    local crest = s.slab(tone.dark, { -0.1, 0, 0.5, -0.5, 0.82, -0.3, 0.6, -0.08, 0.76, 0.26, 0.42, 0.24, 0.34, 0.62, 0.08, 0.42, -0.24, 0.6 }, 0.07, { 0, 0.1, 0 }, { rot = { 0, 90, 0 } })
    return {
        body.on_head {
            s.ball(tone.main, { 0.88, 0.8, 0.88 }), crest,
            s.ball(tone.main, { 0.6, 0.36, 0.7 }, { 0, -0.08, 0.38 }), s.ball(tone.light, { 0.54, 0.24, 0.66 }, { 0, -0.22, 0.34 }),
            s.both { s.spot(colors.ink, 0.05, 0.05, { 0.08, 0.01, 0.67 }), features.fang(0.11, { 0.19, -0.22, 0.6 }) },
        },
        features.eyes({ 0.44, 0.4, 0.44 }, 36, 20, features.glare(0.22, tone.dark, 0xFFE25A), -0.04),
        body.clothes { top = tone.main, hem = colors.leather, cuff = colors.iron, glove = tone.main, legs = tone.main, boots = tone.dark },
        body.breastplate(colors.bronze, tone.glow),
        s.on('Tail', s.tube(tone.main, { { 0, 0, 0, 0.16 }, { 0, -0.22, -0.35, 0.13 }, { 0, -0.2, -0.7, 0.07 }, { 0, 0.05, -0.92, 0.01 } }, { to = tone.dark })),
        s.on('R_Weapon', s.place(weapons.knf(PLAIN_ARMS), nil, nil, 1.6)),
    }
end

local function great_helm(color, tone)
    return {
        body.on_head {
            s.cylinder(color, { 0.98, 0.88 }, nil, { round = 0.34, gloss = true }),
            s.cylinder(colors.ink, { 1, 0.19 }, { 0, -0.02, 0 }, { arc = { -58, 58 }, bare = true, flat = true }),
            s.box(colors.gold, { 0.09, 0.6, 0.08 }, { 0, -0.02, 0.49 }, { round = 0.03 }),
        },
        features.eyes({ 0.505, 0.5, 0.505 }, 24, -2, features.glow(tone.glow, 0.18), -0.04),
    }
end

function folk.shield_bearer(tone)
    return {
        great_helm(colors.steel, tone),
        body.on_head(s.ball(tone.main, { 0.2, 0.56, 0.95 }, { 0, 0.44, -0.06 })),
        body.clothes { top = tone.dark, hem = tone.main, cuff = colors.steel, glove = colors.iron, legs = colors.iron, boots = colors.steel },
        body.pauldrons(colors.steel, 0.38), s.on('R_Weapon', weapons.mce(PLAIN_ARMS)),
        s.on('L_Weapon', s.place({
            s.box(colors.iron, { 0.86, 1.12, 0.1 }, nil, { round = 0.05, taper = 1.1 }),
            s.box(tone.main, { 0.7, 0.96, 0.15 }, nil, { round = 0.05, taper = 1.1, bare = true }),
            s.cone(colors.steel, { 0.32, 0.22 }, { 0, 0.02, 0.17 }, { rot = { 90, 0, 0 }, gloss = true }),
        }, { 0.12, 0, 0.2 }, { -24, -8, 0 })),
    }
end

-- The knight of the shield: a tall helm with a crest of its element, plate and a tabard. Its shield and sword are
-- models of their own (folk.knight_shield, folk.knight_sword), which it can drop and throw.
function folk.shield_knight(tone)
    local plate = 0x8E97B0
    return {
        great_helm(plate, tone),
        body.on_head(s.ball(tone.main, { 0.16, 0.5, 0.9 }, { 0, 0.5, -0.04 })),
        body.clothes { top = plate, hem = tone.main, trim = colors.gold, cuff = tone.dark, glove = colors.iron, legs = colors.iron, boots = plate, skirt = 0.26 },
        body.breastplate(plate, tone.glow), body.pauldrons(tone.main, 0.44), body.cape(tone.dark, tone.main),
    }
end

-- The knight's great shield, held upright on its left arm; it faces along +z.
function folk.knight_shield(tone)
    return {
        s.box(colors.iron, { 1.0, 1.3, 0.12 }, nil, { round = 0.06, taper = 1.12 }),
        s.box(tone.main, { 0.84, 1.12, 0.17 }, nil, { round = 0.06, taper = 1.12, bare = true }),
        s.box(colors.gold, { 0.12, 0.9, 0.2 }, { 0, 0.02, 0 }, { round = 0.03 }),
        s.box(colors.gold, { 0.66, 0.12, 0.2 }, { 0, 0.16, 0 }, { round = 0.03 }),
        s.cone(tone.glow or tone.light, { 0.22, 0.16 }, { 0, 0.16, 0.12 }, { rot = { 90, 0, 0 }, gloss = true }),
    }
end

-- The knight's broad sword, held in its right hand.
function folk.knight_sword(tone)
    return s.place(weapons.swd { grade = 3, metal = tone.light, trim = colors.gold, gem = tone.main }, nil, nil, 1.35)
end

function folk.dark_knight(tone)
    local plate = 0x565070
    return {
        great_helm(plate, tone), body.on_head(s.both(features.horn(tone.main, 0.62, { 0.36, 0.22, 0 }, { 0, 0, -24 }))),
        body.clothes { top = plate, hem = tone.dark, trim = colors.gold, glove = tone.dark, legs = colors.ink, boots = plate, skirt = 0.22 },
        body.breastplate(plate, tone.glow), body.pauldrons(tone.main, 0.4), body.cape(tone.main, tone.dark),
        s.on('R_Weapon', s.place(weapons.swd { grade = 2, metal = tone.light, trim = plate, gem = tone.main }, nil, nil, 1.2)),
    }
end

function folk.warlock(tone)
    return {
        body.on_head { skull(0x352B4F), hats.wizard(tone.main, tone.dark) }, eyes(s.spot(0xFFE25A, 0.17, 0.22), 24, -10),
        body.clothes { top = tone.main, cuff = tone.dark, glove = 0x352B4F, belt = tone.dark, legs = colors.ink, boots = colors.ink, trim = tone.light, skirt = 0.42 },
        body.scarf(tone.dark), s.on('R_Weapon', weapons.wnd(merge(PLAIN_ARMS, { gem = tone.glow }))),
    }
end

-- The seal caster: a hooded scribe with a long beak, a book of seals at its side and a staff.
function folk.sealer(tone)
    return {
        body.on_head {
            skull(0xE8E0CF), hats.hood(tone.dark, tone.light),
            s.cone(0x2B2433, { 0.2, 0.62, 0.2 }, { 0, -0.06, 0.5 }, { rot = { 100, 0, 0 } }),
        },
        eyes(s.spot(tone.glow or 0xFFE25A, 0.15, 0.15), 26, -4),
        body.clothes { top = tone.main, cuff = tone.light, glove = 0xE8E0CF, belt = colors.gold, legs = tone.dark, boots = colors.ink, trim = colors.gold, skirt = 0.5 },
        s.on('L_Hand', s.box(tone.light, { 0.34, 0.44, 0.12 }, { 0, -0.05, 0.12 }, { round = 0.04 })),
        s.on('R_Weapon', weapons.wnd(merge(PLAIN_ARMS, { gem = tone.glow }))),
    }
end

-- The poison mage: a broad feathered hat, a mask over its mouth and a flask of poison in its free hand.
function folk.poisoner(tone)
    return {
        body.on_head { skull(0x6B5A7E), hats.feathered(tone.dark, tone.light), s.ball(0x2E2638, { 0.5, 0.3, 0.3 }, { 0, -0.12, 0.42 }) },
        eyes(s.spot(0xC6F56B, 0.16, 0.2), 24, -8),
        body.clothes { top = tone.main, cuff = tone.dark, glove = 0x2E2638, belt = tone.light, legs = colors.ink, boots = colors.ink, trim = tone.light, skirt = 0.46 },
        s.on('L_Hand', { s.ball(0xB04DD8, { 0.3, 0.32, 0.3 }, { 0, -0.12, 0.1 }), s.cylinder(0xE8E0CF, { 0.1, 0.12 }, { 0, 0.06, 0.1 }) }),
        s.on('R_Weapon', weapons.wnd(merge(PLAIN_ARMS, { gem = 0xC6F56B }))),
    }
end

-- Giants -------------------------------------------------------------------------------------------------------------

function folk.ogre(tone)
    local head = { 0.38, 0.36, 0.36 }
    return {
        s.on('Chest', { s.ball(tone.main, { 1.4, 1.1, 1.05 }), s.torus(colors.dark_wood, { 1.45, 0.13, 1.12 }, nil, { rot = { 0, 0, 40 }, bare = true }) }),
        s.on('Waist', s.ball(tone.light, { 1, 0.8, 0.95 }, { 0, 0.1, 0.1 })),
        s.on('Hip', { s.cylinder(0xE9B44C, { 1.16, 0.34, 1.04 }, { 0, -0.08, 0.04 }, { taper = 0.88 }), s.torus(colors.dark_wood, { 1.12, 0.13, 1.04 }, { 0, 0.09, 0.05 }) }),
        s.on('Head', {
            s.ball(tone.main, { 0.76, 0.72, 0.72 }, { 0, 0.26, 0 }), s.ball(tone.main, { 0.74, 0.4, 0.6 }, { 0, 0.04, 0.1 }),
            s.ball(colors.white, { 0.8, 0.6, 0.7 }, { 0, 0.42, -0.16 }),
            s.both { features.horn(colors.gold, 0.42, { 0.2, 0.52, 0.1 }, { 10, 0, -14 }), features.fang(0.2, { 0.2, 0.16, 0.38 }, true) },
        }),
        features.eyes(head, 25, 8, features.glare(0.17, colors.white, 0xFFF6B0), 0.02),
        s.on('Mouth', s.spot(colors.ink, 0.36, 0.06, { 0, 0.02, 0.095 })),
        s.both {
            s.on('R_Shoulder', s.tube(tone.main, { { 0, 0, 0, 0.29 }, { 0.04, -0.38, 0, 0.2 } })),
            s.on('R_Arm', s.cylinder(colors.iron, { 0.46, 0.26 }, { 0, -0.16, 0 }, { round = 0.05, gloss = true })),
            s.on('R_Hand', s.ball(tone.main, 0.5)),
            s.on('R_Leg', s.cylinder(tone.main, { 0.36, 0.4 }, { 0, -0.16, 0 }, { taper = 1.2 })),
            s.on('R_Ankle', s.ball(tone.dark, { 0.44, 0.3, 0.58 }, { 0, 0, 0.08 })),
        },
        s.on('R_Weapon', s.place(weapons.axe(PLAIN_ARMS), nil, nil, 1.5)),
    }
end

function folk.golem(tone)
    local stone = colors.mix(0xA9A6B5, tone.main, 0.25)
    local function block(size, at, color) return s.box(color or stone, size, at, { round = 0.12 }) end
    return {
        s.on('Chest', { s.box(stone, { 1.05, 0.95, 0.85 }, nil, { round = 0.16, taper = 1.25 }), s.ball(tone.glow, { 0.36, 0.44, 0.2 }, { 0, 0, 0.48 }, { flat = true, sides = 4 }) }),
        s.on('Hip', block({ 0.85, 0.4, 0.65 }, nil, tone.dark)),
        s.on('Head', { block({ 0.66, 0.56, 0.6 }, { 0, 0.26, 0 }), block({ 0.76, 0.16, 0.7 }, { 0, 0.5, 0.02 }, tone.main) }),
        s.on('Eyes', s.both(s.place(features.glow(tone.glow, 0.18), { 0.14, 0, 0.3 }))),
        s.both {
            s.on('R_Shoulder', { block({ 0.56, 0.5, 0.6 }, { 0.08, 0, 0 }, tone.main), s.cone(tone.light, { 0.26, 0.42 }, { 0.18, 0.4, 0 }, { sides = 5, rot = { 0, 0, -16 } }) }),
            s.on('R_Arm', block({ 0.34, 0.44, 0.34 }, { 0, 0, 0 }, tone.dark)), s.on('R_Hand', block({ 0.58, 0.6, 0.58 })),
            s.on('R_Leg', block({ 0.34, 0.4, 0.34 }, { 0, -0.12, 0 }, tone.dark)), s.on('R_Ankle', block({ 0.5, 0.34, 0.62 }, { 0, 0.03, 0.06 })),
        },
    }
end

-- A hooded titan with a hollow of night in its chest, a ring of stars behind its head and stones that circle its fists.
function folk.gravity_titan(tone)
    local robe = colors.mix(0x2B2440, tone.main, 0.35)
    local head = { 0.36, 0.34, 0.34 }
    return {
        s.on('Chest', {
            s.ball(robe, { 1.25, 1.05, 0.95 }), s.torus(tone.light, { 0.78, 0.1, 0.78 }, { 0, 0.02, 0.42 }, { rot = { 90, 0, 0 }, bare = true }),
            s.ball(0x120C22, { 0.5, 0.5, 0.18 }, { 0, 0.02, 0.44 }, { flat = true }), s.ball(tone.glow, { 0.22, 0.22, 0.1 }, { 0, 0.02, 0.5 }, { flat = true }),
        }),
        s.on('Waist', s.cylinder(robe, { 1.05, 0.5, 0.9 }, { 0, -0.05, 0 }, { taper = 1.2 })),
        s.on('Hip', { s.cone(robe, { 1.4, 0.9 }, { 0, -0.32, 0 }, { sides = 10 }), s.torus(tone.main, { 1.1, 0.1, 0.96 }, { 0, 0.05, 0 }) }),
        s.on('Head', {
            s.ball(0x3A3350, { 0.7, 0.68, 0.68 }, { 0, 0.24, 0 }), s.cone(robe, { 0.9, 0.7 }, { 0, 0.42, -0.06 }, { sides = 8 }),
            s.torus(tone.glow, { 1.2, 0.06, 1.2 }, { 0, 0.38, -0.42 }, { bare = true }),
            s.around(5, s.ball(tone.light, 0.12, { 0.5, 0.36, -0.42 })),
        }),
        features.eyes(head, 25, 6, features.glow(tone.glow, 0.16), 0.02),
        s.both {
            s.on('R_Shoulder', { s.ball(tone.main, { 0.6, 0.5, 0.6 }, { 0.06, 0.04, 0 }), s.cone(tone.light, { 0.2, 0.36 }, { 0.14, 0.34, 0 }, { sides = 5, rot = { 0, 0, -20 } }) }),
            s.on('R_Arm', s.cylinder(robe, { 0.36, 0.48 }, { 0, -0.12, 0 }, { taper = 1.2 })),
            s.on('R_Hand', { s.ball(0x3A3350, 0.5), s.around(3, s.ball(tone.glow, 0.16, { 0.42, 0, 0 })) }),
            s.on('R_Leg', s.cylinder(robe, { 0.36, 0.34 }, { 0, -0.1, 0 })), s.on('R_Ankle', s.ball(0x3A3350, { 0.44, 0.3, 0.56 }, { 0, 0.03, 0.06 })),
        },
    }
end

return folk
