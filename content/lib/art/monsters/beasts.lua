-- Monsters on four legs or more.
local colors = require('art.colors')
local features = require('art.monsters.features')
local s = require('art.shapes')

local beasts = {}

local HEAD = { 0.42, 0.38, 0.4 }

-- Parts given relative to the middle of the head.
local function on_head(parts) return s.on('Head', s.place(parts, { 0, 0.2, 0.1 })) end
local function skull(color) return s.ball(color, { 2 * HEAD[1], 2 * HEAD[2], 2 * HEAD[3] }) end
local function eyes(eye) return features.eyes(HEAD, 31, 14, eye, 0.08) end

local function legs(color, paw, thickness)
    local function leg() return s.tube(color, { { 0, 0, 0, thickness * 1.35 }, { 0, -0.34, 0, thickness } }) end
    local foot = s.ball(paw, { 2.5 * thickness, 0.19, 3.1 * thickness }, { 0, -0.39, 0.04 })
    return s.both { s.on('R_Shoulder', { leg(), foot }), s.on('R_Leg', { leg(), foot }) }
end

local function canine(coat, pale, dark, eye)
    return {
        s.on('Waist', s.ball(coat, { 0.68, 0.62, 1.14 })), s.on('Chest', s.ball(pale, { 0.6, 0.58, 0.5 }, { 0, -0.02, 0.12 })),
        on_head {
            skull(coat), s.ball(pale, { 0.38, 0.24, 0.5 }, { 0, -0.1, 0.36 }), s.ball(colors.ink, { 0.15, 0.11, 0.12 }, { 0, -0.02, 0.6 }, { gloss = true }),
            s.both { s.place(features.ear(dark, colors.blush, 0.32, 0.42), { 0.26, 0.44, -0.04 }, { 0, 10, -18 }), features.fang(0.11, { 0.11, -0.23, 0.48 }) },
        },
        s.on('Mouth', { s.ball(pale, { 0.3, 0.12, 0.4 }, { 0, -0.02, 0.1 }), s.ball(colors.tongue, { 0.2, 0.06, 0.3 }, { 0, 0.03, 0.1 }, { bare = true }) }),
        eyes(eye), legs(coat, pale, 0.095),
    }
end

local function brush(color, tip, size)
    return s.on('Tail', s.place(s.tube(color, { { 0, 0, 0, 0.07 }, { 0, 0.2, -0.26, 0.17 }, { 0, 0.56, -0.34, 0.02 } }, { to = tip }), nil, nil, size))
end

local function mane(color, tip, count)
    local spike = s.cone(color, { 0.36, 0.46 }, { 0, -0.06, 0.42 }, { rot = { 118, 0, 0 }, to = tip })
    return on_head(s.place(s.around(count, spike), { 0, -0.04, -0.16 }, { 80, 0, 0 }))
end

function beasts.hound(tone)
    return {
        canine(tone.main, tone.light, tone.dark, features.glare(0.18, tone.dark)), brush(tone.main, tone.light, 0.8),
        s.on('Chest', s.torus(colors.dark_wood, { 0.66, 0.12 }, { 0, 0.12, 0.12 }, { rot = { 48, 0, 0 } })),
    }
end

function beasts.wolf(tone)
    return { canine(tone.dark, tone.light, tone.dark, features.glare(0.19, colors.ink, 0xFFE25A)), brush(tone.dark, tone.light, 1.3), mane(tone.main, tone.light, 7) }
end

function beasts.hellhound(tone)
    local coat = 0x4F4462
    return {
        canine(coat, tone.main, coat, features.glow(tone.glow, 0.22)), brush(tone.main, 0xFFF07A, 1.35), mane(tone.main, 0xFFE25A, 9),
        on_head(features.horn(tone.light, 0.36, { -0.03, 0.3, 0.2 }, { 24, 0, 10 })),
    }
end

