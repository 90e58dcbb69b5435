-- The sprites from which the kit's widgets are made. The white ones are meant to be tinted.
local theme = require('ui.theme')
local pic = require('ui.picture')
local skin = {}

local function define(name, p)
    skin[name] = pic.asset('hud/skin/' .. name .. '.png', p)
end

define('white', { size = 8, pic.box { size = 16 } })
define('round', { size = 48, border = 22, pic.box { size = 46, radius = 20 } })
define('pill', { size = 100, border = 49, pic.box { size = 98, radius = 49 } })
define('circle', { size = 192, mipmaps = true, pic.ellipse { size = 188 } })
define('ring', { size = 256, mipmaps = true, pic.ellipse { size = 250, stroke = 18 } })
define('outline', { size = 72, border = 34, pic.box { size = 70, radius = 28, stroke = 7 } })
define('glow', { size = 256, resolution = 0.5, pic.ellipse { size = 130, blur = 124 } })
define('shade', { size = { 8, 128 }, pic.box { size = { 16, 128 }, fill = '#ffffff00', fade = theme.white } })
define('arrow', { size = 96, pic.polygon { points = { { -18, 28 }, { 26, 0 }, { -18, -28 } }, radius = 7, outline = 6 } })
define('star', { size = 96, pic.star { size = 74, radius = 3, fill = theme.bright_gold, fade = theme.accent, outline = 5 } })
define('sparkle', { size = 96, pic.star { size = 90, tips = 4, inner = 0.24 } })
define('check', { size = 96, pic.line { points = { { -27, 0 }, { -8, -21 }, { 30, 25 } }, radius = 9, fill = theme.good, outline = 5 } })
define('cross', {
    size = 96,
    pic.line { points = { { -22, -22 }, { 22, 22 }, { 0, 0 }, { -22, 22 }, { 22, -22 } }, radius = 8, outline = 5 },
})
define('rays', {
    size = 512, resolution = 0.5,
    pic.star { size = 500, tips = 12, inner = 0.3, blur = 8, fade = '#ffffff00', gradient = 'Radial' },
})

-- A stripe across the screen that fades out at both ends, behind announcements.
define('band', {
    size = { 540, 96 }, border = { 0, 16 },
    pic.box { size = { 560, 92 }, fill = theme.gold },
    pic.box { size = { 560, 82 }, fill = '#22357a', fade = theme.ink },
    pic.box { at = { -300, 0 }, size = { 140, 300 }, blur = 110, blend = 'Erase' },
    pic.box { at = { 300, 0 }, size = { 140, 300 }, blur = 110, blend = 'Erase' },
})

local function corner_studs(reach)
    return map({ { 1, 1 }, { -1, 1 }, { 1, -1 }, { -1, -1 } }, function(side)
        return pic.star { at = { side[1] * reach, side[2] * reach }, size = 20, tips = 4, inner = 0.45, fill = theme.gold }
    end)
end

define('window', {
    size = 192, border = 80,
    pic.box { size = 182, radius = 46, fill = theme.bright_gold, fade = '#d0953a', outline = 4 },
    pic.box { size = 168, radius = 39, fill = '#22357a', fade = theme.night, outline = 2, outline_color = theme.bronze },
    pic.box { size = 150, radius = 31, stroke = 2, fill = '#f4c65940' },
    corner_studs(58),
})
define('panel', {
    size = 96, border = 40,
    pic.box { size = 90, radius = 26, fill = theme.gold, fade = theme.bronze, outline = 2 },
    pic.box { size = 82, radius = 22, fill = '#26397f', fade = '#17235a' },
})
define('row', {
    size = 96, border = 36,
    pic.box { size = 90, radius = 22, fill = '#6f88d4', fade = '#34488f', outline = 2 },
    pic.box { size = 84, radius = 19, fill = '#334a99', fade = '#23356f' },
})
define('inset', {
    size = 72, border = 30,
    pic.box { size = 70, radius = 22, fill = '#05081f', fade = '#3b519b' },
    pic.box { at = { 0, -0.5 }, size = { 65, 64 }, radius = 20, fill = '#0a1034', fade = '#101a48' },
})
define('balloon', { size = 96, border = 42, pic.box { size = 84, radius = 32, fill = theme.white, fade = '#ffeec4', outline = 5 } })
define('title', {
    size = { 200, 104 }, border = { 84, 0 },
    pic.polygon {
        points = { { -90, 0 }, { -62, 42 }, { 62, 42 }, { 90, 0 }, { 62, -42 }, { -62, -42 } }, radius = 5,
        fill = theme.bright_gold, fade = '#c98a30', outline = 4,
    },
    pic.polygon {
        points = { { -84, 0 }, { -59, 37 }, { 59, 37 }, { 84, 0 }, { 59, -37 }, { -59, -37 } }, radius = 3,
        fill = '#3f5fc9', fade = '#1b2a73',
    },
    pic.star { at = { -62, 0 }, size = 26, tips = 4, inner = 0.45, fill = theme.gold },
    pic.star { at = { 62, 0 }, size = 26, tips = 4, inner = 0.45, fill = theme.gold },
})
define('gauge', {
    size = { 48, 40 }, border = { 20, 19 },
    pic.box { size = { 46, 38 }, radius = 19, fill = '#8398d8', fade = '#4b5fa5' },
    pic.box { size = { 41, 33 }, radius = 17, fill = '#04061a', fade = '#131c48' },
})
define('gauge_fill', {
    size = { 40, 32 }, border = { 16, 15 },
    pic.box { size = { 40, 32 }, radius = 15, fill = '#f2f2f2', fade = '#a8a8a8' },
    pic.box { at = { 0, 8 }, size = { 26, 7 }, radius = 4, fill = theme.white },
})

-- A tile of faint diamonds for full-screen backgrounds.
define('pattern', { size = 120, tiled = true, pic.star { size = 120, tips = 4, inner = 0.7071 } })

-- Button faces by style: the colours at the top and the bottom, and the caption's outline.
skin.button_styles = {
    primary = { '#ffcf4d', '#f57a17', '#7a2f00' },
    normal = { '#5b9bff', '#2a51c9', '#12225f' },
    quiet = { '#56679f', '#2f3c70', '#121a40' },
    good = { '#86e26a', '#2c9d3f', '#0d4519' },
    danger = { '#ff7d6b', '#cf2b3e', '#560c1a' },
}

for style, colors in pairs(skin.button_styles) do
    local function face(size, radius, gloss)
        return {
            pic.box { size = size - 8, radius = radius, fill = theme.bright_gold, fade = theme.bronze, outline = 3 },
            pic.box { size = size - 17, radius = radius - 4, fill = theme.darker(colors[2], 0.4) },
            pic.box { at = { 0, 3 }, size = { size - 17, size - 23 }, radius = radius - 4, fill = colors[1], fade = colors[2] },
            gloss,
        }
    end
    local shine = { fill = '#ffffff78', fade = '#ffffff08' }
    define('button_' .. style, {
        size = 112, border = { 46, 44 },
        face(112, 34, pic.box(merge(shine, { at = { 0, 27 }, size = { 78, 30 }, radius = 17 }))),
    })
    define('round_' .. style, {
        size = 144,
        face(144, 72, pic.ellipse(merge(shine, { at = { 0, 32 }, size = { 84, 52 } }))),
    })
end

-- An emoji with a dark outline, as a sprite.
function skin.emoji(character)
    return pic.asset(string.format('hud/skin/emoji_%x.png', utf8.codepoint(character)), {
        size = 128, mipmaps = true, pic.emoji { character, size = 110, outline = 5 },
    })
end

return skin
