-- A world as a traveller sees it, under its sky: the stage at home, and painted backgrounds.
local Diorama = require('art.places.diorama')
local colors = require('art.colors')
local s = require('art.shapes')
local scenery = require('art.places.scenery')
local worlds = require('art.places.worlds')

local vistas = {}

local PAINT = { flat = true, bare = true }
local CLOUD = asset('model/scenery/cloud.mesh', s.mesh(scenery.cloud()))
local HOUSES = map({ 0xE8604A, 0x4F9AD8 }, function(roof, index) return asset('model/scenery/house' .. index .. '.mesh', s.mesh(scenery.house(roof))) end)

local function sky(world, width, from, to, z)
    return { Shape = 'Quad', Size = { width, to - from, 1 }, Position = { 0, (from + to) / 2, z }, Tint = world.sky[1], EndTint = world.sky[2], Unlit = true }
end

local function hill(world, haze, size, at) return s.ball(colors.mix(world.ground, world.sky[1], haze), size, at, merge(PAINT, { arc = { 0, 90 } })) end

local function pick(list, index) return list[(index - 1) % #list + 1] end

-- The home stage ------------------------------------------------------------------------------------------------------

local function plaza(world)
    local function ring(color, width, height) return s.disc(color, width, { 0, height, 0 }, { flat = true, sides = 40 }) end
    return {
        s.disc(colors.lighter(world.ground, 0.12), 90, { 0, -0.2, 0 }, { flat = true, sides = 24, to = colors.mix(world.ground, world.sky[1], 0.3) }),
        s.box(world.road, { 2.2, 0.02, 22 }, { 0, -0.15, 14 }, PAINT),
        s.cylinder(colors.darker(world.kerb, 0.12), { 8.4, 0.2 }, { 0, -0.13, 0 }, { sides = 40 }),
        ring(colors.lighter(world.kerb, 0.3), 7.8, -0.02), ring(world.kerb, 5.4, -0.01), ring(colors.lighter(world.kerb, 0.45), 5, 0),
        hill(world, 0.55, { 30, 13, 8 }, { -13, -0.2, 40 }), hill(world, 0.42, { 34, 9, 8 }, { 14, -0.2, 36 }),
    }
end

local function backdrop(world)
    return { sky(world, 160, -1, 26, 46), s.box(world.sky[2], { 160, 60, 0.1 }, { 0, 56, 46 }, PAINT) }
end

local function standing(name, mesh, x, y, z, scale, turn)
    return node(name) { Position = { x, y, z }, Scale = { scale, scale, scale }, Rotation = { 0, turn or 0, 0 }, obj('MeshRenderer') { Mesh = mesh } }
end

-- A round plaza, 8 units wide, at the origin, with a village and the world's landmark behind it along +Z. It suits a
-- camera at about (0, 4, -13) with a field of view of 45. Its child "Clouds" can be turned about Y; its first child is
-- the ground and its second the sky behind it.
function vistas.stage(number)
    local world = worlds[number]
    local trees = { { -5.2, 5 }, { 5.4, 5.6 }, { -3.2, 17 }, { 3.6, 18 }, { -8.5, 12 }, { 8.8, 13 }, { -7, 22 }, { 7.5, 23 } }
    local bushes = { { -3.4, 4.2 }, { 3.2, 4.6 }, { -2, 8 }, { 2.1, 9 }, { -3, -4.4 }, { 3.1, -4.2 } }
    local litter = { { -1.4, -5 }, { 1.2, -5.6 }, { -0.4, -6.4 }, { 2.2, -6.3 }, { -2.2, -6.2 }, { 4.3, 2.4 }, { -4.4, 2 } }
    return node('Stage') {
        node('Ground') { obj('MeshRenderer') { Mesh = s.mesh(plaza(world)) } },
        node('Sky') { obj('MeshRenderer') { Mesh = s.mesh(backdrop(world)) } },
        standing('Landmark', world.landmark, 0, -0.2, 27, 1.5),
        standing('House', HOUSES[1], -4.6, -0.2, 11, 1.15, -28), standing('House', HOUSES[2], 4.8, -0.2, 12, 1.15, 28),
        map(trees, function(at, index) return standing('Tree', pick(world.tall, index), at[1], -0.2, at[2], 1.2) end),
        map(bushes, function(at, index) return standing('Bush', pick(world.low, index), at[1], -0.2, at[2], 0.8) end),
        map(litter, function(at, index) return standing('Litter', pick(world.litter, index), at[1], -0.2, at[2], 0.9) end),
        node('Clouds') {
            s.times(9, function(i) return standing('Cloud', CLOUD, s.tidy(42 * s.sin(40 * i + 10)), 9 + 3.5 * (i % 3), s.tidy(42 * s.cos(40 * i + 10)), 1.7, 40 * i + 10) end),
        },
    }
end

-- A soft shadow for a figure that stands on solid ground.
function vistas.shadow(width)
    local blob = { s.disc(colors.ink, 0.7 * width, nil, { alpha = 0.25 }), s.disc(colors.ink, width, nil, { taper = 0.7, alpha = 0.25, to_alpha = 0 }) }
    return node('Shadow') {
        Position = { 0, 0.02, 0 }, obj('MeshRenderer') { Mesh = s.mesh(blob), SharedMaterial = obj('Material') { Shader = 'Unlit', Queue = 'Transparent' } },
    }
end

-- Painted backgrounds -------------------------------------------------------------------------------------------------

-- The fields of a ModelPicture in the screen's proportions, with the horizon a little above the middle.
function vistas.view(number)
    local world, elevation = worlds[number], 16
    local scene = Diorama.new(elevation)
    local horizon = scene:at(0, 1.6)[3]
    scene:add_parts {
        s.box(world.ground, { 14, 0.02, 44 }, { 0, -0.05, horizon - 22 }, PAINT), sky(world, 14, -2, 9, horizon + 5),
        hill(world, 0.55, { 9, 4.6, 1 }, { -3, -0.6, horizon + 2 }), hill(world, 0.35, { 10, 2.8, 1 }, { 3.4, -0.3, horizon + 1 }),
        s.slab(world.road, { -0.4, horizon - 3, 0.4, horizon - 3, 1.2, -12, 3, -36, -3, -36, -0.7, -12 }, 0.02, nil, merge(PAINT, { rot = { 90, 0, 0 } })),
    }
    scene:add(world.landmark, 0, 0.9, 0.75)
    for index, at in ipairs { { -3, 6.9 }, { 3.1, 5.4 }, { 1, 8 } } do scene:add(CLOUD, at[1], at[2] - 5.2, 0.5 + 0.1 * index, 0, 5.4) end

    -- Things grow towards the viewer, since the view itself has no perspective.
    for row, y in ipairs { 1, 0.2, -1.2, -3.2, -6 } do
        for _, side in ipairs { -1, 1 } do
            local scale = 0.3 + 0.2 * row
            scene:add(pick(world.tall, row + side + 1), side * (2.7 + 0.4 * row + 0.8 * (row % 2)), y, scale)
            scene:add(pick(world.low, row + side + 1), side * (1.2 + 0.42 * row), y - 1.2 * scale, 0.75 * scale)
            scene:add(pick(world.litter, row), side * (0.9 + 0.5 * row), y - 2 * scale, scale)
        end
    end
    return scene:view(9, colors.rgba(world.sky[2]))
end

return vistas