function beasts.boar(tone)
    return {
        s.on('Waist', {
            s.ball(tone.main, { 1, 0.9, 1.25 }, { 0, 0.08, 0 }),
            s.times(4, function(i) return s.place(s.cone(tone.dark, { 0.26, 0.34, 0.36 }, { 0, 0.62, 0 }), nil, { 42 - 26 * i, 0, 0 }) end),
        }),
        on_head {
            skull(tone.main), s.cylinder(colors.blush, { 0.38, 0.24, 0.3 }, { 0, -0.1, 0.42 }, { rot = { 90, 0, 0 }, round = 0.06 }),
            s.both {
                s.spot(colors.ink, 0.06, 0.1, { 0.07, -0.1, 0.545 }), s.place(features.ear(tone.dark, colors.blush, 0.26, 0.26), { 0.33, 0.32, 0 }, { 0, 0, -40 }),
                s.tube(colors.bone, { { 0.2, -0.22, 0.3, 0.075 }, { 0.36, -0.16, 0.5, 0.065 }, { 0.38, 0.12, 0.58, 0.01 } }),
            },
        },
        eyes(features.glare(0.16, tone.dark)), legs(tone.dark, colors.ink, 0.11), brush(tone.dark, tone.dark, 0.5),
    }
end

function beasts.armadillo(tone)
    local hide = 0xEBCB9E
    return {
        s.on('Waist', {
            s.ball(tone.main, { 1.24, 1.35, 1.3 }, { 0, -0.05, -0.08 }, { arc = { 0, 98 }, gloss = true }),
            s.torus(tone.dark, { 1.36, 0.17, 1.42 }, { 0, -0.13, -0.08 }),
            s.place({ s.cone(tone.light, { 0.28, 0.3 }, { 0, 0.74, 0 }), s.around(6, s.place(s.cone(tone.light, { 0.26, 0.28 }, { 0, 0.74, 0 }), nil, { 50, 0, 0 }), 30) }, { 0, -0.05, -0.08 }),
        }),
        on_head(s.place({ s.ball(hide, { 0.66, 0.58, 0.72 }), s.ball(tone.dark, { 0.72, 0.66, 0.72 }, { 0, 0.02, -0.02 }, { arc = { 0, 62 } }), s.ball(colors.ink, 0.1, { 0, -0.06, 0.37 }) }, { 0, -0.08, 0.12 })),
        s.place(features.eyes({ 0.33, 0.29, 0.36 }, 32, 8, features.bead(0.15), 0.16), { 0, 0, 0.12 }), legs(hide, hide, 0.11),
    }
end

function beasts.raccoon(tone)
    local coat = 0xC9A071
    return {
        canine(coat, colors.cream, colors.dark_wood, { s.spot(colors.dark_wood, 0.34, 0.27), s.place(features.glare(0.15), { 0, 0, 0.03 }) }),
        brush(coat, colors.dark_wood, 1.7),
        s.on('Waist', {
            s.ball(tone.main, { 0.8, 0.7 }, { 0, 0.52, -0.08 }), s.cone(tone.main, { 0.36, 0.26 }, { 0, 0.92, -0.08 }, { rot = { 180, 0, 0 } }),
            s.cylinder(colors.gold, { 0.26, 0.06 }, { 0.04, 1.1, -0.08 }, { rot = { 60, 0, 20 }, gloss = true }),
        }),
    }
end

-- Crawlers -----------------------------------------------------------------------------------------------------------

local function thin_legs(color, tip, angles)
    local leg = s.tube(color, { { 0, 0, 0, 0.06 }, { 0.36, 0.22, 0, 0.065 }, { 0.62, -0.48, 0, 0.025 } }, { to = tip })
    -- Every other leg hangs from the other joint, so that they step in turn.
    return s.both(map(angles, function(angle, i) return s.on(i % 2 == 1 and 'R_Shoulder' or 'R_Leg', s.place(leg, nil, { 0, angle, 0 })) end))
