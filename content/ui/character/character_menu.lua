-- The hub of one owned character: its detail card, and a button for each way to grow or equip it. A button whose menu
-- the game does not have yet is greyed out.
local cards = require('ui.cards')
local parts = require('quest.parts')
local ui = require('ui.kit')
local theme = ui.theme

local ROOT, DETAIL = 0, 1

local ACTIONS = {
    { '装備', 'OnDetailEquip' },
    { '助っ人に設定', 'OnDetailGuest' },
    { 'プロフィール', 'OnDetailProfile' },
    { '成長ボード', 'OnDetailSphereBord' },
    { '英雄度', 'OnDetailHeroPointUp' },
    { 'ラック', 'OnDetailLuckUp' },
    { '秘伝書', 'OnDetailSecretNote' },
    { '進化', 'OnDetailEvolution' },
    { '勇者ボード', 'OnDetailLimitBreakSphereBoard' },
    { '勇者ポイント', 'OnDetailLimitBreakPointUp' },
    { '勇者覚醒', 'OnDetailBraveAwaking' },
}

local card = ui.widget('CharacterDetailStatus') {
    bind = 'DetailCharacterStatus', anchor = 'top', at = { 0, -370 }, size = { 1000, 520 },
    ui.tap_area {
        bind = 'Button', sprite = 'panel',
        ui.card { icon = 'Face', anchor = 'top_left', at = { 30, -30 }, size = 280 },
        ui.icon { bind = 'WeaponType', anchor = 'top_left', at = { 30, -30 }, size = 76 },
        cards.stars { anchor = 'top_left', at = { 44, -320 }, star = 40, align = 'left' },
        ui.badge { '助っ人', bind = 'GuestTag', color = '#2f8bff', anchor = 'top_left', at = { 100, -380 }, size = { 150, 50 }, active = false },
        ui.text { bind = 'Title', font = 30, color = theme.gold, align = 'left', anchor = 'top_left', at = { 340, -30 }, size = { 620, 44 } },
        ui.label { bind = 'Name', font = theme.large, align = 'left', anchor = 'top_left', at = { 340, -76 }, size = { 620, 80 } },
        ui.text { bind = 'JobName', font = 30, color = theme.mist, align = 'left', anchor = 'top_left', at = { 340, -164 }, size = { 260, 44 } },
        ui.text { 'Lv', color = theme.gold, anchor = 'top_left', at = { 620, -164 }, size = { 60, 44 } },
        ui.number { bind = 'LevelCurrent', font = 40, align = 'right', anchor = 'top_left', at = { 680, -160 }, size = { 90, 50 } },
        ui.text { '/', color = theme.mist, anchor = 'top_left', at = { 772, -164 }, size = { 30, 44 } },
        ui.number { bind = 'LevelMax', font = 32, align = 'left', anchor = 'top_left', at = { 804, -164 }, size = { 90, 44 } },
        cards.stats { anchor = 'top_left', at = { 340, -230 }, size = { 640, 112 }, cell = { 316, 56 }, columns = 2, font = 36 },
        ui.text { 'ラック', font = theme.small, color = theme.good, align = 'right', anchor = 'top_left', at = { 340, -356 }, size = { 96, 44 } },
        ui.label { bind = 'Luck', font = 36, align = 'left', anchor = 'top_left', at = { 450, -356 }, size = { 160, 44 } },
        ui.text { '英雄度', font = theme.small, color = theme.gold, align = 'right', anchor = 'top_left', at = { 620, -356 }, size = { 110, 44 } },
        ui.label { bind = 'Honor', font = 36, align = 'left', anchor = 'top_left', at = { 740, -356 }, size = { 160, 44 } },
        ui.text { 'タップで詳しく', font = 26, color = theme.mist, align = 'right', anchor = 'bottom_right', at = { -30, 20 }, size = { 300, 40 } },
    },
}

local buttons = {}
for index, action in ipairs(ACTIONS) do
    buttons[index] = ui.button { action[1], name = action[2], click = action[2], disabled = action[3], style = index == 1 and 'primary' or 'normal', font = 34, size = { 316, 104 } }
end

template('hud/prefab/character_menu_root.prefab', ui.menu('CharacterMenu') {
    id = 'CharacterMenu', order = theme.order.menu,
    ui.canvas {
        slot = ROOT,
        ui.canvas {
            slot = DETAIL, style = 'right',
            ui.group {
                anchor = 'top_wide', at = { 0, -224 }, size = 130,
                ui.title { 'キャラクター詳細', anchor = 'top' },
                ui.back_button { name = 'DetailBack', click = 'OnDetailBack', anchor = 'left', at = { 24, 0 } },
            },
            card,
            ui.grid { anchor = 'top', at = { 0, -920 }, size = { 1000, 480 }, cell = { 316, 104 }, columns = 3, spacing = { 26, 18 }, buttons },
        },
    },
})
