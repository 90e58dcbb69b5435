-- The overlays that cover a wait, and the small shared questions.
local ui = require('ui.kit')
local theme = ui.theme

-- `dots` binds the dots that follow the words.
local spinner = ui.builder('a spinner', 'spinner', ui.options(ui.panel, { 'dots' }), function(p)
    return ui.panel(merge({
        size = { 400, 132 }, touch = false,
        ui.icon { sprite = 'star', anchor = 'left', pivot = { 0.5, 0.5 }, at = { 76, 0 }, size = 80, ui.motion.spin(1.2) },
        ui.text { '通信中', font = theme.heading, align = 'left', inset = { 140, 0, 0, 0 } },
        p.dots and ui.text { bind = p.dots, font = theme.heading, align = 'left', inset = { 280, 0, 0, 0 } },
    }, p))
end)

-- Both signs stand in one place and look alike, so that while the server client's own, drawn above, is up over a
-- menu's wait it covers that one instead of showing a second beside it; low on the screen, clear of a dialog.
local SIGN_PLACE = { anchor = 'bottom', at = { 0, 300 } }

local function sheet(p) return ui.block(merge({ color = '#00000000', touch = true }, p)) end
local function instant(p) return ui.canvas(merge({ TransitionTimeStart = 0, TransitionTimeEnd = 0 }, p)) end

template('hud/common/connection_waiting.prefab', ui.menu('ConnectionWaiting') {
    order = 'blocker', WaitingTime = 0.6,
    instant { slot = 1, sheet {} },
    instant { slot = 0, spinner(merge({ bind = 'ConnectingObj', active = false }, SIGN_PLACE)) },
})

template('hud/common/connection_waiter.prefab', ui.menu('ConnectionWaiter') {
    order = 'spinner', DotTextUpdateTime = 0.4,
    ui.canvas { touch = false, spinner(merge({ dots = 'DotText' }, SIGN_PLACE)) },
})

template('hud/common/all_button_masking.prefab', ui.menu('AllButtonMasking') {
    order = 'blocker', instant { sheet { bind = '_MaskImage' } },
})

-- Lies behind everything, so that a scene without a picture of its own is not black.
template('hud/common/screen_cleaner.prefab', ui.menu('ScreenCleaner') {
    order = theme.order.scene - 100,
    instant { touch = false },
    instant { touch = false, ui.block { color = theme.ink } },
})

template('hud/common/confirm_clear_cache.prefab', ui.menu('ConfirmClearCache') {
    order = 'popup',
    ui.canvas {}, ui.canvas { ui.dim {} },
    ui.canvas {
        style = 'zoom',
        ui.window {
            title = 'キャッシュクリア', padding = { 56, 116, 56, 56 }, spacing = 52,
            ui.text { 'ダウンロードしたデータを削除します。\n冒険の記録は消えません。', size = { 820, 120 }, LineSpacing = 1.15 },
            ui.row {
                size = { 820, 116 }, spacing = 40,
                ui.button { 'やめる', click = 'OnClearCacheCancel', style = 'quiet', obj('AndroidBackButton') {} },
                ui.button { '削除する', click = 'OnClearCacheOk', style = 'danger' },
            },
        },
    },
})

template('hud/common/use_sapphire_dialog.prefab', ui.menu('UseSapphireDialog') {
    order = 'dialog',
    ui.canvas { slot = 1, ui.dim {} },
    ui.canvas {
        slot = 0, style = 'zoom',
        ui.window {
            title = 'サファイアの使用', title_label = 'TitleText', padding = { 56, 110, 56, 56 }, spacing = 40,
            ui.icon { sprite = require('ui.icons').sapphire, size = 140 },
            ui.text { bind = 'MessageText', size = { 820, 0 }, wrap = true, fit = 'height', LineSpacing = 1.15 },
            ui.row {
                size = { 820, 116 }, spacing = 40,
                ui.button { bind = 'CancelButton', label = 'CancelButtonText', click = 'OnCancel', style = 'quiet', obj('AndroidBackButton') {} },
                ui.button { bind = 'OkButton', label = 'OkButtonText', click = 'OnOk', style = 'primary' },
            },
        },
    },
})
