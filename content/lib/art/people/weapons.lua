-- Weapons, with the grip at the origin and the business end along +Y. Each maker takes a style: the colours `metal`,
-- `trim` and `gem`, and a `grade` from 1 (plain) to 3 (splendid).
local colors = require('art.colors')
local s = require('art.shapes')

local weapons = {}

local function shaft(color, from, to, width)
    return s.cylinder(color, { width or 0.075, to - from }, { 0, (from + to) / 2, 0 })
end

local function gem(style, y, size) return s.ball(style.gem, size, { 0, y, 0 }, { gloss = true }) end

local function blade(style, outline, y, thickness)
    return s.slab(colors.darker(style.metal, 0.08), outline, thickness or 0.08, { 0, y, 0 }, { round = 0.06, to = colors.lighter(style.metal, 0.5), gloss = true })
end

function weapons.swd(style)
    local length, width = 0.8 + 0.08 * style.grade, 0.09 + 0.02 * style.grade
    local guard = style.grade == 1 and { 0.2, -0.04, 0.2, 0.04 } or { 0, -0.07, 0.18, -0.04, 0.32, 0.14, 0.14, 0.06, 0, 0.1 }
    return {
        shaft(colors.dark_wood, -0.16, 0.14), s.ball(style.trim, 0.13, { 0, -0.18, 0 }),
        s.slab(style.trim, s.symmetric(guard), 0.12, { 0, 0.16, 0 }, { round = 0.02, gloss = true }),
        blade(style, s.symmetric { width * 0.85, 0, width, length - 0.2, 0, length }, 0.18),
        style.grade > 1 and gem(style, 0.18, { 0.12, 0.14, 0.17 }),
    }
end

function weapons.lnc(style)
    return {
        shaft(colors.dark_wood, -0.4, 0.2), s.ball(style.trim, 0.13, { 0, -0.42, 0 }),
        s.lathe(style.trim, { 0, 0.16, 0.2, 0.12, 0.21, 0.18, 0.13, 0.3 }, nil, { gloss = true }),
        s.cone(style.metal, { 0.27, 1.1 + 0.08 * style.grade }, { 0, 0.83 + 0.04 * style.grade, 0 }, { gloss = true }),
        s.times(style.grade - 1, function(i) return s.torus(style.gem, { 0.31 - 0.06 * i, 0.06 }, { 0, 0.25 + 0.26 * i, 0 }, { bare = true }) end),
    }
end

function weapons.axe(style)
    local head = blade(style, { 0, -0.1, 0.2, -0.13, 0.34, -0.32, 0.48, -0.16, 0.52, 0, 0.48, 0.17, 0.34, 0.33, 0.2, 0.13, 0, 0.1 }, 0.76, 0.11)
    return {
        shaft(colors.wood, -0.26, 1, 0.09), s.place(style.grade > 1 and s.both(head) or head, nil, { 0, -50, 0 }),
        s.cylinder(style.trim, { 0.18, 0.3 }, { 0, 0.76, 0 }, { gloss = true }),
        s.cone(style.grade == 3 and style.gem or style.trim, { 0.15, 0.1 * style.grade + 0.1 }, { 0, 1.05, 0 }),
    }
end

function weapons.wnd(style)
    local curl = s.tube(style.grade == 1 and colors.wood or style.trim,
        { { 0, 0.72, 0, 0.05 }, { 0.2, 0.88, 0, 0.06 }, { 0.2, 1.12, 0, 0.05 }, { 0.04, 1.24, 0, 0.015 } })
    return {
        shaft(colors.wood, -0.45, 0.76), style.grade == 1 and curl or s.both(curl), gem(style, 0.99, 0.24 + 0.02 * style.grade),
        style.grade == 3 and s.slab(style.trim, s.star(5, 0.15, 0.07), 0.06, { 0, 1.38, 0 }, { round = 0.02 }),
    }
end

function weapons.mce(style)
    return {
        shaft(colors.dark_wood, -0.2, 0.55), s.torus(style.trim, { 0.2, 0.08 }, { 0, 0.48, 0 }),
        s.ball(style.metal, 0.4, { 0, 0.68, 0 }, { gloss = true }),
        s.around(2 + 2 * math.min(style.grade, 2), s.cone(style.trim, { 0.15, 0.14 }, { 0, 0.68, 0.24 }, { rot = { 90, 0, 0 } })),
        style.grade == 3 and s.torus(style.gem, { 0.42, 0.06 }, { 0, 1, 0 }, { flat = true }) or gem(style, 0.9, 0.13),
    }
end

function weapons.bow(style)
    local reach = 0.56 + 0.04 * style.grade
    local function limb(side)
        return s.tube(style.grade == 1 and colors.wood or style.metal,
            { { 0, 0, 0.04, 0.055 }, { 0, 0.3 * side, -0.01, 0.06 }, { 0, (reach - 0.08) * side, -0.22, 0.04 }, { 0, (reach + 0.06) * side, -0.2, 0.025 } }, { to = style.trim })
    end
    return s.place({
        limb(1), limb(-1), s.cylinder(colors.cream, { 0.022, 2 * reach - 0.12 }, { 0, 0, -0.24 }, { bare = true, flat = true }),
        style.grade > 1 and s.ball(style.gem, 0.15, { 0, 0, 0.11 }, { gloss = true }),
    }, nil, { 0, -50, 0 }, 1.1)
end

function weapons.knf(style)
    return {
        shaft(colors.dark_wood, -0.14, 0.12), gem(style, -0.16, 0.11),
        s.box(style.trim, { 0.26, 0.07, 0.11 }, { 0, 0.13, 0 }, { round = 0.03 }),
        blade(style, { -0.07, 0, 0.08, 0, 0.14, 0.24, 0.08, 0.44, -0.1, 0.52 + 0.06 * style.grade, -0.04, 0.28 }, 0.15, 0.07),
    }
end

function weapons.club()
    return {
        s.tube(colors.wood, { { 0, -0.12, 0, 0.05 }, { 0, 0.3, 0, 0.09 }, { 0, 0.66, 0, 0.17 } }),
        s.around(4, s.cone(colors.bone, { 0.1, 0.14 }, { 0, 0.64, 0.21 }, { rot = { 80, 0, 0 } })),
    }
end

weapons.styles = {
    { grade = 1, metal = colors.steel, trim = colors.bronze, gem = 0xF2553D },
    { grade = 2, metal = 0xBFE6FF, trim = colors.gold, gem = 0x3D9BF2 },
    { grade = 3, metal = 0xFFE9A0, trim = 0xF2784B, gem = 0xE85AD0 },
}

return weapons
