-- The icon of a reward of any kind: rewards.icon{ bind = 'Field', size = 140 } is a MultiIcon; `count = false` leaves
-- out its number.
local icons = require('ui.icons')
local ui = require('ui.kit')

local rewards = {}

function rewards.icon(p)
    local size = p.size or 140
    local shows_count = p.count ~= false
    p.count = nil
    return ui.widget('MultiIcon')(merge(p, {
        size = size,
        ui.image { bind = 'IconBase', sprite = 'inset', active = false },
        ui.icon { bind = 'Sapphire', sprite = icons.sapphire, inset = size * 0.1, active = false },
        ui.icon { bind = 'Gold', sprite = icons.coin, inset = size * 0.1, active = false },
        ui.icon { bind = 'Face', inset = size * 0.05, active = false },
        shows_count and ui.number { bind = 'Number', font = math.max(28, size // 5), align = 'right', anchor = 'bottom_right', at = { -4, 0 }, size = { size - 8, size * 0.32 } },
    }))
end

return rewards
