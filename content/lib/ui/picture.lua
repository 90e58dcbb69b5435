-- Sprites made of layered shapes. Positions are from the middle, with Y up. Every layer takes:
--   at, size (a pair or one number), angle, fill (a colour), fade (the colour at the bottom) with optional
--   gradient = 'Horizontal' | 'Radial', outline with outline_color, stroke, blur, blend = 'Inside' | 'Erase'.
local fields = require('fields')
local theme = require('ui.theme')
local picture = {}

local function pair(value) return type(value) == 'number' and { value, value } or value end

local SIZE = { 'any', say = 'a number or a pair of numbers', check = function(value)
    local ok = type(value) == 'number' or (type(value) == 'table' and #value == 2 and type(value[1]) == 'number' and type(value[2]) == 'number')
    return not ok and 'it is neither' or nil
end }
local LAYER = fields.optional {
    at = { 'list', of = 'number' }, size = SIZE, angle = 'number', radius = 'number', points = { 'list', of = 'list' },
    stroke = 'number', blur = 'number', blend = { 'text', values = { 'Over', 'Inside', 'Erase' } }, silhouette = 'flag',
    fill = theme.COLOR, fade = theme.COLOR, gradient = { 'text', values = { 'Vertical', 'Horizontal', 'Radial' } },
    outline = 'number', outline_color = theme.COLOR,
}
local WORDS = fields.optional(merge(LAYER, { { 'text', empty = true }, width = 'number', align = { 'text', values = { 'left', 'center' } } }))
local RULES = {
    box = LAYER, ellipse = LAYER, polygon = LAYER, line = LAYER, emoji = merge(LAYER, { fields.optional { 'text' }[1] }),
    text = WORDS,
    star = fields.optional(merge(LAYER, { size = { 'number', optional = false }, tips = { 'whole', min = 2 }, inner = { 'number', above = 0 } })),
}

-- Holds a layer's options to its shape's rules, at the author's line.
local function checked(kind, p)
    return need('a picture layer (' .. kind .. ')', p, RULES[kind], 'pic.' .. kind)
end

local function layer(shape, p)
    return {
        Shape = shape, Center = p.at, Size = pair(p.size), Angle = p.angle, Radius = p.radius, Points = p.points,
        Text = p[1], Stroke = p.stroke, Blur = p.blur, Blend = p.blend, Silhouette = p.silhouette,
        Fill = p.fill and theme.rgba(p.fill), FillEnd = p.fade and theme.rgba(p.fade),
        Gradient = p.fade and (p.gradient or 'Vertical'),
        Outline = p.outline, OutlineColor = p.outline and theme.rgba(p.outline_color or theme.ink),
        FlushLeft = p.align == 'left' or nil,
    }
end

function picture.box(p) return layer('Box', checked('box', p)) end
function picture.ellipse(p) return layer('Ellipse', checked('ellipse', p)) end
-- `points` are pairs; `radius` rounds a polygon and is half a line's width.
function picture.polygon(p) return layer('Polygon', checked('polygon', p)) end
function picture.line(p) return layer('Line', checked('line', p)) end
function picture.emoji(p) return layer('Emoji', checked('emoji', p)) end
-- picture.text{ 'words', size = 60, width = 400 }: smaller if it would be wider than `width`; with align = 'left'
-- shorter words start at the left end of `width` instead of standing in its middle.
function picture.text(p) return layer('Text', merge(checked('text', p), { size = { p.width or 0, p.size } })) end

-- A star of `tips` points; `inner` is its waist as a share of its size. With inner = 1 it is a regular polygon.
function picture.star(p)
    checked('star', p)
    local tips, points = p.tips or 5, {}
    for i = 0, 2 * tips - 1 do
        local reach = p.size / 2 * (i % 2 == 0 and 1 or p.inner or 0.5)
        points[#points + 1] = { reach * math.sin(i * math.pi / tips), reach * math.cos(i * math.pi / tips) }
    end
    return layer('Polygon', merge(p, { points = points }))
end

local function flatten(items, layers)
    for _, item in ipairs(items) do
        if item and item.Shape then table.insert(layers, item) elseif item then flatten(item, layers) end
    end
    return layers
end

-- picture.sprite{ size =, border =, resolution =, tiled =, layers or lists of them ... }: a sprite to use in place.
local SPRITE = fields.optional {
    { 'any', say = 'a layer, a list of layers or false' }, size = { 'any', optional = false, say = SIZE.say, check = SIZE.check },
    border = { 'any', say = 'a number, a pair or four numbers' }, resolution = { 'number', above = 0 }, tiled = 'flag',
    mipmaps = 'flag', name = 'text',
}

function picture.sprite(p)
    need('a sprite', p, SPRITE, 'pic.sprite')
    local size = pair(p.size)
    return obj('Sprite') {
        Name = p.name, Size = size, Border = pair(p.border),
        Texture = obj('Picture') {
            Width = size[1], Height = size[2], Resolution = p.resolution, Repeat = p.tiled, Mipmaps = p.mipmaps,
            Layers = flatten(p, {}),
        },
    }
end

local declared = {}

-- The same as an asset, which all its users share; declaring a path again gives the first.
function picture.asset(path, p)
    declared[path] = declared[path] or asset(path, picture.sprite(p))
    return declared[path]
end

return picture
