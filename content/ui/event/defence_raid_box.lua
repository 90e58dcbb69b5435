-- The defence raid's point box: the player's points, the chests left, one row per prize, the draw and reset buttons,
-- and the result page whose chests open one after another.
local icons = require('ui.icons')
local rewards = require('ui.rewards')
local ui = require('ui.kit')
local theme = ui.theme

local prize_row = ui.widget('BoxGachaRewardStatus') {
    bind = 'BoxRewardBase', size = { 900, 150 }, anchor = 'top', active = false,
    ui.list_row {},
    ui.group {
        anchor = 'left', at = { 20, 0 }, size = 116,
        ui.image { bind = 'IconBase', sprite = 'inset', active = false },
        ui.icon { bind = 'Item', inset = 10, active = false },
        ui.icon { bind = 'FaceIcon', inset = 6, active = false },
        ui.icon { bind = 'Sapphire', sprite = icons.sapphire, inset = 12, active = false },
        ui.icon { bind = 'Gold', sprite = icons.coin, inset = 12, active = false },
    },
    ui.label { bind = 'Name', align = 'left', anchor = 'top_left', at = { 160, -16 }, size = { 420, 52 } },
    ui.number { bind = 'Count', font = 32, align = 'left', anchor = 'bottom_left', at = { 160, 16 }, size = { 200, 44 } },
    ui.badge { '目玉', bind = 'Reset', color = theme.accent, anchor = 'top_left', at = { 6, 6 }, size = { 90, 44 }, active = false },
    ui.text { '残り', font = theme.small, color = theme.mist, anchor = 'top_right', at = { -190, -20 }, size = { 90, 44 } },
    ui.number { bind = 'Number', font = 36, align = 'right', anchor = 'top_right', at = { -24, -18 }, size = { 170, 48 } },
    ui.group {
        bind = 'LimitFrame', anchor = 'bottom_right', at = { -24, 16 }, size = { 320, 44 }, active = false,
        ui.text { '総数', font = theme.small, color = theme.mist, align = 'left', anchor = 'left', size = { 100, 44 } },
        ui.number { bind = 'LimitText', font = 30, align = 'right', anchor = 'right', size = { 210, 44 } },
    },
    ui.group {
        bind = 'Complete', active = false,
        ui.image { sprite = 'round', color = '#0b1030b0', inset = 0 },
        ui.label { 'COMPLETE', font = 56, color = theme.gold, angle = 8, size = { 500, 90 } },
    },
}

local function chest(bind, sprite) return ui.icon { bind = bind, sprite = sprite, at = { 0, 20 }, size = 150, active = false } end

local result_chest = ui.widget('DefenceRaidResultStatus') {
    bind = 'ResultStatusBase', size = { 180, 230 }, active = false,
    ui.motion.animator {
        { 'Closed' },
        { 'Open', trigger = 'NormalOpen', next = 'Opened', length = 0.45, events = { { 0.2, 'OpenTreasureBox' } }, [':scale'] = { 0, 1, 0.15, 1.2, 0.3, 0.9, 0.45, 1 } },
        { 'Opened' },
        { 'ViewTreasureBox', trigger = 'ViewTreasureBox', next = 'Opened', length = 0.3, ['Icon:scale'] = { 0, 0.6, 0.3, 1 } },
        { 'quest_clear_treasurebase_result' },
    },
    chest('_TreasureBronzeClose', icons.chests.copper), chest('_TreasureBronzeOpen', icons.open_chests.copper),
    chest('_TreasureGoldClose', icons.chests.gold), chest('_TreasureGoldOpen', icons.open_chests.gold),
    rewards.icon { name = 'Icon', bind = '_MultiIcon', anchor = 'bottom', at = { 0, 0 }, size = 120 },
    ui.image { bind = '_IconGloss', sprite = 'glow', color = '#fff0b080', anchor = 'bottom', size = 140, touch = false },
}

