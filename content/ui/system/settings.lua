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

-- The tabs along the window's top; each page marks its own, placed from the page's top edge. The assist tab shows
-- only once the story has taught manual control, and the mark's row hides its cell with it.
local PAGE_INSET = { 60, 250, 60, 210 }
local TABS = { anchor = 'top', at = { 0, -116 }, size = { 900, 104 }, spacing = 16 }
local function tab_mark(chosen)
    return ui.tab_mark(merge(TABS, {
        at = { 0, TABS.at[2] + PAGE_INSET[2] }, chosen = chosen,
        cells = { { 210, bind = 'AssistTabs[]' }, { 210 }, { 210 }, { 210 } },
    }))
end

local function tab_page(slot, chosen, ...)
    return ui.canvas { slot = slot, inset = PAGE_INSET, tab_mark(chosen), ui.column { anchor = 'top', size = { WIDE, 0 }, spacing = 28, fit = true, ... } }
end

local sound = tab_page(3, 2,
    volume('BGM', 'SoundBgmVolume', 'OnSoundBgmVolumeChange'),
    volume('効果音', 'SoundSeVolume', 'OnSoundSeVolumeChange'),
    volume('ボイス', 'SoundVoiceVolume', 'OnSoundVoiceVolumeChange'),
    ui.button { '初期値に戻す', name = 'SoundReset', click = { 'OnSoundInitialization', 0 }, style = 'quiet', size = { 420, 112 } })

local function level(words, change)
    return ui.toggle { words, bind = 'GraphicsQuality[]', name = change, change = change, size = { WIDE, 104 } }
end

local image_quality = tab_page(4, 3,
    ui.text { '画面の描画の細かさを選びます。', color = theme.mist, size = { WIDE, 60 } },
    grouped(ui.column {
        size = { WIDE, 344 }, spacing = 16,
        level('高画質', 'OnGraphicsLevelChangeHigh'),
        level('標準', 'OnGraphicsLevelChangeMiddle'),
        level('超動作重視', 'OnGraphicsLevelChangeLow'),
    }))

local multi = tab_page(5, 4,
    on_off { 'ターン通知の振動', toggles = 'TurnNortification', labels = 'turnNortificationText', name = 'TurnNotice', change = 'OnTurnNortificationOnOff', on = '自分のターンが来ると振動します', off = '自分のターンでも振動しません' },
    on_off { '割り込みスタンプ', toggles = 'InterruptStamp', labels = 'interruputStampText', name = 'Stamp', change = 'OnInterruputStampOnOff', on = '仲間のスタンプを必ず表示します', off = '自分のターン中はスタンプを控えます' },
    on_off { '画面のフラッシュ', toggles = 'FlasherUI', labels = 'flasherUIText', name = 'Flash', change = 'OnFlasherOnOff', on = '大きな攻撃で画面が光ります', off = '画面は光りません' })


-- The assist tab ---------------------------------------------------------------------------------------------------

local element = require('ui.element')

local ROW = { WIDE, 84 }

-- A pair of toggles for one field of a set: the first stands for true. `bind` names the list, `change` the handler.
local function pair(words, bind, change, first, second, name)
    local function choice(label, suffix)
        return ui.toggle { label, bind = bind .. '[]', name = name and (name .. suffix) or nil, change = change, font = 30, size = { 250, 84 } }
    end
    return ui.row {
        size = ROW, spacing = 12,
        ui.text { words, font = 30, align = 'left', size = { 320, 80 } },
        grouped(ui.row { size = { 520, 84 }, spacing = 16, choice(first, 'On'), choice(second, 'Off') }),
    }
end

-- A row that an overlay greys out; the overlay catches the taps meant for it.
local function greyed(overlay_bind, row)
    return ui.group { size = ROW, row, ui.block { bind = overlay_bind .. '[]', color = '#0b1030c0', touch = true, active = false } }
end

local function heading(words) return ui.text { words, color = theme.gold, align = 'left', size = { WIDE, 56 } } end

local function sub_page(slot_words, sets)
    return ui.scroll { inset = { 0, 120, 0, 0 }, spacing = 10, padding = { 0, 10 }, sets }
end

-- Two tabs that show one of two sub pages; nothing but the tabs' marks switches them.
-- While one tab is off, the other's page shows.
local function green_and_white(green, white)
    local green_tab = ui.tab { 'グリーン', on = true, name = 'GreenTab', OffMark = ui.ref(white) }
    local white_tab = ui.tab { 'ホワイト', name = 'WhiteTab', OffMark = ui.ref(green) }
    local tabs = ui.tabs { anchor = 'top', at = { 0, -10 }, size = { 580, 100 }, spacing = 20, green_tab, white_tab }
    return ui.group { tabs, green, white }
end

