-- A world as a traveller sees it, under its sky: the stage at home, and painted backgrounds.
local Diorama = require('art.places.diorama')
local colors = require('art.colors')
local pic = require('ui.picture')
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

-- A picture that tiles: each layer is painted again a width or a height away, so that what leaves one edge comes
-- back in at the other. `across` and `down` say along which axes it tiles.
local function tiling(size, resolution, across, down, layers)
    local painted = {}
    for _, layer in ipairs(layers) do
        for _, dx in ipairs(across and { -1, 0, 1 } or { 0 }) do
            for _, dy in ipairs(down and { -1, 0, 1 } or { 0 }) do
                local at = layer.Center or { 0, 0 }
                painted[#painted + 1] = merge(layer, { Center = { s.tidy(at[1] + dx * size[1]), s.tidy(at[2] + dy * size[2]) } })
            end
        end
    end
    return obj('Picture') { Width = size[1], Height = size[2], Resolution = resolution, Repeat = true, Mipmaps = true, Layers = painted }
end

-- Soft light and shade with tufts of grass, painted in greys that the field's own colour tints.
local function meadow()
    local size, layers = 64, { pic.box { size = 64, fill = { 0.93, 0.93, 0.93, 1 } } }
    local function anywhere() return { s.tidy((math.random() - 0.5) * size), s.tidy((math.random() - 0.5) * size) } end
    for i = 1, 9 do
        local light = i % 2 == 1
        layers[#layers + 1] = pic.ellipse {
            at = anywhere(), size = { 14 + 12 * math.random(), 9 + 8 * math.random() }, angle = math.random(0, 180), blur = 7,
            fill = light and { 1, 1, 0.88, 0.75 } or { 0.8, 0.86, 0.88, 0.6 },
        }
    end
    for _ = 1, 46 do
        local at = anywhere()
        for _, lean in ipairs { -0.9, 0, 0.8 } do
            local top = { s.tidy(at[1] + lean), s.tidy(at[2] + 1.8 - 0.6 * math.abs(lean)) }
            layers[#layers + 1] = pic.line { points = { at, top }, radius = 0.32, fill = { 0.7, 0.79, 0.68, 0.85 } }
        end
    end
    for _ = 1, 16 do layers[#layers + 1] = pic.ellipse { at = anywhere(), size = 0.9, fill = { 1, 1, 0.94, 0.9 } } end
    return tiling({ size, size }, 4, true, true, layers)
end

-- The sky's own gradient with soft clouds low over the horizon, where the home shows it; it tiles across.
local function heavens(world)
    local size = { 128, 64 }
    local layers = { pic.box { size = size, fill = colors.rgba(world.sky[2]), fade = colors.rgba(world.sky[1]) } }
    -- Each cloud is a row of puffs, highest in the middle, over a flat shaded base.
    for i = 1, 6 do
        local x, y = s.tidy(-64 + 128 * (i - 1) / 6 + 10 * math.random()), s.tidy(-12 + 12 * math.random())
        local width = 18 + 12 * math.random()
        layers[#layers + 1] = pic.ellipse { at = { x, s.tidy(y - 1.2) }, size = { s.tidy(width * 1.05), 4.4 }, blur = 1.6, fill = { 0.86, 0.91, 1, 0.7 } }
        for puff = -2, 2 do
            local rise = 2 - math.abs(puff)
            layers[#layers + 1] = pic.ellipse {
                at = { s.tidy(x + puff * width / 5.5), s.tidy(y + 1.3 * rise) }, size = { s.tidy(width / 3), s.tidy(5 + 2.4 * rise) },
                blur = 1.4, fill = { 1, 1, 1, 0.82 },
            }
        end
    end
    return tiling(size, 3, true, false, layers)
end

local function textured(picture, tiles, parts)
    return obj('MeshRenderer') {
        Mesh = s.mesh(parts), SharedMaterial = obj('Material') { Shader = 'Unlit', Textures = { _MainTex = picture }, TextureScales = { _MainTex = tiles } },
    }
end

-- The field under the plaza; its picture repeats every 6 units.
local function field(world)
    local disc = s.disc(colors.lighter(world.ground, 0.16), 90, { 0, -0.2, 0 }, { flat = true, sides = 24, to = colors.mix(world.ground, world.sky[1], 0.3) })
    return textured(meadow(), { 15, 15 }, { disc })
end

-- The sky's picture shows three times across it.
local function backdrop(world)
    return textured(heavens(world), { 3, 1 }, { { Shape = 'Quad', Size = { 160, 27, 1 }, Position = { 0, 12.5, 46 }, Unlit = true } })
end

local function plaza(world)
    local function ring(color, width, height) return s.disc(color, width, { 0, height, 0 }, { flat = true, sides = 40 }) end
    return {
        s.box(world.road, { 2.2, 0.02, 22 }, { 0, -0.15, 14 }, PAINT),
        s.cylinder(colors.darker(world.kerb, 0.12), { 8.4, 0.2 }, { 0, -0.13, 0 }, { sides = 40 }),
        ring(colors.lighter(world.kerb, 0.3), 7.8, -0.02), ring(world.kerb, 5.4, -0.01), ring(colors.lighter(world.kerb, 0.45), 5, 0),
        hill(world, 0.55, { 30, 13, 8 }, { -13, -0.2, 40 }), hill(world, 0.42, { 34, 9, 8 }, { 14, -0.2, 36 }),
        -- Above the sky's picture, in the colour of its top.
        s.box(world.sky[2], { 160, 60, 0.1 }, { 0, 56, 46 }, PAINT),
    }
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
        node('Ground') { field(world) },
        node('Sky') { backdrop(world) },
        node('Plaza') { obj('MeshRenderer') { Mesh = s.mesh(plaza(world)) } },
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
