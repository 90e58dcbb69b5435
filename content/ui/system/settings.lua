-- The settings menu: the volumes, the graphics level and the multiplayer options, each on a tab of one window.
local ui = require('ui.kit')
local theme = ui.theme

local WIDE = 860
local VOLUME_STEPS = 10

local function volume(words, bind, change)
    return ui.row {
        size = { WIDE, 120 }, spacing = 24,
        ui.text { words, align = 'left', size = { 250, 96 } },
        ui.slider { bind = bind, name = bind, change = change, MaxValue = VOLUME_STEPS, WholeNumbers = true, size = { 580, 96 } },
    }
end

-- Makes the toggles in a row or column one group, of which one is on.
local function grouped(row)
    attach(row, obj('ToggleGroup') {})
    for _, child in ipairs(row.Children) do
        for _, component in ipairs(child.Components) do
            if component['$class'] == 'Toggle' then component.Group = ui.ref(row) end
        end
    end
    return row
end

-- Two toggles of a group, "on" first; a line under them tells what the chosen one means.
local function on_off(p)
    local function choice(words, index)
        return ui.toggle { words, bind = p.toggles .. '[]', name = p.name .. index, change = p.change, size = { 260, 96 } }
    end
    local function meaning(words) return ui.text { words, bind = p.labels .. '[]', color = theme.mist, active = false, size = { WIDE, 60 } } end
    return ui.column {
        size = { WIDE, 260 }, spacing = 8,
        ui.text { p[1], align = 'left', color = theme.gold, size = { WIDE, 60 } },
        grouped(ui.row { size = { WIDE, 96 }, spacing = 40, choice('オン', 'On'), choice('オフ', 'Off') }),
        meaning(p.on), meaning(p.off),
    }
end

local function tab_page(slot, ...)
    return ui.canvas { slot = slot, inset = { 60, 250, 60, 210 }, ui.column { anchor = 'top', size = { WIDE, 0 }, spacing = 28, fit = true, ... } }
end

local sound = tab_page(3,
    volume('BGM', 'SoundBgmVolume', 'OnSoundBgmVolumeChange'),
    volume('効果音', 'SoundSeVolume', 'OnSoundSeVolumeChange'),
    volume('ボイス', 'SoundVoiceVolume', 'OnSoundVoiceVolumeChange'),
    ui.button { '初期値に戻す', name = 'SoundReset', click = { 'OnSoundInitialization', 0 }, style = 'quiet', size = { 420, 112 } })

local function level(words, change)
    return ui.toggle { words, bind = 'GraphicsQuality[]', name = change, change = change, size = { WIDE, 104 } }
end

local image_quality = tab_page(4,
    ui.text { '画面の描画の細かさを選びます。', color = theme.mist, size = { WIDE, 60 } },
    grouped(ui.column {
        size = { WIDE, 344 }, spacing = 16,
        level('高画質', 'OnGraphicsLevelChangeHigh'),
        level('標準', 'OnGraphicsLevelChangeMiddle'),
        level('超動作重視', 'OnGraphicsLevelChangeLow'),
    }))

local multi = tab_page(5,
    on_off { 'ターン通知の振動', toggles = 'TurnNortification', labels = 'turnNortificationText', name = 'TurnNotice', change = 'OnTurnNortificationOnOff', on = '自分のターンが来ると振動します', off = '自分のターンでも振動しません' },
    on_off { '割り込みスタンプ', toggles = 'InterruptStamp', labels = 'interruputStampText', name = 'Stamp', change = 'OnInterruputStampOnOff', on = '仲間のスタンプを必ず表示します', off = '自分のターン中はスタンプを控えます' },
    on_off { '画面のフラッシュ', toggles = 'FlasherUI', labels = 'flasherUIText', name = 'Flash', change = 'OnFlasherOnOff', on = '大きな攻撃で画面が光ります', off = '画面は光りません' })

template('hud/common/setting_menu.prefab', ui.menu('SettingMenu') {
    order = theme.order.popup + 20,
    _FlickCustomValue = asset_ref('battle/common/flick_custom_value.asset'),
    ui.canvas {
        slot = 0,
        ui.dim {},
        ui.canvas {
            slot = 1, style = 'popup',
            ui.window {
                title = '設定', size = { 1000, 1320 },
                ui.row {
                    anchor = 'top', at = { 0, -116 }, size = { WIDE, 104 }, spacing = 20,
                    ui.button { 'サウンド', name = 'SoundTab', click = 'OnSound', size = { 270, 104 } },
                    ui.button { '画質', name = 'ImageQualityTab', click = 'OnImageQuality', size = { 270, 104 } },
                    ui.button { 'マルチ', name = 'MultiTab', click = 'OnMulti', size = { 270, 104 } },
                },
                ui.canvas { slot = 2 },
                sound, image_quality, multi,
                ui.canvas { slot = 6 }, ui.canvas { slot = 7 }, ui.canvas { slot = 8 },
                ui.back_button { click = 'OnBack', anchor = 'bottom_left', at = { 40, 50 }, size = 112 },
                ui.button { 'ヘルプ', bind = 'HelpButton', name = 'Help', icon = '❓', click = 'OnHelpButton', style = 'quiet', anchor = 'bottom_right', at = { -40, 50 }, size = { 300, 112 } },
            },
        },
    },
})

local SETTINGMENU_HELP = 6
local HELP_NOTICE = 910
server_rows('notices', { { id = HELP_NOTICE, title = '設定のヘルプ', at_login = false, paragraphs = {
    'サウンド：BGM・効果音・ボイスの音量を調整します。変更はすぐに反映されます。',
    '画質：描画の細かさを選びます。動作が重いときは「超動作重視」を選んでください。',
    'マルチ：マルチプレイ中の振動やスタンプ、画面のフラッシュを切り替えます。',
} } })
master_rows('link/link', { { pk = SETTINGMENU_HELP, id = SETTINGMENU_HELP, link_type = SETTINGMENU_HELP, url = '/notices/' .. HELP_NOTICE, link_tytle = '設定のヘルプ' } })
