-- The ranking event's menu: the day's quests and the player's place in their league during the ranking hours, the tally
-- or the rewards outside them, the ranking lists, the day's results and the point rewards.
local cards = require('ui.cards')
local event_menu = require('ui.event_menu')
local icons = require('ui.icons')
local ranking_row = require('ui.ranking_row')
local ui = require('ui.kit')
local theme = ui.theme

local ROOT, BG, TOP, POINT_REWARD, RANKING, RESULT_MESSAGE, DAILI_REWARD, COMMENTARY = 0, 1, 2, 3, 4, 5, 6, 7

local function order_text() return ui.text { bind = 'TextOrderList[]', font = theme.small, color = theme.gold, align = 'left', size = { 460, 40 } } end

local quest_button = ui.widget('RankingButton') {
    bind = 'RankingQuestButtonBase', size = { 1000, 220 }, active = false,
    ui.tap_area {
        name = 'RankingQuest', sprite = 'row', click = 'OnClick',
        ui.image { bind = 'ButtonFrame', anchor = 'left', at = { 12, 0 }, size = { 300, 190 } },
        ui.label { bind = 'LabelQuestName', font = theme.heading, align = 'left', anchor = 'top_left', at = { 330, -12 }, size = { 400, 60 } },
        ui.row { anchor = 'top_left', at = { 330, -76 }, size = { 260, 36 }, spacing = 6,
            ui.image { bind = 'StaminaCost[]', sprite = 'round', color = theme.good, size = 30 },
            ui.image { bind = 'StaminaCost[]', sprite = 'round', color = theme.good, size = 30 },
            ui.image { bind = 'StaminaCost[]', sprite = 'round', color = theme.good, size = 30 },
            ui.image { bind = 'StaminaCost[]', sprite = 'round', color = theme.good, size = 30 },
            ui.image { bind = 'StaminaCost[]', sprite = 'round', color = theme.good, size = 30 } },
        ui.column { anchor = 'bottom_left', at = { 330, 12 }, size = { 460, 84 }, spacing = 4, order_text(), order_text() },
        ui.text { '難易度', font = theme.small, color = theme.mist, anchor = 'top_right', at = { -140, -14 }, size = { 100, 44 } },
        ui.number { bind = 'TextDifficultyPoint', anchor = 'top_right', at = { -24, -14 }, size = { 110, 44 } },
        ui.text { '予想pt', font = theme.small, color = theme.mist, anchor = 'top_right', at = { -140, -62 }, size = { 110, 44 } },
        ui.number { bind = 'ForecastPoint', anchor = 'top_right', at = { -24, -62 }, size = { 110, 44 } },
    },
    ui.button { '詳細', name = 'OrderDetail', click = 'OnBonusOrderDetail', font = theme.small, anchor = 'bottom_right', at = { -16, 12 }, size = { 150, 96 } },
    attach(ui.tap_area {
        bind = 'RankingOrderDetailAnimator', click = 'OnCloseBonusOrderDetail', sprite = 'balloon', anchor = 'bottom_right', at = { -10, 110 }, size = { 560, 150 },
        ui.motion.animator {
            { 'Open', length = 0.25, [':scale'] = { 0, 0.3, 0.18, 1.05, 0.25, 1 } },
            { 'Close', when = { close = true }, length = 0.2, [':scale'] = { 0, 1, 0.2, 0 } },
        },
        ui.text { 'ボーナスオーダーを達成すると\n獲得ポイントがアップ！', font = theme.small, inset = 16 },
    }, obj('AnimatorFinishEventTrigger') { callbackType = 'SetActiveFalse', stateName = 'Close' }),
}

