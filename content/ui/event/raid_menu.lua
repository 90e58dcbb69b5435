-- The raid's menu: its quests with their bonus orders, the two point gauges, the party, the raid stamina, the fever gauge,
-- and the point-reward pages of the player and of everybody.
local cards = require('ui.cards')
local icons = require('ui.icons')
local ui = require('ui.kit')
local theme = ui.theme

local FEVER_WIDTH = 480

local function stamina(p)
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
end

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

local function effect(bind, words, color)
    return attach(ui.group {
        bind = bind, active = false, touch = false,
        ui.motion.animator { { 'Play', length = 1.2, [':scale'] = { 0, 0.4, 0.3, 1.15, 0.5, 1, 1.2, 1 } } },
        ui.label { words, font = 64, color = color or theme.gold, size = { 900, 110 }, touch = false },
    }, obj('AnimatorFinishEventTrigger') { callbackType = 'Delegate' })
end

-- The fever gauge, its stocks and its two buttons; the ranking's menu has the same.
local function fever_gauge(p)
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
end

local function point_progress(words, label, gauge, y)
    return ui.group {
        anchor = 'top', at = { 0, y }, size = { 1000, 70 },
        ui.text { words, font = theme.small, color = theme.mist, align = 'left', anchor = 'left', at = { 30, 0 }, size = { 260, 50 } },
        ui.group { anchor = 'left', at = { 290, 0 }, size = { 520, 34 },
            ui.image { sprite = 'gauge', inset = 0 },
            ui.image { bind = gauge, sprite = 'gauge_fill', color = theme.good, anchor = 'left', size = { 12, 26 } } },
        ui.number { bind = label, font = 36, align = 'right', anchor = 'right', at = { -20, 0 }, size = { 200, 50 } },
    }
end

local quest_button = ui.widget('RaidButton') {
    bind = 'RaidButtonBase', size = { 1000, 200 }, active = false,
    ui.tap_area {
        name = 'RaidQuest', sprite = 'row', click = 'OnClick',
        ui.image { bind = 'ButtonFrame', anchor = 'left', at = { 12, 0 }, size = { 300, 176 } },
        ui.label { bind = 'LabelQuestName', font = theme.heading, align = 'left', anchor = 'top_left', at = { 330, -14 }, size = { 420, 60 } },
        ui.row { anchor = 'top_left', at = { 330, -80 }, size = { 260, 40 }, spacing = 6,
            ui.image { bind = 'StaminaCost[]', sprite = 'round', color = theme.good, size = 32 },
            ui.image { bind = 'StaminaCost[]', sprite = 'round', color = theme.good, size = 32 },
            ui.image { bind = 'StaminaCost[]', sprite = 'round', color = theme.good, size = 32 },
            ui.image { bind = 'StaminaCost[]', sprite = 'round', color = theme.good, size = 32 },
            ui.image { bind = 'StaminaCost[]', sprite = 'round', color = theme.good, size = 32 } },
        ui.text { bind = 'TextBonusOrder', font = theme.small, color = theme.gold, align = 'left', anchor = 'bottom_left', at = { 330, 16 }, size = { 440, 44 } },
        ui.number { bind = 'TextBonusOrderMagnification', font = 40, color = theme.accent, anchor = 'bottom_right', at = { -24, 14 }, size = { 150, 50 } },
        ui.text { '難易度', font = theme.small, color = theme.mist, anchor = 'top_right', at = { -140, -14 }, size = { 100, 44 } },
        ui.number { bind = 'TextDifficultyPoint', anchor = 'top_right', at = { -24, -14 }, size = { 110, 44 } },
        ui.text { '予想pt', font = theme.small, color = theme.mist, anchor = 'right', at = { -140, 10 }, size = { 110, 44 } },
        ui.number { bind = 'ForecastPoint', anchor = 'right', at = { -24, 10 }, size = { 110, 44 } },
    },
}

