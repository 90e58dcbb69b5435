-- The map of a world: an island in the XY plane, for a camera that looks along +Z.
local Diorama = require('art.places.diorama')
local arenas = require('art.places.arenas')
local colors = require('art.colors')
local s = require('art.shapes')
local worlds = require('art.places.worlds')

-- `SIZE` is what the map camera can see at the ends of its default range. `POINTS` suit a world of four areas.
local maps = { SIZE = { 13.2, 14.8 }, POINTS = { { -1.8, -3 }, { 1.6, -1.4 }, { -1.4, 0.5 }, { 1.2, 2.4 } } }

local ELEVATION, PIXELS_PER_UNIT, SCENERY_SCALE = 38, 135, 0.36
local ROAD_STEPS = 32
local ISLAND = { 4.9, 5.3 }

-- How far out the coast lies in each direction, as a share of the island's size.
local function coast(angle, number) return 1 + 0.09 * s.sin(3 * angle + 70 * number) + 0.05 * s.sin(7 * angle + 40 * number) end

local function inland(x, y, number)
    local u, v = x / ISLAND[1], y / ISLAND[2]
    return coast(math.deg(math.atan(u, v)), number) - math.sqrt(u * u + v * v)
end

local function island(scene, world, number)
    local outline = {}
    for angle = 0, 355, 5 do
        local reach = coast(angle, number)
        outline = concat(outline, { ISLAND[1] * reach * s.sin(angle), ISLAND[2] * reach * s.cos(angle) * scene.depth })
    end
    local function layer(color, scale, top, thickness, options)
        return s.slab(color, outline, thickness, { 0, top - thickness / 2, 0 }, merge({ rot = { 90, 0, 0 }, size = scale }, options))
    end
    local PAINT = { flat = true, bare = true }
    local waves = s.times(70, function()
        local at = scene:at(maps.SIZE[1] * (math.random() - 0.5), maps.SIZE[2] * (math.random() - 0.5), -0.9)
        return s.disc(colors.lighter(world.sea, 0.4), { 0.35 + 0.5 * math.random(), 0.1 }, at, PAINT)
    end)
    return {
        waves, layer(colors.lighter(world.sea, 0.2), 1.14, -0.8, 0.02, PAINT), layer(colors.lighter(world.sea, 0.65), 1.04, -0.7, 0.02, PAINT),
        layer(colors.mix(world.kerb, colors.dark_wood, 0.55), 0.99, -0.15, 0.55), layer(world.ground, 1, 0, 0.18, { flat = true }),
    }
end

local function road(scene, world, points)
    local parts = {}
    for index, point in ipairs(points) do
        local from = points[index - 1] or point
        for step = 0, ROAD_STEPS do
            local x, y = from[1] + (point[1] - from[1]) * step / ROAD_STEPS, from[2] + (point[2] - from[2]) * step / ROAD_STEPS
            local width = step == ROAD_STEPS and 1.5 or 0.6
            parts[#parts + 1] = s.disc(world.road, { width, width * 1.15 }, scene:at(x, y, 0.02), { flat = true })
            scene:reserve(x, y - 0.25, width * 0.65)
        end
    end
    return parts
end

-- `points` lists the areas' places { x, y } in order; a road joins them, and the landmark stands behind the last.
function maps.picture(number, points)
    local world, scene = worlds[number], Diorama.new(ELEVATION)
    points = points or maps.POINTS
    scene:add_parts { island(scene, world, number), road(scene, world, points) }

    local goal = points[#points]
    scene:add(world.landmark, goal[1], goal[2] + 1.1, 0.45)
    scene:reserve(goal[1], goal[2] + 1.1, 1.3)
    local function within(margin) return function(x, y) return inland(x, y, number) > margin end end
    local extent = { 6, 6.5 }
    scene:scatter(world.pond, 7, extent, 0.7, within(0.22), SCENERY_SCALE)
    scene:scatter(world.litter, 110, extent, 0, within(0.06), SCENERY_SCALE * 1.2)
    scene:scatter(world.tall, 260, extent, 0.36, within(0.08), SCENERY_SCALE)
    scene:scatter(world.low, 120, extent, 0.26, within(0.06), SCENERY_SCALE)

    return obj('ModelPicture', merge(scene:view(maps.SIZE[2] / 2, colors.rgba(world.sea)), {
        Width = math.floor(maps.SIZE[1] * PIXELS_PER_UNIT), Height = math.floor(maps.SIZE[2] * PIXELS_PER_UNIT), OutlineWidth = 2.4,
    }))
end

-- A node that shows a map's picture behind everything else.
function maps.node(picture)
    return node('Map') { Position = { 0, 0, 5 }, arenas.backdrop(picture, maps.SIZE) }
end

return maps
