-- Hair and hats, relative to the middle of the head. Seen from above and behind, they are what tells one job from another.
local colors = require('art.colors')
local s = require('art.shapes')

local hair, hats = {}, {}

local SCALP = { 0.5, 0.46, 0.47 }

-- A lock that starts on the scalp and hangs down over it.
local function lock(color, yaw, pitch, width, length, lean)
    local outline = { 0, -length / 2, width * 0.42, -length * 0.12, width / 2, length * 0.2, 0, length / 2 }
    return s.on_ball(SCALP, yaw, pitch, s.lathe(color, { 0, outline[2], outline[3], outline[4], outline[5], outline[6], 0, outline[8] },
        { 0, 0, 0.012 }, { size = { 1, 1, 0.5 }, rot = { 0, 0, lean or 0 } }))
end

local function cap(color)
    return s.ball(color, { 1.1, 1.02, 1.05 }, { 0, 0.035, -0.035 }, { arc = { 0, 104 }, rot = { -48, 0, 0 }, to = colors.lighter(color, 0.12) })
end

local function fringe(color, sweep)
    return {
        lock(color, 0, 33, 0.28, 0.4, sweep), lock(color, 31, 33, 0.26, 0.36, 14 + sweep), lock(color, -31, 33, 0.26, 0.36, sweep - 14),
        s.both(lock(color, 66, 4, 0.22, 0.52, -4)),
    }
end

function hair.short(color) return { cap(color), fringe(color, 10) } end

function hair.spiky(color)
    local function spike(yaw, pitch, length)
        return s.on_ball(SCALP, yaw, pitch, s.cone(color, { 0.34, length }, { 0, 0.04, length * 0.36 }, { rot = { 68, 0, 0 }, to = colors.lighter(color, 0.25) }))
    end
    return { cap(color), fringe(color, -12), spike(10, 62, 0.42), spike(180, 58, 0.44), spike(180, 10, 0.36), s.both { spike(75, 48, 0.38), spike(125, 25, 0.38) } }
end

function hair.bob(color)
    return { cap(color), fringe(color, 0), s.ball(color, { 1.14, 0.8, 0.86 }, { 0, -0.12, -0.15 }, { arc = { 0, 135 } }) }
end

function hair.long(color)
    return {
        cap(color), fringe(color, 6), s.ball(color, { 1.02, 1.2, 0.62 }, { 0, -0.26, -0.26 }),
        s.both(s.tube(color, { { 0.45, -0.05, 0.1, 0.1 }, { 0.47, -0.35, 0.14, 0.095 }, { 0.4, -0.62, 0.18, 0.02 } })),
    }
end

function hair.ponytail(color, ribbon)
    return {
        cap(color), fringe(color, -8), s.ball(ribbon, 0.22, { 0, 0.42, -0.36 }),
        s.tube(color, { { 0, 0.42, -0.38, 0.09 }, { 0, 0.56, -0.62, 0.2 }, { 0, 0.15, -0.82, 0.19 }, { 0, -0.35, -0.76, 0.02 } }, { to = colors.lighter(color, 0.25) }),
    }
end

function hair.twintails(color, ribbon)
    return {
        cap(color), fringe(color, 0),
        s.both {
            s.ball(ribbon, 0.18, { 0.5, 0.08, -0.14 }),
            s.tube(color, { { 0.52, 0.08, -0.15, 0.08 }, { 0.72, -0.05, -0.18, 0.17 }, { 0.72, -0.4, -0.18, 0.13 }, { 0.6, -0.68, -0.14, 0.02 } }, { to = colors.lighter(color, 0.25) }),
        },
    }
end

function hair.buns(color, ribbon)
    return { cap(color), fringe(color, 0), s.both { s.ball(color, 0.38, { 0.42, 0.42, -0.08 }), s.torus(ribbon, { 0.38, 0.09 }, { 0.36, 0.35, -0.07 }, { rot = { 0, 0, -42 } }) } }
end

function hair.beard(color)
    return { s.ball(color, { 0.66, 0.44, 0.4 }, { 0, -0.44, 0.2 }), s.both(s.ball(color, { 0.26, 0.11, 0.12 }, { 0.12, -0.2, 0.42 }, { rot = { 0, 14, -18 } })) }
end

-- Hats ---------------------------------------------------------------------------------------------------------------

local function tipped(parts, back, side) return s.place(parts, nil, { -back, 0, side or 0 }) end

function hats.headband(color, gem)
    local tail = s.slab(color, { 0, 0, 0.36, 0.1, 0.44, -0.08 }, 0.05, { 0.02, 0.2, -0.55 }, { rot = { 0, 35, -20 } })
    return tipped({
        s.cylinder(color, { 1.07, 0.12, 1.05 }, { 0, 0.22, -0.005 }, { taper = 0.92 }), s.both(tail),
        gem and s.ball(gem, { 0.15, 0.17, 0.09 }, { 0, 0.23, 0.51 }, { gloss = true }) or false,
    }, 12)
end

function hats.winged_circlet(color, gem)
    local wing = s.slab(colors.white, { 0, -0.08, 0.22, -0.02, 0.2, 0.08, 0.36, 0.16, 0.3, 0.24, 0.44, 0.42, 0.14, 0.32, -0.02, 0.1 }, 0.06,
        { 0.5, 0.2, 0.06 }, { rot = { 0, 38, 8 }, round = 0.02 })
    return tipped({
        s.torus(color, { 1.1, 0.08, 1.08 }, { 0, 0.22, 0 }, { gloss = true }), s.both(wing),
        s.ball(gem, { 0.15, 0.19, 0.1 }, { 0, 0.24, 0.53 }, { gloss = true }),
    }, 12)
