-- Monsters that hop or fly, and the drake.
local colors = require('art.colors')
local features = require('art.monsters.features')
local s = require('art.shapes')

local oddities = {}

local function stubby_limbs(color, foot)
    return s.both {
        s.on('R_Shoulder', s.tube(color, { { 0, 0, 0, 0.08 }, { 0, -0.24, 0, 0.1 } })),
        s.on('R_Leg', s.ball(foot, { 0.3, 0.2, 0.4 }, { 0, -0.05, 0.08 })),
    }
end

local function small_mouth(back) return s.on('Mouth', s.spot(colors.ink, 0.16, 0.06, { 0, 0, -back })) end

function oddities.slime(tone)
    return {
        s.on('Head', {
            s.lathe(tone.main, { 0, -0.5, 0.45, -0.49, 0.66, -0.36, 0.7, -0.16, 0.62, 0.12, 0.44, 0.38, 0.2, 0.54, 0, 0.58 }, nil, { gloss = true, to = colors.lighter(tone.main, 0.4) }),
            s.tube(tone.dark, { { 0, 0.55, 0, 0.04 }, { 0.03, 0.74, 0, 0.035 }, { 0.16, 0.86, 0, 0.03 } }), s.ball(tone.light, 0.2, { 0.22, 0.86, 0 }, { gloss = true }),
        }),
        features.eyes({ 0.65, 0.6, 0.65 }, 21, 6, features.glare(0.24, tone.dark), 0.12), small_mouth(-0.095),
    }
end

function oddities.mushroom(tone)
    local cap = { 0.8, 0.6, 0.8 }
    local function dot(yaw, pitch, size) return s.on_ball(cap, yaw, pitch, s.spot(colors.cream, size, size, nil, { flat = false })) end
    return {
        s.on('Head', {
            s.lathe(colors.cream, { 0, -0.42, 0.36, -0.38, 0.47, -0.15, 0.44, 0.15, 0.34, 0.5 }),
            s.place({
                s.ball(tone.main, { 1.6, 1.2, 1.6 }, nil, { arc = { 0, 98 }, gloss = true }),
                dot(10, 32, 0.3), dot(75, 22, 0.24), dot(-55, 24, 0.26), dot(140, 36, 0.3), dot(-130, 28, 0.26), dot(-40, 68, 0.26), dot(190, 16, 0.2),
            }, { 0, 0.56, -0.1 }, { -20, 0, 0 }),
        }),
        features.eyes({ 0.46, 0.5, 0.46 }, 24, 4, features.glare(0.2, tone.dark), 0.12),
        s.place(small_mouth(0.125), { 0, -0.08, 0 }), stubby_limbs(colors.cream, tone.dark),
    }
end

function oddities.cactus(tone)
    local skin = colors.mix(0x4FB868, tone.main, 0.3)
    local thorn = s.cone(colors.cream, { 0.08, 0.2 }, { 0, 0, 0.53 }, { rot = { 90, 0, 0 }, bare = true })
    return {
        s.on('Head', {
            s.cylinder(skin, { 0.92, 1.3 }, { 0, 0.25, 0 }, { round = 0.42 }),
            s.place(s.around(5, thorn, 65, 295), { 0, 0.05, 0 }), s.place(s.around(6, thorn, 30), { 0, 0.5, 0 }),
            s.around(5, s.ball(tone.main, { 0.28, 0.12, 0.4 }, { 0, 0.96, 0.2 }, { rot = { -25, 0, 0 } })), s.ball(tone.light, 0.2, { 0, 1, 0 }),
        }),
        s.place(features.eyes({ 0.46, 0.5, 0.46 }, 24, 0, features.glare(0.22, tone.dark)), { 0, 0.12, 0 }), small_mouth(0.14), stubby_limbs(skin, colors.leather),
    }
end

function oddities.puffball(tone)
    local ball = { 0.5, 0.48, 0.5 }
    local function tuft(yaw, pitch) return s.on_ball(ball, yaw, pitch, s.cone(tone.main, { 0.34, 0.3 }, { 0, 0, 0.1 }, { rot = { 90, 0, 0 }, to = tone.light })) end
    return {
        s.on('Head', s.place({ s.ball(tone.main, { 1, 0.96 }), tuft(0, 62), tuft(180, 52), tuft(180, 5), s.both { tuft(85, 42), tuft(80, -4), tuft(132, 18) } }, { 0, 0.04, 0 })),
        features.eyes(ball, 22, 8, features.glare(0.26), 0.08), small_mouth(0.11), stubby_limbs(tone.dark, tone.dark),
    }
end

-- Flyers -------------------------------------------------------------------------------------------------------------

local FLYER_HEAD = { 0.46, 0.43, 0.44 }

