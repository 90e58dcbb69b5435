-- The cards and rows of the equipment and item screens: local parts = require('ui.equipment_parts').
local cards = require('ui.cards')
local ui = require('ui.kit')
local theme = ui.theme

local parts = {}

-- A lock that shows its state: the open padlock is always there, and the closed one covers it while locked.
local function lock_buttons(p)
    return ui.group(merge({ size = 96 }, p, {
        ui.round_button { bind = 'UnLockButton', click = 'OnClickUnLock', icon = '🔓', size = 96, style = 'quiet' },
        ui.round_button { bind = 'LockButton', click = 'OnClickLock', icon = '🔒', size = 96, active = false },
    }))
end

-- The values of a piece, with its element and ailment after them.
local function values(p)
    return ui.group(merge({ size = { 560, 176 } }, p, {
        cards.stats { anchor = 'top', size = { 560, 112 }, cell = { 276, 54 }, columns = 2, spacing = { 8, 4 }, font = 34 },
        ui.text { bind = 'ElementLabel', font = theme.small, align = 'left', anchor = 'bottom_left', at = { 10, 4 }, size = { 110, 48 } },
        ui.label { bind = 'Element', font = 32, align = 'left', anchor = 'bottom_left', at = { 120, 4 }, size = { 120, 48 } },
        ui.text { bind = 'StatusAilmentLabel', font = theme.small, align = 'left', anchor = 'bottom_left', at = { 280, 4 }, size = { 140, 48 } },
        ui.label { bind = 'StatusAilment', font = 32, align = 'left', anchor = 'bottom_left', at = { 420, 4 }, size = { 120, 48 } },
    }))
end

-- The large card of one piece, `width` wide and 300 tall: picture, name, rarity, values, description and, unless `lock`
-- is false, its lock.
parts.detail_card = ui.builder('a detail card', 'parts.detail_card',
    ui.options(ui.PLACED, { 'width', 'lock' }), function(p)
    local width = p.width or 960
    return ui.widget('EquipmentStatus')(merge({ size = { width, 300 }, BlankName = '装備なし' }, p, {
        ui.inset {},
        ui.tap_area {
            bind = 'FaceButton', click = 'OnClickFace', anchor = 'top_left', at = { 24, -24 }, size = 200, still = true,
            ui.card { icon = 'Face', inset = 0 },
            cards.stars { anchor = 'bottom', at = { 0, -10 }, star = 30 },
            ui.icon { '🔒', bind = 'LockIcon', anchor = 'top_right', size = 52, active = false },
            ui.badge { 'NEW', bind = 'NewTag', anchor = 'top_left', at = { -8, 8 }, size = { 92, 42 }, active = false },
        },
        ui.label { bind = 'Name', font = 40, align = 'left', anchor = 'top_left', at = { 248, -20 }, size = { width - 400, 60 } },
        values { anchor = 'top_left', at = { 248, -84 }, size = { width - 280, 176 } },
        ui.text { bind = 'Description', font = theme.small, color = theme.mist, align = 'left', wrap = true, anchor = 'bottom_left', at = { 24, 10 }, size = { width - 48, 48 } },
        p.lock ~= false and lock_buttons { anchor = 'top_right', at = { -20, -16 } } or nil,
    }))
end)

-- A square card of the equipment list, 176 across: its picture with the marks of the list.
parts.list_card = ui.builder('a list card', 'parts.list_card', cards.equipment, function(p)
    return cards.equipment(merge({ size = 176, active = false }, p, {
        ui.badge { '装備中', bind = 'EquipedTag', color = '#2f6fd8', anchor = 'bottom', at = { 0, 38 }, size = { 130, 44 }, active = false },
        ui.icon { '✔', bind = 'Selected', anchor = 'bottom_right', at = { -6, 6 }, size = 56, active = false },
    }))
end)

