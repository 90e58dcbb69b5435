-- The title logo, 1000 x 560: ui.image{ sprite = require('ui.logo'), size = { 1000, 560 } }.
local theme = require('ui.theme')
local pic = require('ui.picture')

local function wing(side)
    return map({ { 150, 330, 190, 20 }, { 150, 365, 120, 22 }, { 140, 320, 60, 20 } }, function(feather)
        return pic.polygon {
            points = { { side * 70, 50 }, { side * 70, feather[1] - 30 }, { side * feather[2], feather[3] + 30 } }, radius = feather[4] / 2,
            fill = theme.white, fade = '#8fc4ff', outline = 7,
        }
    end)
end

local name = { 'VANTORIN', at = { 0, -30 }, size = 176, width = 920 }

return pic.asset('hud/logo/title_logo.png', {
    size = { 1000, 560 },
    wing(-1), wing(1),
    pic.ellipse { at = { 0, 125 }, size = 250, fill = theme.bright_gold, fade = theme.bronze, outline = 8 },
    pic.ellipse { at = { 0, 125 }, size = 214, fill = '#6fc4ff', fade = '#1d3cae', gradient = 'Radial' },
    pic.star { at = { 0, 140 }, size = 160, radius = 4, fill = theme.white, fade = theme.accent, outline = 6 },
    pic.text(merge(name, { at = { 0, -42 }, fill = theme.ink, outline = 22 })),
    pic.text(merge(name, { fill = theme.ink, outline = 20 })),
    pic.text(merge(name, { fill = '#b5560f', outline = 9, outline_color = '#b5560f' })),
    pic.text(merge(name, { fill = theme.white, fade = '#ffab1f', outline = 2, outline_color = theme.bright_gold })),
    pic.polygon {
        at = { 0, -190 }, points = { { -310, 0 }, { -275, 40 }, { 275, 40 }, { 310, 0 }, { 275, -40 }, { -275, -40 } }, radius = 4,
        fill = '#3f5fc9', fade = '#16226a', outline = 6, outline_color = theme.gold,
    },
    pic.text { 'ヴァントリン', at = { 0, -190 }, size = 58, fill = theme.cream, outline = 5 },
    map({ { -440, 70, 64 }, { 450, -110, 52 }, { 405, 60, 36 } }, function(spark)
        return pic.star { at = { spark[1], spark[2] }, size = spark[3], tips = 4, inner = 0.22 }
    end),
})
