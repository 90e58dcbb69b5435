-- What the menus of the raid and of the ranking event share: the event's stamina, the fever gauge with its stocks and
-- effects, a gauge of the points towards the next reward, and a row of the point-reward list.
local icons = require('ui.icons')
local ui = require('ui.kit')
local element = require('ui.element')
local theme = ui.theme
local event_menu = {}

local FEVER_WIDTH = 480

-- The event's stamina, in a widget of `class`.
event_menu.stamina = element.builder("an event's stamina", 'event_menu.stamina',
    element.options(element.PLACED, { 'class' }), function(p)
    local function part(words, bind, x, width) return ui.text { words, bind = bind, font = theme.small, anchor = 'left', at = { x, 0 }, size = { width, 44 } } end
    local pips, sockets = {}, {}
    for index = 1, 5 do
        local place = { anchor = 'left', at = { 16 + (index - 1) * 52, 0 }, size = 44 }
        sockets[index] = ui.image(merge({ sprite = 'round', color = '#00000080' }, place))
        pips[index] = ui.image(merge({ bind = 'AlertStamina[]', sprite = 'round', color = theme.good }, place))
    end
    return ui.widget(p.class)(merge({
        size = { 300, 150 },
        ui.panel {},
        ui.text { 'スタミナ', font = theme.small, color = theme.mist, anchor = 'top', at = { 0, -4 }, size = { 280, 40 } },
        ui.group { anchor = 'left', at = { 10, 4 }, size = { 280, 50 }, sockets, pips },
        ui.group {
            bind = 'RemainTimeTextFrame', anchor = 'bottom', at = { 0, 4 }, size = { 240, 44 },
            ui.group { bind = 'MinutesData', part('', 'remain_min', 28, 44), part('分', 'AnotherTexts[]', 72, 34) },
            part('', 'remain_sec', 110, 44), part('秒', 'AnotherTexts[]', 154, 34),
        },
    }, p))
end)

local function stock_icon()
    return attach(ui.icon {
        bind = 'UnlimitedStockCountIcons[]', sprite = 'star', color = theme.gold, size = 64, active = false,
        ui.motion.animator {
            { 'Idle' },
            { 'Stock', trigger = 'stock', next = 'Idle', length = 0.4, [':scale'] = { 0, 2, 0.25, 0.9, 0.4, 1 } },
            { 'Activate', trigger = 'activate', next = 'Idle', length = 0.5, [':scale'] = { 0, 1, 0.2, 1.6, 0.5, 0 } },
        },
    }, obj('AnimatorFinishEventTrigger') { callbackType = 'Delegate' })
end

function event_menu.effect(bind, words, color)
    return attach(ui.group {
        bind = bind, active = false, touch = false,
        ui.motion.animator { { 'Play', length = 1.2, [':scale'] = { 0, 0.4, 0.3, 1.15, 0.5, 1, 1.2, 1 } } },
        ui.label { words, font = 64, color = color or theme.gold, size = { 900, 110 }, touch = false },
    }, obj('AnimatorFinishEventTrigger') { callbackType = 'Delegate' })
end

