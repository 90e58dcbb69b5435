-- The pictures of the arenas.
local Diorama = require('art.places.diorama')
local colors = require('art.colors')
local s = require('art.shapes')

local arenas = {
    CAMERA = { 0, 2600, -4400 },
    -- Half the side of the square that a background covers.
    HALF_SIZE = 15.68,
    SQUARE = { 14, 16 },
    RADIUS = 7.5,
}

local PIXELS = 2048
local TILE = 2
local FLAT = { flat = true, bare = true }

local function tile_color(world, parity) return colors.mix(world.tiles[parity % 2 + 1], colors.white, 0.07 * math.random()) end

local function kerb_stone(world, index)
    return s.box(index % 2 == 0 and world.kerb or colors.darker(world.kerb, 0.08), { 0.98, 0.36, 0.95 }, { 0, 0.06, 0 }, { round = 0.12 })
end

local function square_floor(scene, world)
    local half_width, half_depth = arenas.SQUARE[1] / 2, arenas.SQUARE[2] / 2
    local parts = { s.box(colors.darker(world.tiles[2], 0.14), { 2 * half_width + 0.4, 0.02, (2 * half_depth + 0.4) * scene.depth }, { 0, -0.03, 0 }, FLAT) }
    for column = 1, 2 * half_width // TILE do
        for row = 1, 2 * half_depth // TILE do
            local at = scene:at((column - 0.5) * TILE - half_width, (row - 0.5) * TILE - half_depth, -0.01)
            parts[#parts + 1] = s.box(tile_color(world, column + row), { TILE - 0.07, 0.02, (TILE - 0.07) * scene.depth }, at, FLAT)
        end
    end
    for i = 0, 2 * half_width + 1 do
        local x = i - half_width - 0.5
        parts[#parts + 1] = { s.place(kerb_stone(world, i), scene:at(x, half_depth + 0.36)), s.place(kerb_stone(world, i), scene:at(x, -half_depth - 0.5)) }
    end
    for i = 1, 2 * half_depth do
        local stone = s.box(i % 2 == 0 and world.kerb or colors.darker(world.kerb, 0.08), { 0.62, 0.36, scene.depth - 0.04 }, scene:at(half_width + 0.42, i - half_depth - 0.55, 0.06), { round = 0.12 })
        parts[#parts + 1] = s.both(stone)
    end
    return parts, function(x, y) return math.max(math.abs(x) - half_width, math.abs(y) - half_depth) end
end

local function round_floor(scene, world)
    local radius, rings = arenas.RADIUS, 4
    local function circle(width) return { width, width * scene.depth } end
    local parts = { s.disc(colors.darker(world.tiles[2], 0.14), circle(2 * radius + 0.4), { 0, -0.02, 0 }, FLAT) }
    for ring = 1, rings do
        local outer, inner, count = radius * ring / rings - 0.035, radius * (ring - 1) / rings + 0.035, ring == 1 and 4 or 16
        local gap = math.deg(0.035 / outer)
        for i = 1, count do
            local arc = s.tidy_all { i * 360 / count + gap, (i + 1) * 360 / count - gap }
            parts[#parts + 1] = s.disc(tile_color(world, ring + i), circle(2 * outer), nil, { flat = true, taper = s.tidy(inner / outer), arc = arc })
        end
    end
    local stones = 48
    for i = 1, stones do
        local angle = i * 360 / stones
        local color = i % 2 == 0 and world.kerb or colors.darker(world.kerb, 0.08)
        local at = scene:at((radius + 0.52) * s.sin(angle), (radius + 0.52) * s.cos(angle) - 0.1, 0.06)
        parts[#parts + 1] = s.cylinder(color, { 0.98, 0.36, 0.9 * scene.depth }, at, { round = 0.14 })
    end
    return parts, function(x, y) return math.sqrt(x * x + y * y) - radius end
end

local function emblem(scene, world)
    local color = colors.lighter(world.tiles[1], 0.3)
    return {
        s.disc(color, { 5, 5 * scene.depth }, { 0, 0.012, 0 }, { flat = true, taper = 0.93, alpha = 0.7 }),
        s.around(2, s.disc(color, { 0.9, 3.8 * scene.depth }, { 0, 0.012, 0 }, { flat = true, sides = 4, alpha = 0.35 })),
        s.around(2, s.disc(color, { 3.8, 0.9 * scene.depth }, { 0, 0.014, 0 }, { flat = true, sides = 4, alpha = 0.35 })),
    }
end

-- Soft lighter and darker patches, which keep the ground from looking bare.
function arenas.patches(scene, world, extent, count)
    return s.times(count, function(i)
        local size = 2 + 4 * math.random()
        local color = i % 2 == 0 and colors.lighter(world.ground, 0.12) or colors.darker(world.ground, 0.06)
        local at = scene:at(extent[1] * (2 * math.random() - 1), extent[2] * (2 * math.random() - 1), -0.2 + 0.002 * i)
        return s.disc(color, { size, size * 1.2 }, at, FLAT)
    end)
end

-- `shape` is 'square' or 'round'.
function arenas.picture(world, shape)
    local scene = Diorama.new(math.deg(math.atan(arenas.CAMERA[2], -arenas.CAMERA[3])))
    local extent = { arenas.HALF_SIZE, arenas.HALF_SIZE + 2 }
    local floor, outside = (shape == 'round' and round_floor or square_floor)(scene, world)
    scene:add_parts { arenas.patches(scene, world, extent, 70), floor }
    scene:add_parts(emblem(scene, world))

    -- Nothing that stands in front of the arena may reach up into it.
    local function clear_by(margin, height)
        return function(x, y) return outside(x, y) > margin and outside(x, y + height) > margin - 0.6 and outside(x, y + height / 2) > margin - 0.3 end
    end
    scene:scatter(world.pond, 12, extent, 1.8, clear_by(3, 0))
    scene:scatter(world.litter, 150, extent, 0, function(x, y) return outside(x, y) > 1.2 end)
    scene:scatter(world.litter, 14, { 7, 8 }, 0, function(x, y) return outside(x, y) < -0.8 and x * x + y * y > 9 end, 0.8)
    scene:scatter(world.tall, 330, extent, 0.95, clear_by(2.1, 3.2))
    scene:scatter(world.low, 420, extent, 0.62, clear_by(1.5, 1.2))

    return obj('ModelPicture', merge(scene:view(arenas.HALF_SIZE, colors.rgba(world.ground)), { Width = PIXELS, Height = PIXELS, OutlineWidth = 2.2 }))
end

-- A renderer that shows a picture in its node's XY plane, behind everything else.
function arenas.backdrop(picture, size)
    return obj('MeshRenderer') {
        Mesh = obj('Mesh') { Parts = { { Shape = 'Quad', Size = { size[1], size[2], 1 } } } },
        SharedMaterial = obj('Material') { Shader = 'Unlit', Queue = 'Backdrop', Textures = { _MainTex = picture } },
    }
end

return arenas
