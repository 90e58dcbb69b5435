-- The body and face that all people share, on the humanoid rig.
local colors = require('art.colors')
local fields = require('fields')
local s = require('art.shapes')

local body = {}

body.skins = { fair = 0xFFDFC4, warm = 0xF7C59B, tan = 0xD99A6C, deep = 0xA9704F }

-- The head's middle above its joint, and its radii.
body.HEAD_Y = 0.42
body.HEAD = { 0.5, 0.45, 0.46 }

-- Parts given relative to the middle of the head.
function body.on_head(parts) return s.on('Head', s.place(parts, { 0, body.HEAD_Y, 0 })) end

-- An eye that faces +Z, about 0.2 high.
function body.eye(iris)
    return {
        s.spot(colors.ink, 0.15, 0.215, { 0, 0, 0 }),
        s.spot(colors.lighter(iris, 0.3), 0.105, 0.125, { 0, -0.03, 0.012 }, { to = colors.darker(iris, 0.55) }),
        s.spot(colors.white, 0.058, 0.064, { 0.018, 0.046, 0.024 }),
    }
end

-- `look` has skin, eyes and hair colours, `female`, and `brow`: degrees from worried (-) to fierce (+).
-- The options of a look; a hero's eyes are its element's colour unless the look gives them.
body.LOOK = fields.optional {
    skin = { 'any', optional = false }, eyes = 'any', hair = { 'any', optional = false }, female = 'flag', brow = 'number',
}

function body.face(look)
    need('a face', look, merge(body.LOOK, { eyes = { 'any' } }), 'body.face')
    local head = body.HEAD
    local lashes = look.female and s.spot(colors.ink, 0.1, 0.036, { 0.066, 0.075, -0.002 }, { rot = { 0, 14, 28 } })
    local brow = s.spot(colors.darker(look.hair, 0.45), 0.14, 0.034, { 0, 0, 0.004 }, { rot = { 0, 0, look.brow or 0 } })
    local EYES_BELOW_MIDDLE = 0.04
    return {
        body.on_head {
            s.ball(look.skin, { 2 * head[1], 2 * head[2], 2 * head[3] }),
            s.both {
                s.ball(look.skin, { 0.1, 0.17, 0.13 }, { 0.49, -0.07, 0 }),
                s.on_ball(head, 24, 14, brow),
                s.on_ball(head, 41, -21, s.spot(colors.mix(look.skin, colors.blush, 0.65), 0.13, 0.075)),
            },
        },
        s.on('Eyes', s.place(s.both(s.on_ball(head, 23, -7, s.place({ body.eye(look.eyes), lashes }, { 0, 0, 0.008 }, nil, 1.1))), { 0, EYES_BELOW_MIDDLE, 0 })),
        s.on('Mouth', s.spot(0x9E3A4E, 0.125, 0.075, { 0, 0, 0.004 }, { rot = { 28, 0, 0 }, arc = { 90, 180 } })),
    }
end

-- `dress` has the colours top, sleeve, glove, belt, legs and boots; `skirt` is the length of a hem below the belt.
local DRESS = fields.optional { skirt = 'number' }
for name in ('top sleeve glove belt legs boots hem trim cuff'):gmatch('%S+') do DRESS[name] = { 'any', optional = true } end
for name in ('top glove legs boots'):gmatch('%S+') do DRESS[name].optional = false end