local top = ui.canvas {
    ui.back_button { click = 'OnTopBack', anchor = 'top_left', at = { 30, -210 } },
    ui.label { bind = 'TextRaidQuestName', font = theme.large, anchor = 'top', at = { 0, -200 }, size = { 760, 90 } },
    ui.text { bind = 'TextRaidPeriod', color = theme.mist, anchor = 'top', at = { 0, -290 }, size = { 760, 50 } },
    ui.panel {
        anchor = 'top', at = { 0, -350 }, size = { 1000, 170 },
        point_progress('みんなの報酬まで', 'GeneralPointLabel', 'GeneralPointGauge', -18),
        point_progress('自分の報酬まで', 'PersonalPointLabel', 'PersonalPointGauge', -90),
    },
    ui.row { bind = 'RectParty', anchor = 'top', at = { 0, -535 }, size = { 940, 300 }, spacing = 20,
        cards.character { bind = 'PartyButtonMaster', active = false } },
    -- One slot for each of the party's four places; the menu puts a copy of the card in each.
    ui.group { active = false, size = 1,
        ui.widget('CharacterStatus') { bind = 'PartyMemberStatuses[]' }, ui.widget('CharacterStatus') { bind = 'PartyMemberStatuses[]' },
        ui.widget('CharacterStatus') { bind = 'PartyMemberStatuses[]' }, ui.widget('CharacterStatus') { bind = 'PartyMemberStatuses[]' } },
    stamina { class = 'RaidStamina', bind = 'RaidStamina', anchor = 'top_left', at = { 40, -845 } },
    ui.button { '報酬', name = 'PointReward', click = 'OnTopPointReward', anchor = 'top', at = { 40, -855 }, size = { 240, 110 },
        ui.badge { '!', bind = 'RaidRewardBadge', anchor = 'top_right', at = { 10, 10 }, size = { 56, 48 }, active = false } },
    ui.button { 'イベント情報', bind = 'EventInfoButton', click = 'OnInformation', anchor = 'top_right', at = { -40, -855 }, size = { 280, 110 }, active = false },
    fever_gauge { anchor = 'top', at = { 0, -1005 } },
    ui.scroll { anchor = 'top', at = { 0, -1235 }, size = { 1020, 470 }, content = ui.column { bind = 'RaidButtonRoot', anchor = 'top_wide', fit = true, spacing = 12, padding = 10 } },
    quest_button,
    effect('UnlimitedMaxEffect', 'ゲージMAX!'),
    effect('UnlimitedActiveEffect', 'アンリミテッドモード発動!!', theme.accent),
    effect('UnlimitedDisableEffect', 'アンリミテッドモード終了'),
}

local reward_row = ui.widget('EventPointRewardStatus') {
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
}

local function page_tab(words, page, click)
    return ui.group { anchor = 'top', at = { page == 1 and -220 or 220, -210 }, size = { 400, 100 },
        ui.button { words, bind = 'RaidPointRewardActiveTabs[]', style = 'primary', inset = 0 },
        ui.button { words, bind = 'RaidPointRewardPassiveTabs[]', click = click, inset = 0 },
        ui.badge { '!', bind = page == 1 and 'UnRewardReceivePersonal' or 'UnRewardReceiveGlobal', anchor = 'top_right', at = { 10, 10 }, size = { 56, 48 }, active = false } }
end

local reward_list = ui.recycled {
    bind = { 'RaidRewardInfinitScroll' }, count = 9, cell = reward_row,
    obj('RaidRewardControllerLimited') { raidQuestMenu = node_ref('RaidQuestMenu') },
}

local point_reward = ui.canvas {
    ui.dim {},
    ui.window {
        title = 'ポイント報酬', at = { 0, -70 }, size = { 1000, 1500 },
        page_tab('個人報酬', 1, 'OnPointRewardPersonal'), page_tab('みんなの報酬', 2, 'OnPointRewardGlobal'),

        ui.text { 'みんなのポイント', font = theme.small, color = theme.mist, align = 'left', anchor = 'top_left', at = { 50, -320 }, size = { 400, 44 } },
        ui.number { bind = 'RaidPointRewardGeneralPointText', align = 'right', anchor = 'top_right', at = { -50, -320 }, size = { 400, 44 } },
        ui.text { '自分のポイント', font = theme.small, color = theme.mist, align = 'left', anchor = 'top_left', at = { 50, -370 }, size = { 400, 44 } },
        ui.number { bind = 'RaidPointRewardPersonalPointText', align = 'right', anchor = 'top_right', at = { -50, -370 }, size = { 400, 44 } },
        ui.inset { inset = { 40, 430, 40, 220 }, ui.scroll { bind = 'ScrollRect', inset = 8, content = reward_list } },
        ui.button { 'まとめて受け取る', name = 'ReceiveAll', bind = 'RewardReceiveAllButton', click = 'OnPointRewardReceiveAll', style = 'primary', anchor = 'bottom', at = { 170, 60 }, size = { 440, 116 } },
        ui.back_button { click = 'OnPointRewardBack', anchor = 'bottom_left', at = { 40, 60 } },
    },
}

template('hud/prefab/raid_quest_menu_root.prefab', ui.menu('RaidQuestMenu') {
    id = 'RaidQuestMenu',
    ui.canvas {}, ui.canvas { ui.image { bind = 'ImageRaidBg', inset = 0 } }, top, point_reward,
})
