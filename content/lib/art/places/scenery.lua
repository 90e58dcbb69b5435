-- Trees, rocks and buildings, standing on the origin, and the look of each of the five worlds.
local colors = require('art.colors')
local s = require('art.shapes')

local scenery = {}

local function shadow(width) return s.disc(colors.ink, width, { 0.12 * width, 0.03, 0 }, { alpha = 0.2, flat = true }) end

function scenery.tree(leaf)
    local function crown(size, at) return s.ball(colors.darker(leaf, 0.1), { size, size * 0.86 }, at, { to = colors.lighter(leaf, 0.22) }) end
    return { shadow(3), s.cylinder(colors.wood, { 0.62, 1.5 }, { 0, 0.75, 0 }, { taper = 0.7 }), crown(2.3, { 0, 2.6, 0 }), crown(1.6, { -0.85, 1.85, -0.3 }), crown(1.5, { 0.85, 1.9, -0.35 }) }
end

function scenery.pine(leaf, tip)
    return {
        shadow(2.4), s.cylinder(colors.dark_wood, { 0.45, 0.8 }, { 0, 0.4, 0 }),
        s.times(3, function(i) return s.cylinder(leaf, { 2.8 - 0.6 * i, 1.25 }, { 0, 0.45 + 0.8 * i, 0 }, { taper = i == 3 and 0.05 or 0.3, round = 0.12, to = tip }) end),
    }
end

function scenery.palm(leaf)
    local frond = s.ball(leaf, { 0.6, 0.2, 1.8 }, { 0, 0, 0.8 }, { rot = { 20, 0, 0 } })
    return { shadow(2.4), s.tube(colors.wood, { { 0, 0, 0, 0.28 }, { 0.15, 1.4, 0, 0.2 }, { 0.55, 2.7, 0, 0.16 } }), s.place(s.around(7, frond), { 0.55, 2.9, 0 }), s.ball(colors.dark_wood, 0.36, { 0.4, 2.55, -0.25 }) }
end

function scenery.dead_tree(bark)
    return {
        shadow(1.8), s.tube(bark, { { 0, 0, 0, 0.34 }, { 0.1, 1.2, 0, 0.22 }, { -0.2, 2.2, 0, 0.14 }, { 0.1, 3, 0, 0.02 } }),
        s.tube(bark, { { 0.1, 1.2, 0, 0.15 }, { 0.8, 1.6, 0, 0.11 }, { 1, 2.4, 0, 0.02 } }), s.tube(bark, { { -0.1, 1.7, 0, 0.12 }, { -0.8, 1.9, 0, 0.08 }, { -1, 2.5, 0, 0.02 } }),
    }
end

function scenery.bush(leaf, berry)
    return {
        shadow(1.7), s.ball(leaf, { 1.2, 1 }, { 0, 0.4, 0 }, { to = colors.lighter(leaf, 0.2) }), s.both(s.ball(leaf, { 0.8, 0.7 }, { 0.55, 0.26, -0.15 })),
        berry and s.times(3, function(i) return s.ball(berry, 0.17, { 0.4 * i - 0.8, 0.5 + 0.22 * (1 - i % 2), -0.52 + 0.1 * (1 - i % 2) }, { bare = true }) end) or false,
    }
end

function scenery.rocks(stone)
    return { shadow(1.8), s.ball(stone, { 1.3, 1.2, 1.1 }, { 0, 0.3, 0 }, { sides = 6, rot = { 8, 15, 6 } }), s.ball(colors.lighter(stone, 0.15), { 0.7, 0.6 }, { 0.72, 0.15, -0.35 }, { sides = 5 }) }
end

function scenery.crystals(color)
    local function crystal(size) return s.lathe(color, { 0.26, 0, 0.38, 1.2, 0, 1.75 }, nil, { sides = 5, to = colors.white, size = size }) end
    return { shadow(1.7), crystal(1), s.around(3, s.place(crystal(0.55), { 0, 0, 0.3 }, { 28, 0, 0 }), 70) }
end