function body.clothes(dress)
    need('an outfit', dress, DRESS, 'body.clothes')
    local hem = dress.skirt or 0.14
    local flare = 0.29 + hem * 0.42
    return {
        s.on('Chest', s.lathe(dress.top, { 0.255, -0.2, 0.285, 0.02, 0.265, 0.17, 0.16, 0.28, 0, 0.3 }, nil, { size = { 1, 1, 0.86 } })),
        s.on('Hip', {
            s.lathe(dress.hem or dress.top, { 0, 0.04 - hem, flare, 0.04 - hem, 0.255, 0.12 }, nil, { size = { 1, 1, 0.88 } }),
            dress.trim and s.cylinder(dress.trim, { 2 * flare + 0.02, 0.05, 1.76 * flare + 0.02 }, { 0, 0.06 - hem, 0 }, { taper = 0.94, bare = true }) or false,
            s.cylinder(dress.belt or colors.leather, { 0.56, 0.09, 0.5 }, { 0, 0.11, 0 }, { bare = true }),
            s.box(colors.gold, { 0.13, 0.11, 0.05 }, { 0, 0.11, 0.245 }, { bare = true }),
        }),
        s.both {
            s.on('R_Shoulder', s.tube(dress.sleeve or dress.top, { { 0, 0, 0, 0.105 }, { 0, -0.18, 0, 0.088 } })),
            s.on('R_Arm', s.cylinder(dress.cuff or dress.sleeve or dress.top, { 0.2, 0.15 }, { 0, -0.07, 0 }, { taper = 0.82 })),
            s.on('R_Hand', s.ball(dress.glove, 0.215)),
            s.on('R_Leg', s.cylinder(dress.legs, { 0.17, 0.28 }, { 0, -0.12, 0 }, { taper = 1.25 })),
            s.on('R_Ankle', {
                s.cylinder(dress.boots, { 0.21, 0.16 }, { 0, 0.05, 0 }, { taper = 1.14 }),
                s.ball(dress.boots, { 0.24, 0.19, 0.34 }, { 0, -0.035, 0.045 }),
            }),
        },
    }
end

-- Garments -----------------------------------------------------------------------------------------------------------

function body.cape(color, lining)
    return {
        s.on('Swing', s.slab(color, s.symmetric { 0.3, -0.34, 0.2, 0.02 }, 0.05, { 0, 0, -0.04 }, { rot = { 18, 0, 0 } })),
        s.on('SwingTip', s.slab(lining or color, s.symmetric { 0, -0.4, 0.2, -0.33, 0.38, -0.36, 0.29, 0.02 }, 0.05, { 0, 0, -0.04 }, { rot = { 16, 0, 0 }, to = color })),
        s.on('Chest', s.torus(color, { 0.56, 0.13, 0.5 }, { 0, 0.24, 0 })),
    }
end

function body.scarf(color)
    return {
        s.on('Chest', s.torus(color, { 0.6, 0.18, 0.56 }, { 0, 0.25, 0.01 })),
        s.on('Swing', s.slab(color, { -0.09, 0.04, 0.09, 0.04, 0.1, -0.34, -0.1, -0.34 }, 0.06, { 0, 0, -0.06 }, { rot = { 18, 0, 0 } })),
        s.on('SwingTip', s.slab(colors.lighter(color), { -0.1, 0, 0.1, 0, 0.15, -0.38, 0, -0.29, -0.15, -0.38 }, 0.06, { 0, 0, -0.06 }, { rot = { 28, 0, 0 }, to = color })),
    }
end

function body.pauldrons(color, size)
    return s.both(s.on('R_Shoulder', s.ball(color, size or 0.33, { 0.03, 0, 0 }, { arc = { 0, 105 }, rot = { 0, 0, -18 }, gloss = true })))
end

function body.breastplate(color, gem)
    return s.on('Chest', {
        s.ball(color, { 0.56, 0.42, 0.5 }, { 0, 0.05, 0.035 }, { gloss = true }),
        s.spot(gem, 0.11, 0.14, { 0, 0.06, 0.285 }),
    })
end

function body.sash(color)
    return s.on('Chest', s.torus(color, { 0.68, 0.08, 0.54 }, { 0, 0.02, 0 }, { rot = { 0, 0, 38 }, bare = true }))
end

function body.quiver(feather)
    local arrow = s.cone(feather, { 0.13, 0.2 }, { 0.05, 0.38, 0 }, { rot = { 180, 0, 0 }, sides = 4 })
    return s.on('Chest', s.place({ s.cylinder(colors.leather, { 0.19, 0.55 }, nil, { taper = 1.2 }), s.around(2, arrow) },
        { 0.12, 0.02, -0.33 }, { -12, 0, -38 }))
end

function body.shield(color, emblem)
    local outline = s.symmetric { 0, -0.42, 0.24, -0.22, 0.31, 0.05, 0.3, 0.28, 0, 0.36 }
    return s.on('L_Weapon', s.place({
        s.slab(colors.gold, outline, 0.09, nil, { round = 0.03, gloss = true }),
        s.slab(color, outline, 0.12, nil, { size = 0.78, bare = true }),
        s.slab(emblem, s.star(4, 0.19, 0.07), 0.16, nil, { bare = true, round = 0.03 }),
    }, { -0.04, 0, 0.14 }, { 8, -18, 0 }))
end

return body
