-- The parts that meshes are made of, and ways to arrange them. Models face +Z, with their right hand at +X.
-- Every maker takes (colour, size, position, options); a size may be one number. Options are `rot` (Euler angles),
-- `to` (colour at the top or end), `alpha`, `to_alpha`, `round`, `taper`, `arc`, `sides`, and the flags `bare` (no
-- outline), `flat` (unlit) and `gloss`. Lists of parts may be nested and may hold `false`.
local shapes = {}

local function tidy(value)
    local rounded = math.floor(value * 1000 + 0.5)
    return rounded % 1000 == 0 and rounded // 1000 or rounded / 1000
end

local function tidy_all(list)
    local result = {}
    for i = 1, #list do result[i] = tidy(list[i]) end
    return result
end

shapes.tidy, shapes.tidy_all = tidy, tidy_all

function shapes.sin(degrees) return math.sin(math.rad(degrees)) end
function shapes.cos(degrees) return math.cos(math.rad(degrees)) end
local sin, cos = shapes.sin, shapes.cos

local NO_OPTIONS = {}
local OPTIONS = require('fields').optional {
    rot = { 'list', of = 'number' }, to = 'any', alpha = 'number', to_alpha = 'number', round = 'number', taper = 'number',
    arc = { 'list', of = 'number' }, sides = { 'whole', min = 3 }, bare = 'flag', flat = 'flag', gloss = 'flag',
    size = 'any',
}

local function part(shape, color, size, position, options, points)
    options = options or NO_OPTIONS
    if options ~= NO_OPTIONS then need(('a part (%s)'):format(shape), options, OPTIONS, 'the shapes') end
    return {
        Shape = shape, Tint = color, Size = type(size) == 'number' and { size, size, size } or size,
        Position = position, Rotation = options.rot, Points = points,
        EndTint = options.to, Alpha = options.alpha, EndAlpha = options.to_alpha,
        Round = options.round, Taper = options.taper, Arc = options.arc, Sides = options.sides,
        bare = options.bare, Unlit = options.flat, Glossy = options.gloss,
    }
end

-- Two numbers are a width and a height.
local function turned(size) return type(size) == 'table' and #size == 2 and { size[1], size[2], size[1] } or size end

function shapes.ball(color, size, at, options) return part('Ball', color, turned(size), at, options) end
function shapes.box(color, size, at, options) return part('Box', color, turned(size), at, options) end
function shapes.cylinder(color, size, at, options) return part('Cylinder', color, turned(size), at, options) end
function shapes.torus(color, size, at, options) return part('Torus', color, turned(size), at, options) end

function shapes.cone(color, size, at, options)
    return part('Cylinder', color, turned(size), at, merge({ taper = 0 }, options))
end

-- `size` is a width, or a width and a depth; `taper` is the size of the hole.
function shapes.disc(color, size, at, options)
    return part('Disc', color, type(size) == 'table' and { size[1], 1, size[2] } or { size, 1, size }, at, options)
end

-- `profile` lists radius, y, radius, y... from the bottom up. The option `size` scales it.
function shapes.lathe(color, profile, at, options)
    return part('Lathe', color, options and options.size or 1, at, options, profile)
end

-- `outline` lists x, y, x, y...
function shapes.slab(color, outline, thickness, at, options)
    local size = options and options.size or 1
    return part('Slab', color, { size, size, thickness }, at, options, outline)
end

-- `knots` is a list of { x, y, z, radius }.
function shapes.tube(color, knots, options) return part('Tube', color, 1, nil, options, concat(table.unpack(knots))) end

-- A flat spot of paint that faces +Z.
function shapes.spot(color, width, height, at, options)
    return shapes.ball(color, { width, height, math.min(width, height) * 0.3 }, at, merge({ bare = true, flat = true }, options))
end

-- Outlines -----------------------------------------------------------------------------------------------------------

