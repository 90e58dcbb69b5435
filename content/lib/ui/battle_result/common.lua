-- What the steps of the battle's results share.
local ui = require('ui.kit')
local theme = ui.theme
local common = {}

-- BattleResultMenu's canvases.
common.slots = {}
for index, name in ipairs {
    'root', 'base', 'title', 'raid', 'ranking', 'defence_boss', 'defence_quest', 'player_exp', 'character_exp', 'rank_up',
    'first_bonus', 'clear_bonus', 'orbs', 'item_box', 'tap', 'follow', 'follow_multi', 'dialog', 'dialog_root', 'arena',
    'arena_rank', 'arena_points', 'arena_title',
} do common.slots[name] = index - 1 end

function common.times(count, make)
    local list = {}
    for index = 1, count do list[index] = make(index) end
    return list
end

-- One step: it slides in, and its window stacks the `rows` above the foot of the screen.
function common.step(slot, title, rows, class, field)
    local window = ui.window {
        title = title, size = { 980, 0 }, padding = { 40, 92, 40, 44 }, spacing = 14, anchor = 'bottom', at = { 0, 150 }, rows,
    }
    return ui.canvas { slot = common.slots[slot], style = 'right', class and ui.widget(class) { bind = field, window } or window }
end

-- A caption with a number at the right, which `bind` binds.
common.line = ui.builder('a line', 'common.line',
    ui.options { 'name', 'height', 'label', 'color', 'icon', 'rate', 'font' }, function(words, bind, p)
    p = p or {}
    return ui.inset {
        name = p.name, size = { 900, p.height or 80 },
        ui.text { words, bind = p.label, align = 'left', color = p.color, inset = { p.icon and 96 or 28, 0, 380, 0 } },
        p.icon and ui.icon { sprite = p.icon, anchor = 'left', at = { 20, 0 }, size = 64 },
        p.rate and ui.label { bind = p.rate, color = theme.good, align = 'right', anchor = 'right', at = { -250, 0 }, size = { 130, 60 } },
        ui.number {
            '0', bind = bind, font = p.font or theme.heading, align = 'right', anchor = 'right', at = { -28, 0 },
            size = { p.rate and 210 or 340, p.height or 80 }, ui.letter_pop { PlayOnEnable = true },
        },
    }
end, 3)

-- A bar of experience, of which `ExpGaugeMask` shows a part.
common.gauge = ui.builder('a gauge', 'common.gauge', ui.image, function(color, p)
    local width, height = p.size[1] - 8, p.size[2] - 8
    return ui.image(merge({ name = 'Gauge', sprite = 'gauge' }, p, {
        ui.group {
            bind = 'ExpGaugeMask', clip = true, anchor = 'left', at = { 4, 0 }, size = { width, height },
            ui.image { sprite = 'gauge_fill', color = color, anchor = 'left', size = { width, height } },
        },
    }))
end, 2)

-- A rank with the way to the next one.
function common.rank(caption)
    return ui.list_row {
        size = { 900, 190 },
        ui.text { caption, color = theme.gold, font = 32, anchor = 'top_left', at = { 20, -16 }, size = { 220, 48 } },
        ui.number { bind = { 'Rank', 'TypefaceAnimation[]' }, font = 96, anchor = 'bottom_left', at = { 20, 14 }, size = { 220, 120 }, ui.letter_pop() },
        ui.text { '次のランクまで', font = 32, color = theme.mist, align = 'left', anchor = 'top_left', at = { 270, -34 }, size = { 300, 56 } },
        ui.label { bind = 'ExpNeed', font = theme.heading, align = 'right', anchor = 'top_right', at = { -36, -30 }, size = { 280, 60 } },
        common.gauge(theme.mana, { anchor = 'bottom_right', at = { -30, 40 }, size = { 606, 44 } }),
    }
end

-- Stars that twinkle at the `places`, one after another.
common.twinkles = ui.builder('twinkles', 'common.twinkles', ui.group, function(places, size, p)
    return ui.group(merge(p, map(places, function(at, index)
        local start = (index - 1) / #places * 0.8
        return ui.image {
            sprite = 'sparkle', color = theme.bright_gold, at = at, size = size, scale = 0,
            ui.motion.animator { { 'twinkle', loop = true, length = 1.3, [':scale'] = { 0, 0, start + 0.01, 0, start + 0.2, 1, start + 0.5, 0 } } },
        }
    end)))
end, 3)

return common