local top = ui.canvas {
    slot = TOP,
    ui.back_button { click = 'OnTopBack', anchor = 'top_left', at = { 30, -210 } },
    ui.label { bind = 'TextRankingCompetitionPeriod', font = theme.heading, anchor = 'top', at = { 0, -200 }, size = { 760, 70 } },
    ui.text { bind = 'TextRankingPeriod', color = theme.mist, anchor = 'top', at = { 0, -272 }, size = { 760, 50 } },
    ui.panel {
        anchor = 'top', at = { 0, -330 }, size = { 1000, 250 },
        ui.label { bind = 'TextNowLeagueName', font = theme.large, align = 'left', anchor = 'top_left', at = { 30, -16 }, size = { 440, 80 } },
        ui.number { bind = 'TextNowLeagueRank', font = theme.large, align = 'right', anchor = 'top_right', at = { -30, -16 }, size = { 200, 80 } },
        ui.text { '本日のポイント', font = theme.small, color = theme.mist, align = 'left', anchor = 'top_left', at = { 30, -100 }, size = { 260, 44 } },
        ui.number { bind = 'TextDailyPoint', align = 'left', anchor = 'top_left', at = { 290, -100 }, size = { 240, 44 } },
        ui.text { bind = 'TextNextAggregationRemainLabel', font = theme.small, color = theme.mist, align = 'right', anchor = 'top_right', at = { -150, -100 }, size = { 220, 44 } },
        ui.number { bind = 'TextNextAggregationRemainTime', align = 'right', anchor = 'top_right', at = { -30, -100 }, size = { 120, 44 } },
        ui.text { '降格エリアです！順位を上げましょう', bind = 'TextRankingAttention', font = theme.small, color = theme.bad, anchor = 'top', at = { 0, -146 }, size = { 900, 40 }, active = false },
        event_menu.point_progress('報酬まで', 'PersonalPointLabel', 'PersonalPointGauge', -180),
    },
    ui.row {
        anchor = 'top', at = { 0, -596 }, size = { 1000, 100 }, spacing = 16,
        ui.button { 'ランキング', name = 'RankingList', click = 'OnTapRankingList', size = { 310, 100 } },
        ui.button { '強者たち', name = 'TopRankers', click = 'OnTapTop30', size = { 310, 100 } },
        ui.button { '報酬', name = 'PointReward', click = 'OnTopPointReward', size = { 310, 100 },
            ui.badge { '!', bind = 'RankingRewardBadge', anchor = 'top_right', at = { 10, 10 }, size = { 56, 48 }, active = false } },
    },
    ui.row { bind = 'RectParty', anchor = 'top', at = { 0, -712 }, size = { 940, 300 }, spacing = 20,
        cards.character { bind = 'PartyButtonMaster', active = false } },
    ui.group { active = false, size = 1,
        ui.widget('CharacterStatus') { bind = 'PartyMemberStatuses[]' }, ui.widget('CharacterStatus') { bind = 'PartyMemberStatuses[]' },
        ui.widget('CharacterStatus') { bind = 'PartyMemberStatuses[]' }, ui.widget('CharacterStatus') { bind = 'PartyMemberStatuses[]' } },
    event_menu.stamina { class = 'RankingStamina', bind = 'RankingStamina', anchor = 'top_left', at = { 40, -1020 } },
    ui.button { 'イベント情報', bind = 'EventInfoButton', click = 'OnInformation', anchor = 'top_right', at = { -40, -1040 }, size = { 280, 110 }, active = false },
    event_menu.fever_gauge { anchor = 'top', at = { 0, -1180 } },
    ui.scroll { anchor = 'top', at = { 0, -1410 }, size = { 1020, 300 }, content = ui.column { bind = 'RankingQuestButtonRoot', anchor = 'top_wide', fit = true, spacing = 12, padding = 10 } },
    quest_button,
    event_menu.effect('UnlimitedMaxEffect', 'ゲージMAX!'),
    event_menu.effect('UnlimitedActiveEffect', 'アンリミテッドモード発動!!', theme.accent),
    event_menu.effect('UnlimitedDisableEffect', 'アンリミテッドモード終了'),
}