local function talons(color) return s.both(s.on('R_Leg', s.tube(color, { { 0, 0, 0, 0.05 }, { 0, -0.22, 0.06, 0.07 } }))) end

function oddities.bat(tone)
    return {
        s.on('Head', {
            s.ball(tone.dark, { 0.92, 0.86, 0.88 }), s.spot(colors.ink, 0.3, 0.06, { 0, -0.14, 0.41 }),
            s.both { s.place(features.ear(tone.dark, tone.light, 0.38, 0.56), { 0.27, 0.55, 0 }, { 0, 0, -16 }), features.fang(0.15, { 0.11, -0.22, 0.41 }) },
        }),
        features.eyes(FLYER_HEAD, 25, 10, features.glare(0.23, colors.ink, 0xFFE25A), 0.06),
        s.both(s.on('R_Shoulder', features.wing(tone.dark, tone.main, 0.9))), talons(tone.light),
    }
end

function oddities.hawk(tone)
    local function plume(length, angle, color) return s.place(s.ball(color, { length, 0.26, 0.09 }, { length * 0.45, 0, 0 }, { to = colors.lighter(color, 0.2) }), nil, { -40, 0, angle }) end
    return {
        s.on('Head', {
            s.ball(tone.main, { 0.92, 0.86, 0.88 }), s.ball(tone.light, { 0.7, 0.55, 0.6 }, { 0, -0.17, 0.14 }, { bare = true }),
            s.tube(0xFFB52E, { { 0, 0, 0.4, 0.13 }, { 0, -0.02, 0.6, 0.09 }, { 0, -0.18, 0.72, 0.01 } }),
            s.place({ plume(0.6, 0, tone.dark), plume(0.5, 35, tone.dark) }, { 0, 0.34, 0.1 }, { 0, 90, 30 }),
        }),
        features.eyes(FLYER_HEAD, 30, 16, features.glare(0.21, tone.dark), 0.06),
        s.both(s.on('R_Shoulder', { plume(1.05, 22, tone.main), plume(0.9, 0, tone.dark), plume(0.7, -24, tone.light) })),
        s.on('Tail', s.around(3, s.ball(tone.dark, { 0.22, 0.08, 0.7 }, { 0, 0.1, -0.25 }, { rot = { 18, 0, 0 } }), -28, 28)), talons(0xFFB52E),
    }
end

-- The drake ----------------------------------------------------------------------------------------------------------

function oddities.drake(tone)
    local head = { 0.44, 0.39, 0.44 }
    local function ridge(size, at, lean) return s.cone(tone.glow, { size * 0.5, size, size }, at, { rot = { lean, 0, 0 }, to = colors.white, sides = 4 }) end
    local function claws(at) return s.place(s.around(3, s.cone(colors.bone, { 0.11, 0.18 }, { 0, 0, 0.33 }, { rot = { 95, 0, 0 } }), -28, 28), at) end
    return {
        s.on('Hip', { s.ball(tone.main, { 1.2, 1.15, 1.15 }), s.ball(tone.light, { 0.92, 0.98, 0.9 }, { 0, 0, 0.18 }, { bare = true }), ridge(0.36, { 0, 0.3, -0.6 }, -62) }),
        s.on('Chest', {
            s.ball(tone.main, { 0.86, 0.95, 0.82 }), s.ball(tone.light, { 0.62, 0.8, 0.62 }, { 0, -0.02, 0.15 }, { bare = true }), ridge(0.34, { 0, 0.24, -0.46 }, -62),
            s.ball(tone.glow, { 0.2, 0.28, 0.14 }, { 0, -0.02, 0.46 }, { sides = 4, flat = true, to = colors.white }),
            s.both { s.tube(tone.main, { { 0.36, 0.05, 0.1, 0.14 }, { 0.52, -0.16, 0.3, 0.11 }, { 0.42, -0.12, 0.54, 0.12 } }), s.place(claws(), { 0.42, -0.14, 0.48 }, nil, 0.6) },
        }),
        s.on('Head', s.place({
            s.ball(tone.main, { 0.88, 0.78, 0.88 }), s.box(tone.main, { 0.58, 0.3, 0.62 }, { 0, -0.06, 0.42 }, { round = 0.14 }),
            s.cone(colors.bone, { 0.14, 0.22 }, { 0, 0.17, 0.58 }, { rot = { 12, 0, 0 } }), ridge(0.3, { 0, 0.44, -0.1 }, -18),
            s.both {
                features.horn(colors.bone, 0.68, { 0.24, 0.24, -0.1 }, { -32, 0, -18 }), s.spot(colors.ink, 0.07, 0.05, { 0.13, 0, 0.73 }),
                features.fang(0.15, { 0.2, -0.25, 0.62 }), s.slab(tone.dark, { 0, -0.14, 0.3, -0.12, 0.18, 0.02, 0.38, 0.18, 0, 0.14 }, 0.05, { 0.38, -0.04, -0.1 }, { rot = { 0, 25, 0 } }),
            },
        }, { 0, 0.28, 0.1 })),
        features.eyes(head, 36, 20, features.glare(0.21, tone.dark, 0xFFE25A), 0.08),
        s.on('Mouth', { s.box(tone.light, { 0.5, 0.16, 0.56 }, { 0, -0.06, 0.2 }, { round = 0.08 }), s.ball(colors.tongue, { 0.34, 0.08, 0.46 }, { 0, 0.02, 0.2 }, { bare = true }) }),
        s.on('Tail', {
            s.tube(tone.main, { { 0, 0, 0.1, 0.34 }, { 0, -0.22, -0.45, 0.24 }, { 0.15, -0.2, -0.95, 0.14 }, { 0.3, 0.1, -1.25, 0.06 } }, { to = tone.dark }),
            ridge(0.28, { 0, 0.1, -0.45 }, -25), ridge(0.42, { 0.33, 0.26, -1.32 }, -22),
        }),
        s.both {
            s.on('R_Shoulder', s.place(features.wing(tone.dark, colors.mix(tone.glow, tone.main, 0.35), 1.35), nil, { 0, 14, 20 })),
            s.on('R_Leg', s.ball(tone.main, { 0.52, 0.68, 0.62 }, { 0.04, -0.06, 0 })),
            s.on('R_Ankle', { s.ball(tone.dark, { 0.44, 0.26, 0.58 }, { 0, 0, 0.06 }), claws { 0, -0.03, 0.05 } }),
        },
    }