-- Completes the right half of an outline, given from the bottom to the top.
function shapes.symmetric(half)
    local outline = concat(half)
    for i = #half - 1, 1, -2 do
        if half[i] ~= 0 then table.move({ -half[i], half[i + 1] }, 1, 2, #outline + 1, outline) end
    end
    return outline
end

function shapes.star(points, outer, inner)
    local outline = {}
    for i = 0, 2 * points - 1 do
        local radius = i % 2 == 0 and outer or inner
        table.move({ radius * sin(i * 180 / points), radius * cos(i * 180 / points) }, 1, 2, #outline + 1, outline)
    end
    return outline
end

-- Arranging ----------------------------------------------------------------------------------------------------------

local function gather(item, into)
    if not item then return into end
    if item.Shape then
        into[#into + 1] = item
    else
        for i = 1, #item do gather(item[i], into) end
    end
    return into
end

local function copies(parts) return map(gather(parts, {}), function(original) return merge(original) end) end

-- Turns about Z, then X, then Y, as the engine does.
function shapes.rotate(euler, point)
    local x, y, z = point[1], point[2], point[3]
    x, y = x * cos(euler[3]) - y * sin(euler[3]), x * sin(euler[3]) + y * cos(euler[3])
    y, z = y * cos(euler[1]) - z * sin(euler[1]), y * sin(euler[1]) + z * cos(euler[1])
    z, x = z * cos(euler[2]) - x * sin(euler[2]), z * sin(euler[2]) + x * cos(euler[2])
    return { x, y, z }
end

local function compose(outer, inner)
    if not inner then return outer end
    local function axis(unit) return shapes.rotate(outer, shapes.rotate(inner, unit)) end
    local right, up, forward = axis { 1, 0, 0 }, axis { 0, 1, 0 }, axis { 0, 0, 1 }
    local pitch = math.deg(math.asin(math.max(-1, math.min(1, -forward[2]))))
    if math.abs(forward[2]) > 0.9999 then return { pitch, math.deg(math.atan(-right[3], right[1])), 0 } end
    return { pitch, math.deg(math.atan(forward[1], forward[3])), math.deg(math.atan(right[2], up[2])) }
end

local ORIGIN = { 0, 0, 0 }

-- Copies of the parts, scaled, then turned, then moved.
function shapes.place(parts, at, rot, scale)
    at, scale = at or ORIGIN, scale or 1
    return map(copies(parts), function(item)
        local p = rot and item.Position and shapes.rotate(rot, item.Position) or item.Position or ORIGIN
        item.Position = { at[1] + p[1] * scale, at[2] + p[2] * scale, at[3] + p[3] * scale }
        item.Rotation = rot and compose(rot, item.Rotation) or item.Rotation
        item.Size = { item.Size[1] * scale, item.Size[2] * scale, item.Size[3] * scale }
        item.Round = item.Round and item.Round * scale
        return item
    end)
end

-- Copies on the other side; parts on a right joint move to the left one.
function shapes.mirror(parts)
    return map(copies(parts), function(item)
        local p, r = item.Position, item.Rotation
        item.Position = p and { -p[1], p[2], p[3] }
        item.Rotation = r and { r[1], -r[2], -r[3] }
        item.Joint = item.Joint and item.Joint:gsub('^R_', 'L_')
        if item.Shape == 'Slab' or item.Shape == 'Tube' then item.Size = { -item.Size[1], item.Size[2], item.Size[3] } end
        return item
    end)
end

function shapes.both(parts) return { parts, shapes.mirror(parts) } end

-- `count` copies round the Y axis, over a full turn or from one angle to another.
function shapes.around(count, parts, from, to)
    local step = to and (to - from) / math.max(1, count - 1) or 360 / count
    local result = {}
    for i = 0, count - 1 do result[i + 1] = shapes.place(parts, nil, { 0, (from or 0) + i * step, 0 }) end
    return result
end

-- What `make(i)` gives for each i from 1 to `count`.
function shapes.times(count, make)
    local result = {}
    for i = 1, count do result[i] = make(i) or false end
    return result
end

-- Lays parts that face +Z on a ball of the given radii, `yaw` degrees to the right and `pitch` up.
function shapes.on_ball(radii, yaw, pitch, parts)
    local at = { radii[1] * sin(yaw) * cos(pitch), radii[2] * sin(pitch), radii[3] * cos(yaw) * cos(pitch) }
    return shapes.place(parts, at, { -pitch, yaw, 0 })
end

-- Gives the parts that have none a joint; their positions are then relative to it.
function shapes.on(joint, parts)
    return map(copies(parts), function(item)
        item.Joint = item.Joint or joint
        return item
    end)
end

function shapes.mesh(parts)
    return obj('Mesh') {
        Parts = map(copies(parts), function(item)
            for _, field in ipairs { 'Position', 'Rotation', 'Size', 'Points' } do
                item[field] = item[field] and tidy_all(item[field])
            end
            item.Round = item.Round and tidy(item.Round)
            if item.bare then item.Outline = false end
            item.bare = nil
            return item
        end),
    }
end

return shapes