-- Set s of the middle page, with its handlers.
local function middle_set(set, handlers)
    local skill = set % 2 == 1
    return ui.column {
        size = { WIDE, 0 }, fit = true, spacing = 6,
        heading(skill and 'スキル使用時' or '通常時'),
        pair('角度アシスト', 'AssistOnOff', handlers.assist, 'オン', 'オフ', 'MiddleAssist' .. set),
        greyed('GrayOutBG', pair('アシスト角度', 'AssistAngleSpredOrNarrow', handlers.angle, '広い', '狭い')),
        skill and pair('壁アシスト', 'WallAssistOnOff', handlers.wall, 'オン', 'オフ') or false,
        pair('はじく強さ', 'FlickMoveMaxOrVariable', handlers.move, '常に最大', '可変', 'MiddleMove' .. set),
        greyed('GrayOutBG', pair('感度', 'FlickSensitivityHighOrLaw', handlers.sensitivity, '高い', '低い')),
    }
end

local GREEN_MIDDLE = { assist = 'OnAssistOnOff', angle = 'OnAssistAngle', wall = 'OnWallAssistOnOff', move = 'OnFlickMove', sensitivity = 'OnFlickSensitivity' }
local WHITE_MIDDLE = { assist = 'OnAssistOnOffWhite', angle = 'OnAssistAngleWhite', wall = 'OnWallAssistOnOffWhite', move = 'OnFlickMoveWhite', sensitivity = 'OnFlickSensitivityWhite' }

local function reset(name, click) return ui.button { '初期値に戻す', name = name, click = click, style = 'quiet', size = { 420, 104 } } end

-- The overlays of the middle page are listed as all four angle overlays, then all four strength ones.
local function middle_page()
    local sets = { middle_set(0, GREEN_MIDDLE), middle_set(1, GREEN_MIDDLE), middle_set(2, WHITE_MIDDLE), middle_set(3, WHITE_MIDDLE) }
    local green = sub_page('green', { sets[1], sets[2], reset('MiddleGreenReset', 'OnAutomaticInitialization') })
    local white = sub_page('white', { sets[3], sets[4], reset('MiddleWhiteReset', 'OnWhiteTypeInitialization') })
    return ui.canvas { slot = 7, inset = { 0, 290, 0, 0 }, green_and_white(green, white) }
end

local function find(target, name)
    if target.Name == name then return target end
    for _, child in ipairs(target.Children or {}) do
        local found = find(child, name)
        if found then return found end
    end
end

local function border_slider(bind, handle_bind, change, anchor)
    local slider = ui.slider { bind = bind, name = bind, change = change, MaxValue = 10, WholeNumbers = true, anchor = anchor, size = { 560, 96 } }
    element.bind(assert(find(slider, 'Handle')), handle_bind .. '[]')
    return slider
end

local BANDS_HEIGHT = 300

-- The two borders of the three strength bands, each band named in its middle.
local function bands(set, lower, upper, change)
    local function band(words, bind) return ui.text { words, bind = bind .. '[]', font = 30, size = { 100, 44 } } end
    return ui.row {
        size = { WIDE, BANDS_HEIGHT }, spacing = 12,
        ui.text { 'はじく強さの段階', font = 30, align = 'left', size = { 300, 80 } },
        ui.group {
            size = { 560, BANDS_HEIGHT },
            border_slider(lower, 'sliderHandle', change, 'top'),
            ui.group {
                size = { 552, 100 },
                ui.image { sprite = 'pill', color = '#efe6cf', size = { 552, 60 }, at = { 0, 30 } },
                ui.group { bind = 'sliderHandleClear[]', anchor = 'left', size = 0 },
                ui.group { bind = 'sliderHandleMaxClear[]', anchor = 'right', size = 0 },
                band('弱', 'minText'), band('中', 'middleText'), band('強', 'maxText'),
            },
            border_slider(upper, 'sliderHandleMax', change, 'bottom'),
        },
    }
end

local function share_slider(words, bind)
    return ui.row {
        size = ROW, spacing = 12,
        ui.text { words, font = 30, align = 'left', size = { 300, 80 } },
        ui.slider { bind = bind, name = bind, MaxValue = 10, WholeNumbers = true, size = { 560, 84 } },
    }
end

local MASTER_SETS = {
    { angle = 'ManiacAssistAngle', stroke = 'ManiacStroke', lower = '_ManiacAdjust', upper = 'ManiacAdjust', border = 'SetUpAdjust' },
    { angle = 'ManiacMagicAssistAngle', stroke = 'ManiacMagicStroke', lower = '_ManiacMagicAdjust', upper = 'ManiacMagicAdjust', border = '_SetUpAdjust' },
    { angle = 'ManiacWhiteTypeAssist', stroke = 'ManiacWhityTypeStroke', lower = '_WhiteAdjust', upper = 'WhiteAdjust', border = 'SetUpWhiteTypeAdjust' },
    { angle = 'ManiacWhiteTypeMagicAssist', stroke = 'ManiacWhityTypeMagicStroke', lower = '_WhiteMagicAdjust', upper = 'WhiteMagicAdjust', border = '_SetUpWhiteTypeAdjust' },
}