function scenery.column(stone, height, flame)
    return {
        shadow(1.7), s.box(stone, { 1.2, 0.35, 1.2 }, { 0, 0.17, 0 }, { round = 0.06 }), s.cylinder(colors.lighter(stone, 0.15), { 0.82, height }, { 0, height / 2, 0 }, { sides = 10 }),
        height > 2 and s.box(stone, { 1.15, 0.3, 1.15 }, { 0, height, 0 }, { round = 0.06 }),
        flame and s.lathe(flame, { 0, 0, 0.3, 0.12, 0.36, 0.36, 0.18, 0.7, 0, 1.05 }, { 0, height + 0.15, 0 }, { flat = true, to = colors.white }) or false,
    }
end

function scenery.cactus()
    local skin = 0x5FB868
    return {
        shadow(1.3), s.cylinder(skin, { 0.6, 1.8 }, { 0, 0.8, 0 }, { round = 0.28 }),
        s.tube(skin, { { 0, 0.7, 0, 0.17 }, { 0.55, 0.8, 0, 0.18 }, { 0.62, 1.3, 0, 0.17 } }), s.tube(skin, { { 0, 0.5, 0, 0.15 }, { -0.5, 0.58, 0, 0.16 }, { -0.56, 0.95, 0, 0.15 } }),
    }
end

function scenery.toadstool(cap)
    return { shadow(0.9), s.cylinder(colors.cream, { 0.3, 0.5 }, { 0, 0.25, 0 }), s.ball(cap, { 0.9, 0.75 }, { 0, 0.45, 0 }, { arc = { 0, 92 } }), s.around(4, s.ball(colors.cream, { 0.18, 0.1 }, { 0, 0.73, 0.24 }, { rot = { 32, 0, 0 }, bare = true }), 20) }
end

function scenery.snowman()
    return {
        shadow(1.4), s.ball(colors.white, 1.1, { 0, 0.48, 0 }), s.ball(colors.white, 0.78, { 0, 1.25, 0 }), s.torus(0xF2553D, { 0.8, 0.17 }, { 0, 0.96, 0 }),
        s.cone(0xFF9A2E, { 0.13, 0.3 }, { 0, 1.26, -0.5 }, { rot = { -90, 0, 0 } }), s.both(s.ball(colors.ink, 0.09, { 0.14, 1.38, -0.33 }, { bare = true })),
    }
end

function scenery.pond(water, bank, glowing)
    return {
        s.cylinder(bank, { 3.7, 0.1, 4.4 }, nil, { round = 0.04 }),
        s.disc(glowing or colors.darker(water, 0.12), { 3.3, 3.9 }, { 0, 0.07, 0 }, { to = water, flat = true }),
        s.times(3, function(i) return s.disc(colors.lighter(water, 0.6), { 0.9 - 0.2 * i, 0.2 }, { 0.6 * i - 1.2, 0.09, 1.1 - 1.5 * (i % 2) }, { flat = true }) end),
    }
end

function scenery.flowers(petal)
    local flower = { s.around(5, s.ball(petal, { 0.15, 0.05, 0.17 }, { 0, 0, 0.11 }, { bare = true, flat = true })), s.ball(colors.gold, 0.1, nil, { bare = true, flat = true }) }
    return map({ { 0, 0.15, 0 }, { 0.5, 0.12, 0.5 }, { -0.35, 0.12, 0.8 } }, function(at) return s.place(flower, at, { -45, 0, 0 }) end)
end

function scenery.tuft(color)
    return s.times(3, function(i) return s.cone(color, { 0.14, 0.5 - 0.1 * (i % 2) }, { 0.13 * (i - 2), 0.18, 0 }, { rot = { 0, 0, 20 * (2 - i) }, bare = true, flat = true }) end)
end

function scenery.pebbles(color)
    return { s.ball(color, { 0.36, 0.22 }, nil, { bare = true }), s.ball(color, { 0.22, 0.16 }, { 0.35, 0, -0.3 }, { bare = true }) }
end

function scenery.fence()
    return { s.both(s.cylinder(colors.cream, { 0.2, 0.9 }, { 0.7, 0.45, 0 }, { round = 0.08 })), s.times(2, function(i) return s.box(colors.cream, { 1.9, 0.12, 0.08 }, { 0, 0.3 * i, 0 }) end) }
end

