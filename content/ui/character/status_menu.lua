-- The character detail panel that every screen shares: the card, then skills, abilities, secret note and equipment.
local cards = require('ui.cards')
local icons = require('ui.icons')
local ui = require('ui.kit')
local theme = ui.theme

local ROW = 940

local function header(words)
    return ui.group {
        size = { ROW, 64 },
        ui.text { words, font = theme.body, color = theme.gold, align = 'left', inset = { 16, 0 } },
        ui.block { color = theme.gold, anchor = 'bottom_wide', size = 3, inset = { 8, 0 } },
    }
end

local function blank(bind, words)
    return ui.group { bind = bind, size = { ROW, 96 }, ui.list_row {}, ui.text { words, color = theme.mist } }
end

local skill_row = ui.widget('SkillStatus') {
    bind = 'SkillStatusBase', size = { ROW, 200 }, NormalHeight = 200,
    ui.list_row {},
    ui.icon { bind = 'Face', anchor = 'left', at = { 20, 0 }, size = 120 },
    ui.row {
        anchor = 'top_left', at = { 160, -12 }, size = { 200, 30 }, align = 'left', spacing = -4,
        map({ 1, 2, 3, 4, 5 }, function() return ui.icon { bind = 'Manas[]', sprite = icons.mana, size = 30 } end),
    },
    ui.label { bind = 'Name', font = 36, align = 'left', anchor = 'top_left', at = { 160, -44 }, size = { 560, 52 } },
    ui.text { 'Lv', bind = 'LevelLabel', font = theme.small, color = theme.mist, anchor = 'top_right', at = { -110, -20 }, size = { 50, 40 } },
    ui.number { bind = 'Level', font = 34, align = 'left', anchor = 'top_right', at = { -20, -18 }, size = { 90, 44 } },
    ui.text { bind = 'Desc', font = theme.small, color = theme.cream, align = 'left', wrap = true, anchor = 'bottom_left', at = { 160, 10 }, size = { 760, 92 } },
    ui.text { bind = 'LegendaryDesc', font = theme.small, color = '#ff8000', align = 'left', wrap = true, anchor = 'bottom_left', at = { 160, -60 }, size = { 760, 1 } },
}

local ability_row = ui.widget('AbilityStatus') {
    bind = 'AbilityStatusBase', size = { ROW, 180 },
    ui.list_row {},
    ui.icon { bind = 'Face', anchor = 'left', at = { 20, 0 }, size = 110 },
    ui.label { bind = 'Name', font = 36, align = 'left', anchor = 'top_left', at = { 150, -16 }, size = { 600, 52 } },
    ui.text { 'Lv', bind = 'LevelLabel', font = theme.small, color = theme.mist, anchor = 'top_right', at = { -110, -20 }, size = { 50, 40 } },
    ui.number { bind = 'Level', font = 34, align = 'left', anchor = 'top_right', at = { -20, -18 }, size = { 90, 44 } },
    ui.text { bind = 'Desc', font = theme.small, color = theme.cream, align = 'left', wrap = true, anchor = 'bottom_left', at = { 150, 10 }, size = { 770, 92 } },
}

local function equipment_row(index)
    return ui.widget('EquipmentStatus') {
        bind = 'EquipmentStatusBases[]', size = { ROW, 190 }, BlankName = 'なし',
        ui.list_row {},
        ui.group {
            anchor = 'left', at = { 16, 0 }, size = 160,
            ui.card { icon = 'Face', inset = 0 },
            cards.stars { anchor = 'bottom', at = { 0, -4 }, star = 28 },
            ui.icon { '🔒', bind = 'LockIcon', anchor = 'top_right', size = 48, active = false },
        },
        ui.label { bind = 'Name', font = 36, align = 'left', anchor = 'top_left', at = { 196, -18 }, size = { 560, 52 } },
        ui.inset { anchor = 'bottom_left', at = { 196, 18 }, size = { 560, 100 }, cards.stats { cell = { 270, 48 }, columns = 2, font = 30, inset = { 4, 2 } } },
        ui.round_button { icon = '🔓', bind = 'UnLockButton', click = 'OnClickUnLock', anchor = 'right', at = { -24, 0 }, size = 110, active = false },
        ui.round_button { icon = '🔒', bind = 'LockButton', click = 'OnClickLock', style = 'primary', anchor = 'right', at = { -24, 0 }, size = 110, active = false },
    }
end

local card = ui.widget('CharacterStatus') {
    bind = 'CharacterStatus', anchor = 'top', at = { 0, -40 }, size = { 1000, 430 },
    ui.panel {},
    ui.card { icon = 'Face', anchor = 'top_left', at = { 30, -30 }, size = 250 },
    ui.icon { bind = 'WeaponType', anchor = 'top_left', at = { 30, -30 }, size = 72 },
    cards.stars { anchor = 'top_left', at = { 40, -290 }, star = 38, align = 'left' },
    ui.text { bind = 'Title', font = 30, color = theme.gold, align = 'left', anchor = 'top_left', at = { 310, -30 }, size = { 560, 44 } },
    ui.label { bind = 'Name', font = theme.large, align = 'left', anchor = 'top_left', at = { 310, -76 }, size = { 560, 80 } },
    ui.text { bind = 'JobName', font = 30, color = theme.mist, align = 'left', anchor = 'top_left', at = { 310, -160 }, size = { 260, 44 } },
    ui.text { 'Lv', color = theme.gold, anchor = 'top_left', at = { 600, -160 }, size = { 60, 44 } },
    ui.number { bind = 'LevelCurrent', font = 40, align = 'right', anchor = 'top_left', at = { 660, -156 }, size = { 90, 50 } },
    ui.text { '/', color = theme.mist, anchor = 'top_left', at = { 752, -160 }, size = { 30, 44 } },
    ui.number { bind = 'LevelMax', font = 32, align = 'left', anchor = 'top_left', at = { 784, -160 }, size = { 90, 44 } },
    cards.stats { anchor = 'top_left', at = { 310, -222 }, size = { 640, 112 }, cell = { 316, 56 }, columns = 2, font = 36 },
    ui.text { 'ラック', font = theme.small, color = theme.good, align = 'right', anchor = 'top_left', at = { 310, -346 }, size = { 96, 44 } },
    ui.label { bind = 'Luck', font = 36, align = 'left', anchor = 'top_left', at = { 420, -346 }, size = { 200, 44 } },
}

template('hud/common/character_status_menu.prefab', ui.menu('CharacterStatusMenu') {
    order = theme.order.popup + 20,
    ui.canvas {},
    ui.canvas { ui.backdrop {} },
    ui.canvas {
        style = 'bottom',
        card,
        ui.inset {
            inset = { 40, 500, 40, 210 },
            ui.scroll {
                inset = 8, spacing = 10, padding = 10, list = 'SkillAbilityRoot',
                header('スキル'), header('アビリティ'), header('秘伝書'), header('装備'),
            },
        },
        ui.button { 'もどる', name = 'StatusBack', click = 'OnBack', style = 'quiet', back = true, anchor = 'bottom', at = { 0, 60 }, size = { 400, 120 } },
        ui.group {
            name = 'Originals', active = false,
            skill_row, ability_row,
            blank('SkillAndAbilityBlankBase', 'アビリティはありません'),
            blank('SecretNoteBlankBase', '秘伝書はありません'),
            equipment_row(1), equipment_row(2), equipment_row(3), equipment_row(4),
        },
    },
})