-- Outside the ranking hours this covers the party and the quests with what the time is for.
local commentary = ui.canvas {
    slot = COMMENTARY,
    ui.panel {
        anchor = 'top', at = { 0, -712 }, size = { 1000, 980 },
        ui.label { bind = 'CommentaryTitle', font = theme.large, anchor = 'top', at = { 0, -40 }, size = { 900, 90 } },
        ui.group { bind = 'AggregationPeriodImage', anchor = 'top', at = { 0, -160 }, size = { 900, 700 },
            ui.icon { '🏆', anchor = 'top', size = 220 },
            ui.text { '毎日の開催時間に集めたポイントで\n同じリーグの組の中で順位を競います。\n\n集計が終わると、順位に応じて\nリーグの昇格・降格と報酬が決まります。\n次の開催をお待ちください！',
                anchor = 'bottom', size = { 860, 440 }, wrap = true } },
        ui.group { bind = 'RewardPeriodImage', anchor = 'top', at = { 0, -160 }, size = { 900, 700 }, active = false,
            ui.icon { '🎁', anchor = 'top', size = 220 },
            ui.text { 'クエストの開催期間は終了しました。\n\nイベント終了までに\nポイント報酬を受け取りましょう！', anchor = 'bottom', size = { 860, 440 }, wrap = true } },
    },
}

local reward_list = ui.recycled {
    bind = { 'RankingRewardInfinitScroll' }, count = 9, cell = event_menu.reward_row(),
    obj('RankingRewardControllerLimited') { rankingQuestMenu = node_ref('RankingQuestMenu') },
}

local point_reward = ui.canvas {
    slot = POINT_REWARD,
    ui.dim {},
    ui.window {
        title = 'ポイント報酬', at = { 0, -70 }, size = { 1000, 1500 },
        ui.text { '自分のポイント', font = theme.small, color = theme.mist, align = 'left', anchor = 'top_left', at = { 50, -150 }, size = { 400, 44 } },
        ui.number { bind = 'RankingPointRewardPersonalPointText', align = 'right', anchor = 'top_right', at = { -50, -150 }, size = { 400, 44 } },
        ui.inset { inset = { 40, 220, 40, 220 }, ui.scroll { inset = 8, content = reward_list } },
        ui.button { 'まとめて受け取る', name = 'ReceiveAll', click = 'OnPointRewardReceiveAll', style = 'primary', anchor = 'bottom', at = { 170, 60 }, size = { 440, 116 } },
        ui.back_button { click = 'OnPointRewardBack', anchor = 'bottom_left', at = { 40, 60 } },
    },
}

local ranking_list = ui.recycled {
    bind = { 'RankingListInfinitScroll', 'RankingListController' }, count = 10, cell = ranking_row { anchor = 'top' },
    obj('RankingListControllerLimited') { rankingQuestMenu = node_ref('RankingQuestMenu') },
}

-- Named under their arrows, since the day back would otherwise look like the page's own back button beside it.
local function day_button(words, name, click, glyph_angle, x)
    return ui.round_button { words, name = name, bind = name, click = click, glyph = 'arrow', glyph_angle = glyph_angle, anchor = 'bottom', at = { x, 70 }, size = 104 }
end