function scenery.house(roof)
    return {
        shadow(3.6), s.box(colors.cream, { 2.3, 1.6, 2 }, { 0, 0.8, 0 }, { round = 0.08 }),
        s.slab(roof, { -1.5, 0, 1.5, 0, 0, 1.35 }, 2.4, { 0, 1.5, 0 }), s.box(0xB5AFC2, { 0.4, 0.9, 0.4 }, { 0.7, 2.35, 0.2 }),
        s.box(colors.wood, { 0.6, 1.3, 0.1 }, { -0.45, 0.4, -1 }, { round = 0.05 }), s.box(0x8FD8FF, { 0.55, 0.55, 0.1 }, { 0.55, 0.9, -1 }, { round = 0.05 }),
    }
end

function scenery.tower(stone, roof, height)
    return {
        s.cylinder(stone, { 1.5, height }, { 0, height / 2, 0 }, { taper = 0.9 }), s.cone(roof, { 2, 1.7 }, { 0, height + 0.85, 0 }),
        s.box(0xFFE9A0, { 0.3, 0.55, 0.1 }, { 0, height * 0.7, -0.7 }, { round = 0.05, flat = true }),
        s.slab(colors.gold, { 0, 0, 0.7, 0.2, 0, 0.42 }, 0.04, { 0, height + 1.7, 0 }),
    }
end

function scenery.castle(stone, roof)
    return {
        shadow(6), s.box(stone, { 4, 2, 1.8 }, { 0, 1, 0 }, { round = 0.06 }), s.place(scenery.tower(stone, roof, 3.4), { 0, 0, 0.6 }, nil, 1.15),
        s.both(s.place(scenery.tower(stone, roof, 2.6), { 2, 0, -0.5 }, nil, 0.9)), s.cylinder(colors.dark_wood, { 1.1, 0.1, 2.6 }, { 0, 0, -0.9 }, { rot = { 90, 0, 0 } }),
    }
end

function scenery.volcano(stone, lava)
    return { s.cylinder(stone, { 5.5, 3 }, { 0, 1.5, 0 }, { taper = 0.3, sides = 9 }), s.cylinder(lava, { 2.4, 0.6 }, { 0, 2.76, 0 }, { taper = 0.7, sides = 9, flat = true, to = 0xFFE25A }) }
end

function scenery.pyramid(stone)
    return s.times(4, function(i) return s.box(colors.lighter(stone, 0.06 * i), { 5.4 - 1.15 * i, 0.75, 5.4 - 1.15 * i }, { 0, 0.75 * i - 0.37, 0 }, { round = 0.05, rot = { 0, 20, 0 } }) end)
end

function scenery.peak(stone)
    return { s.cone(stone, { 5, 4.2 }, { 0, 2.1, 0 }, { sides = 7 }), s.cone(colors.white, { 2.15, 1.75 }, { 0, 3.38, 0 }, { sides = 7 }), s.cone(stone, { 3, 2.4 }, { 1.9, 1.2, -0.6 }, { sides = 6, to = colors.white }) }
end

function scenery.cloud()
    return { s.ball(colors.white, { 2.4, 1.6 }, nil, { bare = true, flat = true }), s.both(s.ball(colors.white, { 1.8, 1.1 }, { 1.25, -0.25, 0 }, { bare = true, flat = true })) }
end

