-- Eyes, horns, teeth and wings that many monsters share.
local colors = require('art.colors')
local s = require('art.shapes')

local features = {}

-- A round eye with a slanting brow, facing +Z; `size` is its height.
function features.glare(size, brow_color, white)
    return s.place({
        s.spot(colors.ink, 0.94, 1.12),
        s.spot(white or colors.white, 0.8, 0.98, { 0, 0, 0.04 }),
        s.spot(colors.ink, 0.42, 0.6, { -0.1, -0.06, 0.14 }),
        s.spot(colors.white, 0.15, 0.17, { -0.04, 0.08, 0.2 }),
        brow_color and s.spot(brow_color, 1.25, 0.36, { -0.04, 0.5, 0.14 }, { rot = { 0, 0, 24 } }) or false,
    }, nil, nil, size)
end

function features.bead(size)
    return s.place({ s.spot(colors.ink, 0.7, 1), s.spot(colors.white, 0.28, 0.3, { 0.06, 0.2, 0.1 }) }, nil, nil, size)
end

function features.glow(color, size) return s.spot(color, size, size * 0.6, nil, { rot = { 0, 0, 20 }, to = colors.white }) end

-- A pair of eyes on a head of these radii whose middle is `below` the joint "Eyes".
function features.eyes(radii, yaw, pitch, eye, below)
    return s.on('Eyes', s.place(s.both(s.on_ball(radii, yaw, pitch, eye)), { 0, -(below or 0), 0 }))
end

function features.fang(size, at, points_up)
    return s.cone(colors.white, { size * 0.7, size }, at, { rot = { points_up and 0 or 180, 0, 0 }, bare = size < 0.13, flat = true })
end

function features.horn(color, size, at, rot)
    return s.place(s.tube(color, { { 0, 0, 0, 0.22 }, { 0.22, 0.45, 0, 0.17 }, { 0.16, 1, -0.06, 0.01 } }, { to = colors.lighter(color, 0.6) }), at, rot, size)
end

function features.ear(color, lining, width, height)
    return { s.cone(color, { width, height, width * 0.55 }), s.cone(lining, { width * 0.55, height * 0.6, width * 0.2 }, { 0, -0.02, width * 0.18 }, { bare = true }) }
end

-- A leathery wing that reaches along +X from the origin.
function features.wing(bone, skin, size)
    return s.place({
        s.slab(skin, { 0, 0.05, 0.45, 0.5, 1.1, 0.3, 0.92, 0.1, 0.9, -0.22, 0.66, -0.08, 0.5, -0.34, 0.3, -0.14, 0, -0.22 }, 0.04, nil, { to = colors.darker(skin, 0.15) }),
        s.tube(bone, { { 0, 0.02, 0, 0.06 }, { 0.45, 0.5, 0, 0.055 }, { 1.12, 0.3, 0, 0.015 } }),
    }, nil, { -28, 0, 0 }, size)
end

return features