local function master_set(set)
    local names = MASTER_SETS[set + 1]
    local white = set >= 2
    local skill = set % 2 == 1
    local function grey(height, content) return ui.group { size = { WIDE, height }, content, ui.block { bind = '_GrayOutBG[]', color = '#0b1030c0', touch = true, active = false } } end
    return ui.column {
        size = { WIDE, 0 }, fit = true, spacing = 6,
        heading(skill and 'スキル使用時' or '通常時'),
        pair('角度アシスト', 'AssistOnOffManiac', white and 'OnManiacWhiteAssistOnOff' or 'OnManiacAssistOnOff', 'オン', 'オフ', 'MasterAssist' .. set),
        grey(ROW[2], share_slider('アシスト角度', names.angle)),
        skill and pair('壁アシスト', 'WallAssistOnOffManiac', white and 'OnManiacWhiteWallAssistOnOff' or 'OnManiacWallAssistOnOff', 'オン', 'オフ') or false,
        pair('はじく強さ', 'FlickMoveManiac', white and 'OnManiacFlickMoveWhite' or 'OnManiacFlickMove', '常に最大', '可変', 'MasterMove' .. set),
        grey(BANDS_HEIGHT + ROW[2] + 6, ui.column { size = { WIDE, BANDS_HEIGHT + ROW[2] + 6 }, spacing = 6, share_slider('感度', names.stroke), bands(set, names.lower, names.upper, names.border) }),
    }
end

local function master_page()
    local green = sub_page('green', { master_set(0), master_set(1), reset('MasterGreenReset', 'OnManiacInitialization') })
    local white = sub_page('white', { master_set(2), master_set(3), reset('MasterWhiteReset', 'OnManiacWhiteInitialization') })
    return ui.canvas { slot = 8, inset = { 0, 290, 0, 0 }, green_and_white(green, white) }
end

local function mode(words, change) return ui.toggle { words, bind = 'AssistType[]', name = change, change = change, font = 32, size = { 280, 96 } } end
local function flavor(words) return ui.text { words, bind = 'flavorTexts[]', font = 32, color = theme.mist, active = false, wrap = true, size = { WIDE, 160 } } end

local assist = ui.canvas {
    slot = 2, inset = PAGE_INSET, tab_mark(1),
    grouped(ui.row {
        anchor = 'top', size = { WIDE, 96 }, spacing = 10,
        mode('ビギナー', 'OnBegginerAssist'), mode('ミドル', 'OnMiddleAssist'), mode('マスター', 'OnMasterAssist'),
    }),
    ui.group {
        anchor = 'top_wide', at = { 0, -104 }, size = 170,
        flavor('はじいた向きと強さに、おすすめの補助が自動でかかります。'),
        flavor('補助のかかり方を、項目ごとに選べます。'),
        flavor('補助の角度・感度・強さの段階を細かく調整できます。'),
    },
    ui.canvas { slot = 6, inset = { 0, 290, 0, 0 }, ui.text { 'このモードでは調整する項目はありません。\nバトルの標準の操作感で遊べます。', color = theme.mist, wrap = true, anchor = 'top', size = { WIDE, 140 } } },
    middle_page(),
    master_page(),
}

template('hud/common/setting_menu.prefab', ui.menu('SettingMenu') {
    order = theme.order.popup + 20,
    _FlickCustomValue = asset_ref('battle/common/flick_custom_value.asset'),
    ui.canvas {
        slot = 0,
        ui.dim {},
        ui.canvas {
            slot = 1, style = 'popup',
            ui.window {
                title = '設定', size = { 1000, 1560 },
                ui.row(merge(TABS, {
                    ui.button { '操作', name = 'AssistTab', bind = 'AssistTabs[]', click = 'OnAssist', size = { 210, 104 } },
                    ui.button { 'サウンド', name = 'SoundTab', click = 'OnSound', size = { 210, 104 } },
                    ui.button { '画質', name = 'ImageQualityTab', click = 'OnImageQuality', size = { 210, 104 } },
                    ui.button { 'マルチ', name = 'MultiTab', click = 'OnMulti', size = { 210, 104 } },
                })),
                assist, sound, image_quality, multi,
                ui.back_button { click = 'OnBack', anchor = 'bottom_left', at = { 40, 50 }, size = 112 },
                ui.button { 'ヘルプ', bind = 'HelpButton', name = 'Help', icon = '❓', click = 'OnHelpButton', style = 'quiet', anchor = 'bottom_right', at = { -40, 50 }, size = { 300, 112 } },
            },
        },
    },
})

local SETTINGMENU_HELP = 6
local HELP_NOTICE = 910
server_rows('notices', { { id = HELP_NOTICE, title = '設定のヘルプ', at_login = false, paragraphs = {
    '操作：はじく操作の補助を選びます。ストーリーで「砂竜の神殿」をクリアすると現れるタブです。ビギナーはおまかせ、ミドルとマスターは項目ごとに調整できます。',
    'サウンド：BGM・効果音・ボイスの音量を調整します。変更はすぐに反映されます。',
    '画質：描画の細かさを選びます。動作が重いときは「超動作重視」を選んでください。',
    'マルチ：マルチプレイ中の振動やスタンプ、画面のフラッシュを切り替えます。',
} } })
master_rows('link/link', { { pk = SETTINGMENU_HELP, id = SETTINGMENU_HELP, link_type = SETTINGMENU_HELP, url = '/notices/' .. HELP_NOTICE, link_tytle = '設定のヘルプ' } })