end

function beasts.spider(tone)
    local head = { 0.36, 0.31, 0.34 }
    return {
        s.on('Tail', {
            s.ball(tone.main, { 1, 0.9, 1.05 }, { 0, 0.2, -0.25 }, { gloss = true }),
            s.torus(tone.light, { 0.98, 0.1, 0.88 }, { 0, 0.2, -0.1 }, { rot = { 90, 0, 0 }, bare = true }),
            s.torus(tone.light, { 0.94, 0.1, 0.85 }, { 0, 0.2, -0.45 }, { rot = { 90, 0, 0 }, bare = true }),
        }),
        s.on('Head', s.ball(tone.dark, { 0.72, 0.62, 0.68 })),
        features.eyes(head, 24, 12, features.glare(0.2, colors.ink), 0.1), features.eyes(head, 34, 46, s.spot(tone.glow, 0.09, 0.09), 0.1),
        s.on('Mouth', s.both(features.fang(0.18, { 0.1, -0.06, -0.02 }))), thin_legs(tone.dark, tone.light, { -48, -16, 14, 44 }),
    }
end

function beasts.crab(tone)
    local pincer = s.slab(tone.main, { 0, 0, 0.24, 0.12, 0.28, 0.42, 0.12, 0.66, 0.08, 0.34, -0.04, 0.28, -0.1, 0.56, -0.22, 0.32, -0.16, 0.08 }, 0.24, nil, { round = 0.04, to = tone.light, gloss = true })
    return {
        s.on('Chest', { s.ball(tone.main, { 1.2, 0.66, 0.95 }, { 0, 0.05, -0.1 }, { gloss = true }), s.ball(tone.light, { 1, 0.5, 0.85 }, { 0, -0.06, -0.04 }) }),
        s.on('Head', s.both(s.tube(tone.main, { { 0.16, 0.1, -0.1, 0.05 }, { 0.2, 0.42, -0.06, 0.05 } }))),
        -- The eyes' joint of its rig stands at the tops of the stalks.
        s.on('Eyes', s.both { s.ball(colors.white, 0.26, { 0.2, 0, 0 }), s.place(features.bead(0.14), { 0.19, 0.02, 0.125 }) }),
        s.both(s.on('R_Shoulder', { s.tube(tone.dark, { { 0.2, 0, 0, 0.08 }, { 0.45, 0.08, 0.25, 0.08 } }), s.place(pincer, { 0.45, 0.05, 0.25 }, { 28, 0, -12 }) })),
        s.both(s.on('R_Leg', s.around(3, s.tube(tone.dark, { { 0, 0, 0.1, 0.06 }, { 0, 0.02, 0.45, 0.06 }, { 0, -0.48, 0.6, 0.02 } }), 85, 140))),
    }
end