-- The grid of list cards in a scroll view; `list` binds the EquipmentList, and `view` ('Class.Field') its scroll view
-- for the menu around it too.
parts.equipment_list = ui.builder('an equipment list', 'parts.equipment_list',
    ui.options { 'columns', 'fields', 'list', 'view', 'inset', 'at', 'size', 'anchor' }, function(p)
    local card = parts.list_card { bind = 'EquipmentButtonBase' }
    -- The list places the cards itself, in a grid of this many columns.
    local grid = ui.group { name = 'Cards', bind = 'ListRoot', anchor = 'top_wide', size = 0 }
    return ui.widget('EquipmentList')(merge({ Columns = p.columns or 5, CellSize = { 176, 176 }, Spacing = { 14, 14 }, Padding = 14 }, p.fields, {
        bind = p.list, inset = p.inset, at = p.at, size = p.size, anchor = p.anchor,
        ui.inset {},
        ui.scroll { bind = p.view and { 'EquipmentListScrollRect', p.view } or 'EquipmentListScrollRect', content = grid, inset = 6 },
        ui.group { bind = 'FrameEquipment', anchor = 'top_wide', size = 0, touch = false },
        card,
    }))
end)

-- One passive skill of a piece, 900 x 120.
parts.passive_row = ui.builder('a passive row', 'parts.passive_row', ui.PLACED, function(p)
    return ui.widget('PassiveStatus')(merge({ size = { 900, 120 }, NormalColor = theme.rgba(theme.cream), RareColor = theme.rgba(theme.gold) }, p, {
        ui.list_row {},
        ui.label { bind = 'Name', font = 36, align = 'left', anchor = 'top_left', at = { 28, -10 }, size = { 520, 52 } },
        ui.text { bind = 'Desc', font = theme.small, color = theme.mist, align = 'left', anchor = 'bottom_left', at = { 28, 10 }, size = { 600, 48 } },
        ui.number { bind = 'CurrentValue', font = 40, align = 'right', anchor = 'right', at = { -200, 0 }, size = { 160, 60 } },
        ui.text { bind = 'MaxValue', font = theme.small, color = theme.mist, align = 'left', anchor = 'right', at = { -30, 0 }, size = { 160, 60 } },
    }))
end)

-- One active skill, and one ability, of a character: rows 900 wide.
parts.skill_row = ui.builder('a skill row', 'parts.skill_row', ui.PLACED, function(p)
    return ui.widget('SkillStatus')(merge({ size = { 900, 130 }, NormalHeight = 130, LegendaryHeight = 130 }, p, {
        ui.list_row {},
        ui.icon { bind = 'Face', anchor = 'left', at = { 18, 0 }, size = 96 },
        ui.label { bind = 'Name', font = 34, align = 'left', anchor = 'top_left', at = { 132, -10 }, size = { 560, 52 } },
        ui.text { bind = 'Desc', font = theme.small, color = theme.mist, align = 'left', anchor = 'bottom_left', at = { 132, 8 }, size = { 740, 56 } },
        ui.text { bind = 'Level', font = theme.small, align = 'right', anchor = 'top_right', at = { -24, -12 }, size = { 140, 44 } },
    }))
end)

parts.ability_row = ui.builder('an ability row', 'parts.ability_row', ui.PLACED, function(p)
    return ui.widget('AbilityStatus')(merge({ size = { 900, 130 } }, p, {
        ui.list_row {},
        ui.icon { bind = 'Face', anchor = 'left', at = { 18, 0 }, size = 96 },
        ui.label { bind = 'Name', font = 34, align = 'left', anchor = 'top_left', at = { 132, -10 }, size = { 560, 52 } },
        ui.text { bind = 'Desc', font = theme.small, color = theme.mist, align = 'left', anchor = 'bottom_left', at = { 132, 8 }, size = { 740, 56 } },
        ui.text { bind = 'Level', font = theme.small, align = 'right', anchor = 'top_right', at = { -24, -12 }, size = { 140, 44 } },
    }))
end)

return parts