end

local function dome(color) return s.ball(color, { 1.18, 1.1, 1.16 }, { 0, 0.08, 0 }, { arc = { 0, 80 }, gloss = true }) end

function hats.helmet(color, plume)
    return tipped({
        dome(color), s.torus(colors.gold, { 1.22, 0.1, 1.2 }, { 0, 0.19, 0 }),
        s.both(s.ball(color, { 0.16, 0.5, 0.46 }, { 0.53, -0.03, -0.06 }, { gloss = true })),
        s.slab(colors.gold, s.symmetric { 0, -0.1, 0.13, 0.06, 0, 0.3 }, 0.08, { 0, 0.26, 0.57 }, { rot = { -14, 0, 0 }, round = 0.03 }),
        s.tube(plume, { { 0, 0.6, 0.12, 0.07 }, { 0, 0.86, -0.08, 0.17 }, { 0, 0.76, -0.5, 0.19 }, { 0, 0.3, -0.76, 0.03 } }, { to = colors.lighter(plume) }),
    }, 14)
end

function hats.horned(color, fur)
    return tipped({
        dome(color), s.torus(fur, { 1.28, 0.19, 1.26 }, { 0, 0.2, 0 }), s.cone(colors.gold, { 0.16, 0.2 }, { 0, 0.7, 0 }),
        s.both(s.tube(colors.bone, { { 0.44, 0.38, 0, 0.14 }, { 0.76, 0.48, 0.04, 0.125 }, { 0.86, 0.76, 0.1, 0.07 }, { 0.78, 0.98, 0.14, 0.01 } })),
    }, 14)
end

function hats.wizard(color, band)
    return tipped({
        s.lathe(color, { 0, 0.24, 0.6, 0.22, 0.86, 0.17, 0.88, 0.21, 0.6, 0.31, 0, 0.36 }),
        s.tube(color, { { 0, 0.34, 0, 0.42 }, { 0, 0.7, -0.03, 0.29 }, { 0.04, 1.02, -0.14, 0.15 }, { 0.24, 1.1, -0.36, 0.03 } }, { to = colors.lighter(color, 0.2) }),
        s.cylinder(band, { 0.9, 0.14 }, { 0, 0.41, 0 }, { taper = 0.9, bare = true }),
        s.slab(colors.gold, s.star(5, 0.15, 0.07), 0.07, { 0, 0.44, 0.45 }, { rot = { -14, 0, 0 }, round = 0.02 }),
    }, 22, -5)
end

function hats.mitre(color, trim)
    return tipped({
        s.lathe(color, { 0.46, 0.26, 0.56, 0.5, 0.5, 0.7, 0.26, 0.82, 0, 0.85 }),
        s.torus(trim, { 1.06, 0.13 }, { 0, 0.3, 0 }),
        s.slab(trim, s.star(4, 0.17, 0.06), 0.06, { 0, 0.55, 0.55 }, { round = 0.02 }),
        s.ball(trim, 0.17, { 0, 0.89, 0 }),
    }, 16)
end

function hats.feathered(color, feather)
    return tipped({
        s.lathe(color, { 0, 0.24, 0.53, 0.24, 0.44, 0.5, 0.2, 0.74, 0, 0.82 }, nil, { size = { 1, 1, 1.1 } }),
        s.lathe(colors.darker(color, 0.2), { 0.5, 0.2, 0.63, 0.36, 0.5, 0.3 }, { 0, 0, 0.05 }, { size = { 0.96, 1, 1.22 } }),
        s.ball(feather, { 0.07, 0.82, 0.24 }, { 0.44, 0.7, -0.22 }, { rot = { -35, 35, -14 }, to = colors.white }),
    }, 16, 7)
end

function hats.hood(color, lining)
    local ear = { s.cone(color, { 0.4, 0.42, 0.24 }), s.cone(lining, { 0.22, 0.25, 0.1 }, { 0, -0.02, 0.075 }, { bare = true }) }
    return {
        s.ball(color, { 1.22, 1.16, 1.2 }, { 0, 0.04, -0.04 }, { arc = { 0, 108 }, rot = { -58, 0, 0 } }),
        s.both(s.place(ear, { 0.36, 0.64, 0 }, { 0, 0, -24 })),
    }
end

function hats.bandana(color, lens)
    local goggle = { s.torus(colors.bronze, { 0.3, 0.08 }, nil, { rot = { 90, 0, 0 } }), s.ball(lens, { 0.22, 0.22, 0.1 }, nil, { bare = true, gloss = true }) }
    return tipped({
        s.ball(color, { 1.16, 1.08, 1.14 }, { 0, 0.05, 0 }, { arc = { 0, 78 } }),
        s.both { s.on_ball({ 0.6, 0.62, 0.6 }, 19, 30, goggle), s.ball(color, { 0.5, 0.2, 0.1 }, { 0.22, 0.1, -0.66 }, { rot = { 0, 30, -30 } }) },
    }, 14)
end

function hats.crown(gem)
    return s.place({
        s.cylinder(colors.gold, { 0.46, 0.16 }, nil, { taper = 1.12, gloss = true }),
        s.around(5, s.cone(colors.gold, { 0.19, 0.22 }, { 0, 0.17, 0.19 }, { rot = { 12, 0, 0 } })),
        s.ball(gem, 0.12, { 0, 0.01, 0.24 }, { gloss = true, bare = true }),
    }, { 0, 0.58, 0 }, { -8, 0, 0 })
end

return { hair = hair, hats = hats }