local ranking_page = ui.canvas {
    slot = RANKING,
    ui.dim {},
    ui.window {
        title = 'ランキング', at = { 0, -70 }, size = { 1000, 1500 },
        ui.label { bind = 'RankingDialogHeader', font = theme.heading, anchor = 'top', at = { 0, -110 }, size = { 900, 60 } },
        ui.row { anchor = 'top', at = { 0, -180 }, size = { 700, 90 }, spacing = 20,
            ui.button { 'リーグ', name = 'LeagueTab', click = 'OnYouRanking', size = { 320, 90 } },
            ui.button { '強者たち', name = 'TopTab', click = 'OnTop30', size = { 320, 90 } } },
        ui.group { bind = 'LowerLeagueRankingView', anchor = 'top', at = { 0, -280 }, size = { 900, 50 },
            ui.text { bind = 'OtherLeagueRankingPromoteRankText', font = theme.small, color = theme.good, align = 'left', anchor = 'left', size = { 440, 46 } },
            ui.text { bind = 'OtherLeagueRankingRelegateRankText', font = theme.small, color = theme.bad, align = 'right', anchor = 'right', size = { 440, 46 } } },
        ui.group { bind = 'DayBeforeLeagueRankingView', anchor = 'top', at = { 0, -280 }, size = { 900, 50 }, active = false,
            ui.text { '前日の結果です', font = theme.small, color = theme.gold, size = { 900, 46 } } },
        ui.group { bind = 'SLeagueRankingView', size = 1, active = false },
        ui.inset { inset = { 40, 340, 40, 200 },
            ui.scroll { bind = 'ScrollRectRanking', inset = 8, bar = false, content = ranking_list },
            ui.image { bind = 'ScrollBarRanking', sprite = 'pill', color = '#ffffff30', anchor = 'right_tall', size = { 8, 0 }, inset = { 0, 20 } },
            ui.text { 'ランキングはまだありません', bind = 'RankingRecordEmptyMessage', color = theme.mist, size = { 800, 80 }, active = false } },
        day_button('前日', 'RankingRecordPreviousButton', 'OnPreviousDayRanking', 180, 160),
        day_button('翌日', 'RankingRecordFollowingButton', 'OnFollowingDayRanking', 0, 320),
        ui.back_button { click = 'OnRankingListBack', anchor = 'bottom_left', at = { 40, 60 } },
    },
}

local result_message = ui.canvas {
    slot = RESULT_MESSAGE, style = 'zoom', ui.dim {},
    ui.window {
        size = { 900, 620 },
        ui.icon { '🏅', anchor = 'top', at = { 0, -60 }, size = 160 },
        ui.label { bind = 'TextResultTitle', font = 80, color = theme.gold, anchor = 'top', at = { 0, -230 }, size = { 820, 110 } },
        ui.text { bind = 'TextResultMessage', anchor = 'top', at = { 0, -350 }, size = { 820, 60 } },
        ui.button { 'OK', name = 'ResultMessageOk', click = 'OnResultMessageDecide', style = 'primary', anchor = 'bottom', at = { 0, 50 } },
    },
}

local daily_reward_row = ui.widget('MultiStatus') {
    bind = 'RankingRewardBase', size = { 800, 150 }, active = false,
    ui.list_row {},
    ui.group {
        anchor = 'left', at = { 20, 0 }, size = 120,
        ui.image { bind = 'IconBase', sprite = 'inset', active = false },
        ui.icon { bind = 'Sapphire', sprite = icons.sapphire, inset = 12, active = false },
        ui.icon { bind = 'Gold', sprite = icons.coin, inset = 12, active = false },
        ui.icon { bind = 'Face', inset = 6, active = false },
    },
    ui.label { bind = 'Name', align = 'left', anchor = 'left', at = { 170, 18 }, size = { 420, 56 } },
    ui.number { bind = 'Number', align = 'left', anchor = 'left', at = { 170, -32 }, size = { 300, 50 } },
}

local daily_reward = ui.canvas {
    slot = DAILI_REWARD, style = 'zoom', ui.dim {},
    ui.window {
        title = 'ランキング報酬', size = { 900, 680 },
        ui.text { bind = 'TextRankingRewardMessage', anchor = 'top', at = { 0, -120 }, size = { 820, 60 } },
        ui.column { bind = 'RankingRewardRoot', anchor = 'top', at = { 0, -200 }, size = { 800, 320 }, spacing = 12, daily_reward_row },
        ui.button { 'OK', name = 'DailyRewardOk', click = 'OnDeilyRewardDecide', style = 'primary', anchor = 'bottom', at = { 0, 50 } },
    },
}

template('hud/prefab/ranking_quest_menu_root.prefab', ui.menu('RankingQuestMenu') {
    id = 'RankingQuestMenu',
    -- Listed in the order in which they are drawn; each takes its place among the canvases by its slot.
    ui.canvas { slot = ROOT }, ui.canvas { slot = BG, ui.image { bind = 'ImageRankingBg', inset = 0 } }, top, commentary,
    point_reward, ranking_page, result_message, daily_reward,
})
