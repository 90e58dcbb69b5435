-- Sprites made of layered shapes. Positions are from the middle, with Y up. Every layer takes:
--   at, size (a pair or one number), angle, fill (a colour), fade (the colour at the bottom) with optional
--   gradient = 'Horizontal' | 'Radial', outline with outline_color, stroke, blur, blend = 'Inside' | 'Erase'.
local theme = require('ui.theme')
local picture = {}

local function pair(value) return type(value) == 'number' and { value, value } or value end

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

function picture.box(p) return layer('Box', p) end
function picture.ellipse(p) return layer('Ellipse', p) end
-- `points` are pairs; `radius` rounds a polygon and is half a line's width.
function picture.polygon(p) return layer('Polygon', p) end
function picture.line(p) return layer('Line', p) end
function picture.emoji(p) return layer('Emoji', p) end
-- picture.text{ 'words', size = 60, width = 400 }: smaller if it would be wider than `width`; with align = 'left'
-- shorter words start at the left end of `width` instead of standing in its middle.
function picture.text(p) return layer('Text', merge(p, { size = { p.width or 0, p.size } })) end

-- A star of `tips` points; `inner` is its waist as a share of its size. With inner = 1 it is a regular polygon.
function picture.star(p)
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
function picture.sprite(p)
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
