-- The icon of a reward of any kind: rewards.icon{ bind = 'Field', size = 140 } is a MultiIcon; `count = false` leaves
-- out its number, and `count = 'beside'` writes it to the right of the icon, in a box `count_width` wide, for a
-- small icon whose figure may be long.
local icons = require('ui.icons')
local ui = require('ui.kit')

local rewards = {}

rewards.icon = ui.builder('a reward icon', 'rewards.icon',
    ui.options(ui.PLACED, { 'count', 'count_width' }), function(p)
    local size = p.size or 140
    local shows_count, beside = p.count ~= false, p.count == 'beside'
    local count_width = p.count_width or 120
    -- A count over the icon stands in from its frame by its outline too, which is drawn round the letters.
    local font = math.max(28, size // 5)
    local inside = 4 + math.ceil(font / 9)
    local number = shows_count and beside
        and ui.number { bind = 'Number', font = 28, align = 'left', anchor = 'left', at = { size + 4, 0 }, size = { count_width, size * 0.5 } }
        or shows_count and ui.number { bind = 'Number', font = font, align = 'right', anchor = 'bottom_right', at = { -inside, 0 }, size = { size - 2 * inside, size * 0.32 } }
    return ui.widget('MultiIcon')(merge(p, {
        size = size,
        ui.image { bind = 'IconBase', sprite = 'inset', active = false },
        ui.icon { bind = 'Sapphire', sprite = icons.sapphire, inset = size * 0.1, active = false },
        ui.icon { bind = 'Gold', sprite = icons.coin, inset = size * 0.1, active = false },
        ui.icon { bind = 'Face', inset = size * 0.05, active = false },
        number or nil,
    }))
end)

return rewards