local function draw_button(p)
    return ui.group {
        size = { 460, 170 },
        ui.button {
            p.words, name = p.name, bind = p.button, click = p.click, style = 'primary', inset = 0,
            ui.number { bind = p.price, font = 32, anchor = 'bottom', at = { 0, 8 }, size = { 420, 44 } },
            p.count and ui.number { bind = p.count, font = 32, anchor = 'top_left', at = { 14, -8 }, size = { 60, 44 } },
        },
        ui.button {
            p.words, bind = p.disabled, disabled = true, inset = 0, active = false,
            ui.text { bind = p.disabled_price, font = 30, color = theme.mist, anchor = 'bottom', at = { 0, 8 }, size = { 420, 44 } },
        },
    }
end

local top = ui.canvas {
    ui.window {
        title = '防衛の宝箱', at = { 0, -20 }, size = { 1020, 1560 },
        ui.text { '所持ポイント', font = theme.small, color = theme.mist, align = 'left', anchor = 'top_left', at = { 50, -110 }, size = { 260, 50 } },
        ui.number { bind = 'UserPointText', font = 44, align = 'right', anchor = 'top_right', at = { -300, -104 }, size = { 400, 60 } },
        ui.text { bind = 'BoxRemainText', align = 'right', anchor = 'top_right', at = { -50, -110 }, size = { 260, 50 } },
        ui.inset {
            inset = { 40, 190, 40, 420 },
            ui.scroll { bind = 'ListBoxRewardRect', inset = 8, content = ui.column { bind = 'ListBoxRewardRoot', anchor = 'top_wide', fit = true, spacing = 10, padding = 10 } },
        },
        ui.group { active = false, size = 1, prize_row },
        ui.row {
            anchor = 'bottom', at = { 0, 220 }, size = { 940, 170 }, spacing = 20,
            draw_button { words = '1回開ける', name = 'SingleDraw', button = 'SingleButton', click = 'OnSingleButton', price = 'UsePointSingle', disabled = 'SingleButtonDisabled', disabled_price = 'UsePointSingleDisable' },
            draw_button { words = 'まとめて開ける', name = 'MultipleDraw', button = 'MultipleButton', click = 'OnMultipleButton', price = 'UsePointMultiple', count = 'MultipleCountText', disabled = 'MultipleButtonDisabled', disabled_price = 'UsePointMultipleDisable' },
        },
        ui.back_button { click = 'OnCloseButton', anchor = 'bottom_left', at = { 40, 50 } },
        ui.button { 'リセット', name = 'BoxReset', bind = 'ResetButton', click = 'OnResetButton', style = 'good', anchor = 'bottom', at = { 60, 50 }, size = { 340, 116 }, active = false },
        ui.button { 'リセット', bind = 'ResetButtonDisable', disabled = true, anchor = 'bottom', at = { 60, 50 }, size = { 340, 116 } },
        ui.button { '情報', bind = 'InfoButton', click = 'OnInfo', anchor = 'bottom_right', at = { -40, 50 }, size = { 180, 116 }, active = false },
    },
}

local result = ui.canvas {
    ui.window {
        title = '開封結果', at = { 0, -20 }, size = { 1020, 1400 },
        ui.grid { bind = 'ListBoxResultRewardRoot', anchor = 'top', at = { 0, -120 }, size = { 960, 1000 }, cell = { 180, 230 }, columns = 5, spacing = { 8, 16 } },
        ui.group { active = false, size = 1, result_chest },
        ui.button { 'とじる', name = 'ResultClose', bind = 'ResultCloseButton', click = 'OnResultBack', style = 'primary', anchor = 'bottom', at = { 0, 50 }, size = { 420, 116 } },
    },
}

template('hud/prefab/defence_raid_box_gacha_root.prefab', ui.menu('DefenceRaidBoxMenu') {
    id = 'DefenceRaidBoxMenu', order = theme.order.popup - 20,
    ui.canvas {}, ui.canvas { ui.dim {} }, top, result,
})
