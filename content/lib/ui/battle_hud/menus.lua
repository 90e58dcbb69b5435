-- The battle's windows: pause, continue, and the guest's wait for the host.
local ui = require('ui.kit')
local icons = require('ui.icons')
local theme = ui.theme
local menus = {}

local function canvas(field, window, extra)
    local manager = obj('CanvasGroupManagerOld') { TransitionTime = 0.1, IsAlphaEnable = true, TargetWindow = window and ui.ref(window) }
    return ui.group { bind = field, alpha = 0, active = false, manager, extra or false, window }
end

local function find(sprite, field)
    return ui.group {
        size = { 190, 96 }, ui.icon { sprite = sprite, anchor = 'left', size = 92 },
        ui.number { 'x0', bind = field, font = 40, align = 'left', inset = { 98, 0, 0, 0 } },
    }
end

local function finds()
    local chests, notes = {}, {}
    for _, grade in ipairs(icons.grades) do
        local suffix = grade:gsub('^%l', string.upper)
        table.insert(chests, find(icons.chests[grade], 'EarnTreasure' .. suffix))
        if grade ~= 'rainbow' then table.insert(notes, find(icons.notes[grade], 'EarnSecretNote' .. suffix)) end
    end
    return ui.inset {
        size = { 830, 290 },
        ui.text { '手に入れたもの', font = 30, color = theme.gold, anchor = 'top_wide', at = { 0, -14 }, size = 44 },
        ui.row { at = { 0, 26 }, size = { 800, 96 }, spacing = 6, chests }, ui.row { at = { 0, -78 }, size = { 800, 96 }, spacing = 6, notes },
    }
end

local function window(p) return ui.window(merge({ padding = { 56, 104, 56, 56 }, spacing = 32 }, p)) end
local function buttons(...) return ui.row { size = { 830, 116 }, spacing = 40, ... } end

function menus.pause()
    return ui.widget('BattleHudPauseMenu') {
        bind = 'PauseMenu',
        canvas('Root', window {
            title = 'メニュー',
            ui.label { bind = 'QuestName', font = 48, size = { 820, 64 } },
            ui.row {
                size = { 820, 60 }, spacing = 10,
                ui.text { 'STAGE', color = theme.gold, fit = 'width' }, ui.number { bind = 'StageNum', font = 52, fit = 'width' },
                ui.text { '/', fit = 'width' }, ui.text { bind = 'StageMax', font = 44, fit = 'width' },
            },
            finds(),
            buttons(ui.button { 'リタイア', style = 'danger', click = 'OnRetire' }, ui.button { '設定', style = 'quiet', click = 'OnGameSetting' }),
            ui.button { 'バトルに戻る', style = 'primary', click = 'OnBack', back = true, size = { 760, 124 } },
        }, ui.dim {}),
    }
end

local function sapphires(words, field, p)
    return ui.row(merge({
        size = { 820, 72 }, spacing = 14,
        ui.text { words, fit = 'width' }, ui.icon { sprite = icons.sapphire, size = 64 }, ui.number { '0', bind = field, font = 52, fit = 'width' },
    }, p))
end

function menus.continue()
    return {
        ui.widget('BattleHudContinueMenu') {
            bind = 'ContinueMenu',
            canvas('Bg', nil, ui.dim {}),
            canvas('Root', window {
                title = 'コンティニュー？',
                ui.text { '全員がHP全回復で復活します。\nあきらめると手に入れたものを失います。', size = { 820, 110 } },
                finds(), sapphires('必要なサファイア', 'Price'), sapphires('持っているサファイア', 'SapphireNum'),
                buttons(ui.button { 'あきらめる', style = 'quiet', click = 'OnNoContinue' }, ui.button { 'コンティニュー', style = 'primary', click = 'OnContinue' }),
            }),
            canvas('Dialog', window {
                title_label = 'TextDialogHeader',
                ui.text { 'コンティニューに必要な\nサファイアが足りません。', bind = 'TextNotEnough', size = { 820, 120 } },
                sapphires('サファイアを使って復活しますか？', 'PriceConfirm', { bind = 'TextConfirmParent' }),
                ui.text { 'クエストをあきらめますか？', bind = 'TextGiveUp', size = { 820, 120 } },
                sapphires('持っているサファイア', 'SapphireNumDialog', { bind = 'SapphireParent' }),
                buttons(ui.button { 'いいえ', style = 'quiet', click = 'OnDialogCancel', back = true }, ui.button { 'はい', style = 'primary', click = 'OnDialogOk' }),
            }),
        },
        ui.widget('BattleHudContinueWaitMenu') {
            bind = 'ContinueWaitMenu',
            canvas('Root', nil, { ui.dim {}, ui.band { size = { 1240, 220 }, ui.label { 'ホストがコンティニューを選んでいます…', font = 42 } } }),
        },
    }
end

return menus