-- `tiles` are the floor's two colours. `tall` things stand well away from the arena, `low` ones near it, `litter` lies
-- everywhere, and the `landmark` crowns the world's map. The `sea` surrounds that map; the `sky` runs from the horizon up.
scenery.worlds = {
    {
        ground = 0x6DBE55, tiles = { 0xA5DB74, 0x96D168 }, kerb = 0xE6D9B8, sea = 0x5FC4F0, road = 0xF2DFA8, sky = { 0xD8F2FF, 0x5FB4F5 },
        tall = function() return { scenery.tree(0x4FB04F), scenery.tree(0x7FCB4A), scenery.tree(0xFFA8C4), scenery.pine(0x3A9A5A, 0x6FCB6A) } end,
        low = function() return { scenery.bush(0x4FB04F, 0xFF5A6E), scenery.bush(0x62BE4F), scenery.rocks(0xB5AFC2), scenery.toadstool(0xF2553D), scenery.fence() } end,
        litter = function() return { scenery.tuft(0x7DBF55), scenery.flowers(colors.white), scenery.tuft(0x8ACB5E), scenery.flowers(0xFFB8D0) } end,
        pond = function() return scenery.pond(0x6FD0F5, 0xE6D9B8) end,
        landmark = function() return scenery.castle(0xF3EAD9, 0x4F7FD0) end,
    },
    {
        ground = 0xE9BE72, tiles = { 0xF7E2B0, 0xEFD39A }, kerb = 0xD08F5A, sea = 0x4FCFD0, road = 0xFFF3D6, sky = { 0xFFEFC8, 0x6FC0F0 },
        tall = function() return { scenery.palm(0x4FB868), scenery.column(0xF0DDB8, 3), scenery.palm(0x7FC44A) } end,
        low = function() return { scenery.cactus(), scenery.rocks(0xC98A5A), scenery.column(0xF0DDB8, 0.9), scenery.bush(0xA9B84F) } end,
        litter = function() return { scenery.pebbles(0xDDB87F), scenery.tuft(0xCFB45F) } end,
        pond = function() return scenery.pond(0x4FCFD0, 0x8FC45F) end,
        landmark = function() return scenery.pyramid(0xE0A85F) end,
    },
    {
        ground = 0xE6F1FC, tiles = { 0xB5DFF7, 0xA3D3F2 }, kerb = 0xF7FBFF, sea = 0x4F86D0, road = 0xA9C4E8, sky = { 0xF5EEFF, 0x7F9FE8 },
        tall = function() return { scenery.pine(0x3A8A80, colors.white), scenery.pine(0x4F9AA8, colors.white), s.place(scenery.crystals(0x7FD0F5), nil, nil, 1.6) } end,
        low = function() return { scenery.crystals(0x8FD8FF), scenery.rocks(0x9FAECB), scenery.bush(0xF7FBFF), scenery.snowman() } end,
        litter = function() return { scenery.pebbles(0xD8EDFF), scenery.pebbles(0xC8E6FA) } end,
        pond = function() return scenery.pond(0x8FD0F5, colors.white) end,
        landmark = function() return scenery.peak(0x8FA5D0) end,
    },
    {
        ground = 0x5E4450, tiles = { 0xA88578, 0x9A776E }, kerb = 0x54445A, sea = 0xF2702E, road = 0xC9A088, sky = { 0xFF9A5A, 0x5A2E55 },
        tall = function() return { scenery.dead_tree(0x463846), s.place(scenery.volcano(0x6F5560, 0xFF6A2E), nil, nil, 0.6), scenery.column(0x6F6478, 2.2, 0xFF8A2E) } end,
        low = function() return { scenery.rocks(0x7A606A), scenery.crystals(0xFF6A4A), scenery.rocks(0x54445A) } end,
        litter = function() return { scenery.pebbles(0x86676A), scenery.pebbles(0xC9805A) } end,
        pond = function() return scenery.pond(0xFF6A2E, 0x463846, 0xFFE25A) end,
        landmark = function() return scenery.volcano(0x6F5560, 0xFF6A2E) end,
    },
    {
        ground = 0x3F3A70, tiles = { 0x8D88BE, 0x7F79B2 }, kerb = 0xD9B45F, sea = 0x231F4A, road = 0xA9A2D9, sky = { 0x9A5AC0, 0x1A1845 },
        tall = function() return { scenery.column(0x8F8AC0, 2.8, 0x5FDCFF), scenery.dead_tree(0x2E2850), scenery.tree(0x7A5AC8), scenery.tower(0x7F79B2, 0xB0408F, 2.6) } end,
        low = function() return { scenery.crystals(0xCF6BFF), scenery.toadstool(0x5FDCFF), scenery.rocks(0x625C98), scenery.bush(0x55489A, 0xFFE25A) } end,
        litter = function() return { scenery.pebbles(0x706AA5), scenery.tuft(0x6A62A8) } end,
        pond = function() return scenery.pond(0x9259D9, 0x2E2850, 0xF0B8FF) end,
        landmark = function() return scenery.castle(0x6F69A5, 0xB0408F) end,
    },
}

-- What a world's row gives: colours, and the scenery that its arenas, map and background are made from.
local WORLD = { sky = { 'list', of = 'number' }, tiles = { 'list', of = 'number' } }
for name in ('ground kerb sea road'):gmatch('%S+') do WORLD[name] = 'whole' end
for name in ('tall low litter pond landmark'):gmatch('%S+') do WORLD[name] = 'function' end
for number, world in ipairs(scenery.worlds) do need(('the world %d of art.places.scenery'):format(number), world, WORLD, 'a world') end

return scenery
