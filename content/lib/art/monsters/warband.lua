-- The warband: the summoner, the armoured guard, the berserker, the monk and the biting demon. Each maker takes its
-- element's colours and gives the parts of its body.
local body = require('art.people.body')
local colors = require('art.colors')
local features = require('art.monsters.features')
local headwear = require('art.people.headwear')
local s = require('art.shapes')
local weapons = require('art.people.weapons')

local hair, hats = headwear.hair, headwear.hats
local warband = {}

local HEAD = body.HEAD
local PLAIN_ARMS = weapons.styles[1]
local GREY_SKIN = 0x9A93A8

local function skull(color) return s.ball(color, { 2 * HEAD[1], 2 * HEAD[2], 2 * HEAD[3] }) end
local function eyes(eye, yaw, pitch) return features.eyes(HEAD, yaw or 25, pitch or -2, eye, -0.04) end

-- A hooded caller of the dead, with a skull-topped staff.
function warband.summoner(tone)
    return {
        body.on_head { skull(GREY_SKIN), hats.hood(tone.dark, tone.main) }, eyes(features.glow(tone.glow, 0.17), 24, -6),
        body.clothes { top = tone.dark, cuff = tone.main, glove = GREY_SKIN, belt = colors.gold, legs = colors.ink, boots = colors.ink, trim = tone.light, skirt = 0.5 },
        body.cape(tone.main, colors.ink), body.sash(colors.gold),
        s.on('R_Weapon', { weapons.wnd(merge(PLAIN_ARMS, { gem = tone.glow })), s.ball(colors.bone, { 0.24, 0.22, 0.24 }, { 0, 0.96, 0 }) }),
    }
end

-- A guard in heavy plate behind a tower shield.
function warband.armoured(tone)
    local plate = colors.mix(colors.steel, tone.main, 0.2)
    return {
        body.on_head {
            s.cylinder(plate, { 1.02, 0.96 }, nil, { round = 0.4, gloss = true }),
            s.box(colors.ink, { 0.7, 0.1, 0.1 }, { 0, 0, 0.5 }, { round = 0.04 }), s.cone(tone.main, { 0.18, 0.4 }, { 0, 0.62, 0 }),
        },
        features.eyes({ 0.515, 0.5, 0.515 }, 22, 0, features.glow(tone.glow, 0.14), -0.04),
        body.clothes { top = plate, hem = tone.dark, cuff = plate, glove = colors.iron, legs = colors.iron, boots = plate },
        body.breastplate(plate, tone.glow), body.pauldrons(plate, 0.5),
        s.on('R_Weapon', s.place(weapons.lnc(PLAIN_ARMS), nil, nil, 1.1)),
        s.on('L_Weapon', s.place({
            s.box(plate, { 0.96, 1.36, 0.12 }, nil, { round = 0.06 }), s.box(tone.main, { 0.76, 1.12, 0.16 }, nil, { round = 0.05, bare = true }),
        }, { 0.12, 0, 0.22 }, { -20, -8, 0 })),
    }
end

-- A wild swordsman with a horned helm and a blade as long as himself.
function warband.berserker(tone)
    return {
        body.face { skin = body.skins.tan, hair = 0x4A2A1A, eyes = tone.glow, brow = 22 }, body.on_head { hats.horned(colors.iron, tone.dark), hair.beard(0x4A2A1A) },
        body.clothes { top = body.skins.tan, sleeve = body.skins.tan, glove = colors.leather, belt = tone.main, legs = tone.dark, boots = colors.leather, skirt = 0.3 },
        body.scarf(tone.main), body.pauldrons(colors.iron, 0.36),
        s.on('R_Weapon', s.place(weapons.swd { grade = 3, metal = colors.steel, trim = tone.dark, gem = tone.glow }, nil, nil, 1.45)),
    }
end

-- A shaven monk in a robe, with prayer beads and bare fists.
function warband.monk(tone)
    local skin = body.skins.warm
    return {
        body.face { skin = skin, hair = 0x2A1E16, eyes = 0x3A2A20, brow = 8 },
        body.clothes { top = tone.main, sleeve = tone.light, glove = skin, belt = tone.dark, legs = tone.dark, boots = colors.leather, trim = colors.gold, skirt = 0.34 },
        body.sash(colors.gold), body.on_head(hats.headband(tone.dark, tone.glow)),
        s.on('Chest', s.torus(colors.dark_wood, { 0.62, 0.07, 0.52 }, { 0, 0.1, 0.02 }, { rot = { 24, 0, 0 } })),
        s.both(s.on('R_Hand', s.ball(colors.lighter(tone.glow, 0.2), 0.24, nil, { gloss = true }))),
    }
end

-- A horned demon with a great maw, bat wings and a barbed tail.
function warband.demon(tone)
    return {
        s.on('Chest', { s.ball(tone.main, { 1.1, 0.95, 0.9 }), s.ball(tone.light, { 0.6, 0.55, 0.3 }, { 0, -0.05, 0.34 }) }),
        s.on('Hip', s.cylinder(tone.dark, { 0.8, 0.34, 0.7 }, nil, { taper = 0.8 })),
        s.on('Head', {
            s.ball(tone.main, { 0.8, 0.72, 0.78 }, { 0, 0.24, 0.04 }), s.ball(colors.ink, { 0.58, 0.22, 0.2 }, { 0, 0.1, 0.36 }),
            s.both { features.horn(colors.bone, 0.5, { 0.24, 0.52, 0 }, { 0, 0, -30 }), features.fang(0.16, { 0.14, 0.04, 0.4 }, false) },
        }),
        features.eyes({ 0.4, 0.36, 0.39 }, 26, 16, features.glare(0.19, colors.ink, 0xFFE25A), 0.02),
        s.both {
            s.on('Chest', s.place(features.wing(tone.dark, tone.light, 1.1), { 0.25, 0.3, -0.35 }, { 0, 30, 10 })),
            s.on('R_Shoulder', s.tube(tone.main, { { 0, 0, 0, 0.2 }, { 0.04, -0.36, 0, 0.15 } })),
            s.on('R_Hand', s.ball(tone.dark, 0.3)),
            s.on('R_Leg', s.cylinder(tone.main, { 0.3, 0.36 }, { 0, -0.16, 0 }, { taper = 1.2 })),
            s.on('R_Ankle', s.ball(tone.dark, { 0.34, 0.24, 0.46 }, { 0, 0, 0.08 })),
        },
        s.on('Tail', s.tube(tone.main, { { 0, 0, 0, 0.12 }, { 0, -0.2, -0.4, 0.09 }, { 0, 0.05, -0.8, 0.05 } }, { to = tone.dark })),
    }
end

return warband
