-- The raid's menu: its quests with their bonus orders, the two point gauges, the party, the raid stamina, the fever gauge,
-- and the point-reward pages of the player and of everybody.
local cards = require('ui.cards')
local event_menu = require('ui.event_menu')
local ui = require('ui.kit')
local theme = ui.theme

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
        event_menu.point_progress('みんなの報酬まで', 'GeneralPointLabel', 'GeneralPointGauge', -18),
        event_menu.point_progress('自分の報酬まで', 'PersonalPointLabel', 'PersonalPointGauge', -90),
    },
    ui.row { bind = 'RectParty', anchor = 'top', at = { 0, -535 }, size = { 940, 300 }, spacing = 20,
        cards.character { bind = 'PartyButtonMaster', active = false } },
    -- One slot for each of the party's four places; the menu puts a copy of the card in each.
    ui.group { active = false, size = 1,
        ui.widget('CharacterStatus') { bind = 'PartyMemberStatuses[]' }, ui.widget('CharacterStatus') { bind = 'PartyMemberStatuses[]' },
        ui.widget('CharacterStatus') { bind = 'PartyMemberStatuses[]' }, ui.widget('CharacterStatus') { bind = 'PartyMemberStatuses[]' } },
    event_menu.stamina { class = 'RaidStamina', bind = 'RaidStamina', anchor = 'top_left', at = { 40, -845 } },
    ui.button { '報酬', name = 'PointReward', click = 'OnTopPointReward', anchor = 'top', at = { 40, -855 }, size = { 240, 110 },
        ui.badge { '!', bind = 'RaidRewardBadge', anchor = 'top_right', at = { 10, 10 }, size = { 56, 48 }, active = false } },
    ui.button { 'イベント情報', bind = 'EventInfoButton', click = 'OnInformation', anchor = 'top_right', at = { -40, -855 }, size = { 280, 110 }, active = false },
    event_menu.fever_gauge { anchor = 'top', at = { 0, -1005 } },
    ui.scroll { anchor = 'top', at = { 0, -1235 }, size = { 1020, 470 }, content = ui.column { bind = 'RaidButtonRoot', anchor = 'top_wide', fit = true, spacing = 12, padding = 10 } },
    quest_button,
    event_menu.effect('UnlimitedMaxEffect', 'ゲージMAX!'),
    event_menu.effect('UnlimitedActiveEffect', 'アンリミテッドモード発動!!', theme.accent),
    event_menu.effect('UnlimitedDisableEffect', 'アンリミテッドモード終了'),
}

local function page_tab(words, page, click)
    return ui.group { anchor = 'top', at = { page == 1 and -220 or 220, -210 }, size = { 400, 100 },
        ui.button { words, bind = 'RaidPointRewardActiveTabs[]', style = 'primary', inset = 0 },
        ui.button { words, bind = 'RaidPointRewardPassiveTabs[]', click = click, inset = 0 },
        ui.badge { '!', bind = page == 1 and 'UnRewardReceivePersonal' or 'UnRewardReceiveGlobal', anchor = 'top_right', at = { 10, 10 }, size = { 56, 48 }, active = false } }
end

local reward_list = ui.recycled {
    bind = { 'RaidRewardInfinitScroll' }, count = 9, cell = event_menu.reward_row(),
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
