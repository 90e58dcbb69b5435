-- The emitters that effects are put together from. Times are in seconds and sizes in arena units.
local colors = require('art.colors')
local fields = require('fields')
local layers = require('art.layers')
local s = require('art.shapes')

local parts = {}

local RENDERER_FIELDS = {
    Sprite = true, Mesh = true, Align = true, Stretch = true, Lift = true, ColorOverLife = true, SizeOverLife = true,
    Glow = true, Pulse = true, PulseRate = true, SortingOrder = true,
}

-- Through the given colours, fading at the end.
function parts.fade(color, last, alpha)
    alpha, last = alpha or 1, last or color
    return { colors.rgba(color, alpha), colors.rgba(colors.mix(color, last, 0.6), alpha), colors.rgba(last, alpha * 0.85), colors.rgba(last, 0) }
end

-- In and out again; a lasting part rests in the middle.
function parts.swell(color, alpha) return { colors.rgba(color, 0), colors.rgba(color, alpha or 1), colors.rgba(color, 0) } end

parts.POP = { 0.4, 1, 0.9, 0.6, 0 }
parts.GROW = { 0.15, 0.7, 0.92, 1 }
parts.SHRINK = { 1, 0.8, 0 }

local LAYER_NAMES = {}
for name, number in pairs(layers) do
    if type(number) == 'number' then LAYER_NAMES[#LAYER_NAMES + 1] = name end
end

-- The options of an emitter besides its components' capitalised fields.
local EMITTER = fields.optional {
    count = { 'whole', min = 0 }, at = { 'list', of = 'number' }, rot = { 'list', of = 'number' },
    queue = { 'text', values = { 'Backdrop', 'Ground', 'Solid', 'Transparent', 'Overlay' } }, unbounded = 'flag',
    on_stop = 'flag', follows = 'flag', layer = { 'text', values = LAYER_NAMES }, alpha = 'number',
}

-- The options that a helper below is given, held to the emitter's as they are given: at the author's line, not at the
-- effect's declaration, which may be far from it.
local function options(changes)
    if changes then need('an emitter', fields.own_options(changes), EMITTER, 'an emitter') end
    return changes
end

-- One emitter. Its description holds fields of ParticleSystem and ParticleRenderer, and also `count` (one burst), `at`,
-- `rot`, `queue` (a RenderQueue), `unbounded` (on the ground, not cut to the arena), `on_stop` (it plays only when
-- the effect is stopped), `follows` (its unit) and `layer`; `what` names it in a message about its options.
function parts.node(name, description, extra_component, what)
    need(what or ('the emitter ' .. name), fields.own_options(description), EMITTER, 'an emitter')
    local system, renderer = {}, {}
    for key, value in pairs(description) do
        if RENDERER_FIELDS[key] then
            renderer[key] = value
        elseif key:find('^%u') then
            system[key] = type(value) == 'number' and s.tidy(value) or value
        end
    end
    system.Bursts = description.count and { { Count = description.count } }
    renderer.SharedMaterial = description.queue and obj('Material') { Shader = 'Unlit', Queue = description.queue, Unbounded = description.unbounded }
    return node(name) {
        Position = description.at, Rotation = description.rot,
        obj('ParticleSystem', system), obj('ParticleRenderer', renderer), extra_component,
    }
end

-- One picture that appears, swells and fades.
function parts.flash(sprite, color, size, life, changes)
    return merge({ count = 1, Sprite = sprite, StartSize = size, Lifetime = life, SizeOverLife = parts.GROW, ColorOverLife = parts.fade(color), queue = 'Overlay' }, options(changes))
end

-- One picture or mesh that stays until the effect is stopped.
function parts.lasting(look, color, size, changes)
    return merge({
        count = 1, Loop = true, Sustain = 0.5, Lifetime = 0.3, StartSize = size, ColorOverLife = parts.swell(color, changes and changes.alpha),
        Sprite = type(look) == 'string' and look or nil, Mesh = type(look) == 'table' and s.mesh(look) or nil,
    }, options(changes))
end

-- Pieces thrown outwards that slow down.
function parts.spray(sprite, color, count, size, speed, life, changes)
    return merge({
        count = count, Sprite = sprite, StartSize = size, StartSpeed = speed, Lifetime = life, Variation = 0.45, Drag = 4,
        RandomRotation = true, Spin = 200, SizeOverLife = parts.POP, ColorOverLife = { colors.rgba(colors.lighter(color, 0.6)), colors.rgba(color), colors.rgba(color) },
    }, options(changes))
end

function parts.streaks(color, count, length, speed, life, changes)
    return parts.spray('Streak', color, count, length, speed, life,
        merge({ Align = 'Velocity', Stretch = { 0.16, 1, 1 }, RandomRotation = false, Spin = 0, Drag = 7, SizeOverLife = parts.SHRINK, queue = 'Overlay' }, changes))
end

-- A steady flow of pieces that rise from a circle.
function parts.flow(sprite, color, rate, size, radius, changes)
    return merge({
        Loop = true, Duration = 1, Rate = rate, Shape = 'Fountain', Radius = radius, Sprite = sprite, StartSize = size, StartSpeed = 1.8,
        Lifetime = 0.8, Variation = 0.35, SizeOverLife = parts.POP, ColorOverLife = { colors.rgba(colors.lighter(color, 0.55)), colors.rgba(color), colors.rgba(color) },
    }, options(changes))
end

-- The same for a while only.
function parts.rise(sprite, color, rate, size, radius, duration, changes)
    return parts.flow(sprite, color, rate, size, radius, merge({ Loop = false, Duration = duration }, changes))
end

-- Pieces left behind by something that moves.
function parts.wake(sprite, color, per_unit, size, changes)
    return parts.flow(sprite, color, 0, size, 0.2, merge({ RateOverDistance = per_unit, WorldSpace = true, StartSpeed = 0.7, Lifetime = 0.42, RandomRotation = true }, changes))
end

-- Flat rings, one unit across, for meshes.
function parts.ring(hole, inner_alpha, arc)
    return s.disc(colors.white, 1, nil, { taper = hole, alpha = inner_alpha or 1, to_alpha = 1, flat = true, arc = arc })
end

function parts.dashes(count, hole, fill)
    return s.times(count, function(i) return parts.ring(hole, 1, { i * 360 / count, (i + fill) * 360 / count }) end)
end

-- A wave that spreads over the ground, as wide on the screen as it is deep: it shows a true radius.
function parts.wave(color, radius, life, changes)
    return merge({
        count = 1, Mesh = s.mesh(parts.ring(0.7, 0)), StartSize = 2 * radius, Lifetime = life, SizeOverLife = parts.GROW,
        ColorOverLife = parts.fade(colors.lighter(color), color), queue = 'Ground',
    }, options(changes))
end

return parts