-- The basilisk: a long, low lizard with a frilled crest, a row of plates down its back and a heavy tail; its fangs
-- drip with its element.
function beasts.basilisk(tone)
    local function plate(size, at, lean) return s.cone(tone.glow, { size * 0.55, size, size * 0.3 }, at, { rot = { lean, 0, 0 }, to = colors.white, sides = 4 }) end
    return {
        s.on('Waist', {
            s.ball(tone.main, { 0.95, 0.72, 1.45 }, { 0, 0.02, -0.05 }), s.ball(tone.light, { 0.72, 0.42, 1.1 }, { 0, -0.22, 0 }, { bare = true }),
            plate(0.34, { 0, 0.42, 0.3 }, -20), plate(0.4, { 0, 0.46, -0.05 }, -25), plate(0.34, { 0, 0.4, -0.4 }, -30),
        }),
        s.on('Chest', { s.ball(tone.main, { 0.78, 0.64, 0.7 }, { 0, 0, 0.1 }), s.ball(tone.light, { 0.56, 0.4, 0.5 }, { 0, -0.16, 0.16 }, { bare = true }) }),
        on_head {
            s.ball(tone.main, { 0.78, 0.6, 0.84 }), s.box(tone.main, { 0.56, 0.26, 0.56 }, { 0, -0.08, 0.42 }, { round = 0.12 }),
            s.place(s.around(5, s.cone(tone.glow, { 0.3, 0.5, 0.08 }, { 0, 0.36, 0 }, { to = tone.dark, sides = 3 }), -56, 56), { 0, 0.05, -0.25 }, { -30, 0, 0 }),
            s.both { features.fang(0.16, { 0.16, -0.26, 0.56 }), s.spot(colors.ink, 0.06, 0.05, { 0.12, 0.02, 0.7 }) },
        },
        eyes(features.glare(0.2, tone.dark, 0xFFE25A)),
        s.on('Mouth', { s.box(tone.light, { 0.46, 0.14, 0.5 }, { 0, -0.04, 0.12 }, { round = 0.06 }), s.ball(colors.tongue, { 0.3, 0.06, 0.4 }, { 0, 0.02, 0.12 }, { bare = true }) }),
        s.on('Tail', {
            s.tube(tone.main, { { 0, 0, 0.1, 0.34 }, { 0, -0.12, -0.5, 0.26 }, { 0.1, -0.2, -1.05, 0.16 }, { 0.2, -0.14, -1.5, 0.06 } }, { to = tone.dark }),
            plate(0.3, { 0, 0.24, -0.45 }, -40), plate(0.24, { 0.1, 0.02, -1.0 }, -50),
        }),
        legs(tone.dark, tone.light, 0.14),
    }
end

-- The helmet crab: a crab whose shell rises into a great domed helmet with a horn on its brow, the head it strikes
-- with; its pincers are short and heavy, its helmet ringed with its element's glow.
function beasts.helmet_crab(tone)
    local pincer = s.slab(tone.main, { 0, 0, 0.26, 0.14, 0.3, 0.4, 0.14, 0.6, 0.06, 0.3, -0.06, 0.24, -0.14, 0.46, -0.24, 0.26, -0.18, 0.06 }, 0.28, nil, { round = 0.05, to = tone.light, gloss = true })
    return {
        s.on('Chest', {
            s.ball(tone.main, { 1.25, 0.7, 1.05 }, { 0, 0.02, -0.1 }, { gloss = true }), s.ball(tone.light, { 1.05, 0.46, 0.9 }, { 0, -0.12, -0.04 }),
            s.ball(tone.dark, { 1.1, 0.95, 1.0 }, { 0, 0.42, -0.12 }, { gloss = true, to = tone.main }),
            s.torus(tone.glow, { 1.0, 0.08 }, { 0, 0.28, -0.12 }),
            s.cone(tone.glow, { 0.22, 0.5, 0.22 }, { 0, 0.78, 0.22 }, { rot = { 35, 0, 0 }, to = colors.white }),
        }),
        s.on('Head', s.both(s.tube(tone.main, { { 0.18, 0.1, 0.05, 0.05 }, { 0.22, 0.34, 0.12, 0.05 } }))),
        -- The eyes' joint of its rig stands at the tops of the stalks.
        s.on('Eyes', s.both { s.ball(colors.white, 0.24, { 0.22, -0.06, 0.18 }), s.place(features.bead(0.13), { 0.21, -0.04, 0.28 }) }),
        s.both(s.on('R_Shoulder', { s.tube(tone.dark, { { 0.2, 0, 0, 0.1 }, { 0.42, 0.06, 0.22, 0.1 } }), s.place(pincer, { 0.42, 0.04, 0.22 }, { 24, 0, -10 }) })),
        s.both(s.on('R_Leg', s.around(3, s.tube(tone.dark, { { 0, 0, 0.1, 0.07 }, { 0, 0.02, 0.45, 0.07 }, { 0, -0.48, 0.6, 0.025 } }), 85, 140))),
    }
end

return beasts