-- The fever gauge, its stocks and its two buttons.
event_menu.fever_gauge = ui.builder('a fever gauge', 'event_menu.fever_gauge', ui.panel, function(p)
    return ui.panel(merge({
        size = { 1000, 220 },
        ui.label { 'アンリミテッドゲージ', font = theme.small, anchor = 'top_left', at = { 30, -14 }, size = { 420, 44 } },
        ui.group {
            anchor = 'left', at = { 30, -10 }, size = { FEVER_WIDTH + 20, 56 },
            ui.image { sprite = 'gauge', inset = 0 },
            ui.group { bind = 'FeverGaugeFrame', inset = 0,
                ui.image { bind = 'FeverGaugeMask', sprite = 'gauge_fill', color = theme.accent, anchor = 'left', at = { 10, 0 }, size = { FEVER_WIDTH, 36 } } },
            -- In the full state the points beyond the stocks fill this one.
            ui.image { bind = 'AddFeverGaugeMask', sprite = 'gauge_fill', color = theme.gold, anchor = 'left', at = { 10, 0 }, size = { 1, 36 } },
        },
        ui.row { anchor = 'left', at = { 540, -10 }, size = { 220, 70 }, spacing = 8, stock_icon(), stock_icon(), stock_icon() },
        ui.group {
            bind = 'FeverActivatedIn', anchor = 'left', at = { 30, -10 }, size = { 520, 70 }, active = false,
            ui.image { sprite = 'pill', color = '#3a1030e0', inset = -6 },
            ui.label { 'アンリミテッド発動中！', color = theme.accent, align = 'left', anchor = 'left', at = { 16, 0 }, size = { 390, 60 } },
            ui.number { bind = 'TextFeverRemainCount', anchor = 'right', size = { 110, 60 } },
        },
        ui.button { 'チャージ', name = 'ChargeUnlimited', bind = 'UnlimitedChargeButton', click = 'OnUnlimitedGaugeInfo', font = theme.small, anchor = 'top_right', at = { -24, -10 }, size = { 190, 96 } },
        ui.button { '発動', name = 'StartUnlimited', bind = 'FeverButton', click = 'OnStartUnlimited', style = 'primary', anchor = 'bottom_right', at = { -24, 12 }, size = { 190, 96 }, active = false },
        ui.image { bind = 'UnlimitedHeaderShine', sprite = 'outline', color = theme.gold, inset = -4, active = false, touch = false, ui.motion.animator { { 'Shine', loop = true, length = 0.6, [':alpha'] = { 0, 0.3, 0.3, 1, 0.6, 0.3 } } } },
    }, p))
end)

function event_menu.point_progress(words, label, gauge, y)
    return ui.group {
        anchor = 'top', at = { 0, y }, size = { 1000, 70 },
        ui.text { words, font = theme.small, color = theme.mist, align = 'left', anchor = 'left', at = { 30, 0 }, size = { 260, 50 } },
        ui.group { anchor = 'left', at = { 290, 0 }, size = { 520, 34 },
            ui.image { sprite = 'gauge', inset = 0 },
            ui.image { bind = gauge, sprite = 'gauge_fill', color = theme.good, anchor = 'left', size = { 12, 26 } } },
        ui.number { bind = label, font = 36, align = 'right', anchor = 'right', at = { -20, 0 }, size = { 200, 50 } },
    }
end

-- A row of the point-reward list; `p` may bind it.
event_menu.reward_row = ui.builder('a reward row', 'event_menu.reward_row', ui.PLACED, function(p)
    return ui.widget('EventPointRewardStatus')(merge({
        size = { 900, 150 }, anchor = 'top',
        ui.list_row {},
        ui.number { bind = 'Point', font = 40, color = theme.gold, align = 'left', anchor = 'left', at = { 24, 0 }, size = { 220, 60 } },
        ui.group {
            anchor = 'left', at = { 250, 0 }, size = 110,
            ui.image { bind = 'IconBase', sprite = 'inset', active = false },
            ui.icon { bind = 'Item', inset = 10 },
            ui.icon { bind = 'FaceIcon', inset = 6, active = false },
            ui.icon { bind = 'Sapphire', sprite = icons.sapphire, inset = 11, active = false },
            ui.icon { bind = 'Gold', sprite = icons.coin, inset = 11, active = false },
        },
        ui.text { bind = 'Name', align = 'left', anchor = 'left', at = { 380, 18 }, size = { 300, 50 } },
        ui.number { bind = 'Number', font = 32, align = 'left', anchor = 'left', at = { 380, -30 }, size = { 200, 44 } },
        ui.button { '受取', name = 'Receive', bind = 'ReceiveButton', click = 'OnReceive', style = 'primary', anchor = 'right', at = { -20, 0 }, size = { 180, 96 } },
        ui.badge { '受取済', bind = 'ReceivedImage', color = '#555c78', anchor = 'right', at = { -30, 0 }, size = { 160, 56 } },
    }, p))
end)

return event_menu
