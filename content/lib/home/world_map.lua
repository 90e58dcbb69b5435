-- What the map of a story world is made of: the islands, the route's dots and the fanfare of a new area.
local colors = require('art.colors')
local effects = require('art.effects')
local layers = require('art.layers')
local maps = require('art.places.maps')
local pictures = require('art.pictures')
local s = require('art.shapes')
local worlds = require('art.places.worlds')

local k, p = effects.kinds, effects.parts
local world_map = {}

local function declare(name, root) return template('home_world/prefab/' .. name .. '.prefab', layers.assign('HomeStage', root)) end

-- A picture that lies on the map, under the leader's feet.
function world_map.on_ground(sprite, width, order)
    return obj('SpriteRenderer') {
        Sprite = sprite, PixelsPerUnit = sprite.Size[1] / width, SortingOrder = order, SharedMaterial = obj('Material') { Shader = 'Unlit', Queue = 'Ground' },
    }
end

local dot = pictures.parts('RouteDot', s.ball(colors.gold, { 0.9, 0.75 }, nil, { gloss = true }), { 48, 48 })
world_map.route_dot = declare('route_dot', node('RouteDot') { world_map.on_ground(dot, 0.22, 0) })
world_map.flash = obj('Material') { Shader = 'Unlit', Queue = 'Ground', Glow = 1 }

world_map.gathering = declare('point_gathering', node('Gathering') {
    effects.nodes {
        p.streaks(k.tones.light.color, nil, 0.5, -4, 0.3, { Rate = 30, Duration = 1.2, Radius = 1.4, FromRim = true, Drag = 0 }),
        p.flash('Glow', colors.white, 1.8, 1.5, { SizeOverLife = { 0, 1 } }),
    },
})
world_map.opening = declare('point_opening', node('Opening') { effects.nodes { k.ring(k.tones.light, 1.5), p.spray('Star', colors.gold, 12, 0.35, 6, 0.8) } })

-- What drifts across the camera in each world: the shape, its colour, and how fast it rises.
local WEATHER = { { 'Leaf', 0xFFB8D0, -0.7 }, { 'Sparkle', 0xFFF3D6, 0.2 }, { 'Snowflake', colors.white, -0.8 }, { 'Flame', 0xFFB52E, 0.9 }, { 'Sparkle', 0xE3CCFF, 0.3 } }

local function weather(number)
    local sprite, color, speed = table.unpack(WEATHER[number])
    return p.flow(sprite, color, 5, 0.18, 0, {
        Shape = 'Box', BoxSize = { 8, 12, 0 }, at = { 0, 0, 2 }, StartSpeed = speed, Lifetime = 4, RandomRotation = sprite ~= 'Flame',
        Spin = sprite ~= 'Flame' and 70 or 0, WorldSpace = true, SizeOverLife = { 0, 1, 1, 1, 0 }, queue = 'Overlay',
    })
end

-- The places of a world's areas, from the tables. Its harder courses share the map of the first.
local function area_points(number)
    local world_id
    for _, row in ipairs(master_table('quest/world')) do
        if row.identity_id == number and row.pk < (world_id or math.huge) then world_id = row.pk end
    end
    local points = map(master_table('quest/area'), function(row) return row.world_id == world_id and { row.position_x / 10, row.position_y / 10 } or nil end)
    return points[1] and points
end

-- The node with HomeStageHolder. `ref(node)` gives a reference to a node of the same template.
function world_map.stages(ref)
    local stages = map(worlds, function(_, number)
        local path = 'home_world/map/world' .. number .. '.png'
        at_end(function() asset(path, maps.picture(number, area_points(number))) end)
        local drifting = node('Weather') { effects.nodes(weather(number)) }
        return node('World' .. number) {
            obj('HomeViewMapSetting') {
                CameraEffects = ref(drifting), DefaultCameraOffset = { 0, 0.5, 0 }, CameraMoveRectMin = { -2.5, -2 }, CameraMoveRectMax = { 2.5, 2 },
            },
            maps.node(asset_ref(path)), drifting,
        }
    end)
    return node('Stages') { Active = false, obj('HomeStageHolder') { Stages = map(stages, ref) }, stages }
end

return world_map