end

-- The wyvern: the drake's build with great wings swept back from its shoulders and a barbed tail.
function oddities.wyvern(tone)
    return concat(oddities.drake(tone), {
        s.both { s.on('R_Shoulder', s.place(features.wing(tone.dark, tone.glow, 1.5), nil, { 0, 30, 40 })) },
        s.on('Tail', s.cone(tone.glow, { 0.3, 0.5, 0.16 }, { 0.32, 0.1, -1.45 }, { rot = { -90, 0, 0 }, sides = 4, to = colors.white })),
    })
end

-- The ice dragon: the drake's build with a crown of spikes, a spined back and a club at the end of its tail.
function oddities.ice_dragon(tone)
    local function spike(size, at, lean, side)
        return s.cone(colors.white, { size * 0.45, size, size * 0.45 }, at, { rot = { lean, 0, side or 0 }, to = tone.glow, sides = 5 })
    end
    return concat(oddities.drake(tone), {
        s.on('Head', { spike(0.34, { 0, 0.62, -0.02 }, -30), spike(0.28, { 0.2, 0.56, -0.06 }, -34, -25), spike(0.28, { -0.2, 0.56, -0.06 }, -34, 25) }),
        s.on('Chest', { spike(0.4, { 0, 0.42, -0.2 }, -55), spike(0.34, { 0, 0.36, -0.5 }, -62) }),
        s.on('Hip', { spike(0.36, { 0, 0.52, -0.25 }, -60), spike(0.3, { 0, 0.42, -0.62 }, -66) }),
        s.on('Tail', {
            s.ball(tone.dark, { 0.46, 0.4, 0.5 }, { 0.3, 0.1, -1.32 }),
            spike(0.26, { 0.3, 0.32, -1.32 }, -10), spike(0.22, { 0.52, 0.12, -1.3 }, 0, -80), spike(0.22, { 0.08, 0.12, -1.3 }, 0, 80),
        }),
    })
end

-- The light dragon: the drake's build with a halo of beads over its head, feathered plumes on its shoulders and a gem
-- on its chest.
function oddities.holy_dragon(tone)
    local function plume(length, angle) return s.place(s.ball(colors.white, { length, 0.22, 0.08 }, { length * 0.45, 0, 0 }, { to = tone.glow }), nil, { -30, 0, angle }) end
    return concat(oddities.drake(tone), {
        s.on('Head', s.place(s.around(12, s.ball(tone.glow, 0.12, { 0.42, 0, 0 }, { to = colors.white })), { 0, 0.95, -0.05 })),
        s.on('Chest', { s.ball(tone.glow, { 0.3, 0.34, 0.18 }, { 0, 0.12, 0.5 }, { sides = 6, to = colors.white }), s.ball(colors.white, 0.1, { 0, 0.16, 0.58 }) }),
        s.both(s.on('R_Shoulder', s.place({ plume(1.1, 30), plume(0.95, 10), plume(0.8, -10) }, { 0.1, 0.1, -0.1 }))),
    })
end

return oddities
