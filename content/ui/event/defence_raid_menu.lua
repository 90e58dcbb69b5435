-- The defence raid's menu over its map: the quests and the player's own boss standing among the enemies of the home's
-- 3D view, the event's stamina, points, level and boost items, and the pages of rescue, rewards, boss entries and
-- stamina items.
local event_menu = require('ui.event_menu')
local icons = require('ui.icons')
local rewards = require('ui.rewards')
local ui = require('ui.kit')
local theme = ui.theme

-- Where each place of the map puts its quest button, by the quest's `location` (the first entry is no place): the
-- middle of the button, from the middle of the map. Each stands just above the head of the foe that the home's 3D view
-- stands at that place, and clear of the others: the foe at the back, a little left of the middle, under the first;
-- the one at the front left under the second; the boss at the front right under the third, whose wings reach towards
-- the middle, and whose badge or rescue-request button goes on top.
local QUEST_POSITIONS = { { 0, 0 }, { -70, 77 }, { -380, 32 }, { 320, 87 } }

local function stamina_pips(bind, size)
    local pips = {}
    for index = 1, 5 do pips[index] = ui.image { bind = bind .. '[]', sprite = 'round', color = theme.good, size = size or 28 } end
    return pips
end

local quest_button = ui.widget('DefenceRaidQuestStatus') {
    bind = 'QuestButtonBase', size = { 280, 130 }, active = false,
    NormalQuestButtonSprite = ui.picture.sprite(icons.banner_picture { '防衛', emoji = '🛡', color = '#2f8f7a', size = { 280, 130 } }),
    BossQuestButtonSprite = ui.picture.sprite(icons.banner_picture { 'ボス', emoji = '🐉', color = '#b8402f', size = { 280, 130 } }),
    ui.tap_area {
        name = 'DefenceQuest', click = 'OnQuestStart', inset = 0,
        ui.image { bind = 'QuestButtonIcon', inset = 0 },
        ui.text { '難易度', font = theme.small, color = theme.cream, anchor = 'top_left', at = { 14, -6 }, size = { 100, 40 } },
        ui.number { bind = 'DifficultyText', font = 36, anchor = 'top_left', at = { 110, -4 }, size = { 80, 44 } },
        ui.row { anchor = 'bottom_left', at = { 14, 8 }, size = { 200, 32 }, spacing = 4, stamina_pips('StaminaIcons') },
        -- On the frame at the right end, as the boss's badge stands on it: the picture's art fills the face's right
        -- below, and the next place's button stands beside.
        rewards.icon { bind = 'ViewItem', count = false, anchor = 'top_right', at = { -8, 58 }, size = 64, active = false },
    },
    ui.badge { '初回無料', bind = 'BossFirstAttackFrame', color = theme.good, anchor = 'top', at = { 0, 44 }, size = { 200, 50 }, active = false },
    -- Over the button, never under it, where the boss's head is.
    ui.button { '救援要請', name = 'RescueRequest', bind = 'RescueRequest', click = 'OnRescueRequest', style = 'good', font = theme.small, anchor = 'top', at = { 0, 90 }, size = { 260, 84 }, active = false },
}

-- The panel of a boss: the own boss on the top page, and each row of the rescue page, which adds its fight button.
local function boss_panel(p, fight)
    local entry_x, lift = fight and -220 or -20, fight and 90 or 0
    return ui.widget('DefenceRaidBossStatus')(merge({
        size = { 1000, 250 + lift }, GaugeSize = 560,
        ui.panel {},
        ui.card { icon = 'BossIcon', anchor = 'left', at = { 20, 0 }, size = 180 },
        ui.label { bind = 'QuestNameText', align = 'left', anchor = 'top_left', at = { 220, -14 }, size = { 420, 56 } },
        ui.text { bind = 'HostPlayerNameText', font = theme.small, color = theme.mist, align = 'left', anchor = 'top_left', at = { 220, -66 }, size = { 330, 40 } },
        ui.text { '難易度', font = theme.small, color = theme.mist, anchor = 'top_right', at = { -110, -14 }, size = { 100, 44 } },
        ui.number { bind = 'DifficultyText', anchor = 'top_right', at = { -30, -14 }, size = { 80, 44 } },
        ui.row { anchor = 'top_right', at = { -24, -70 }, size = { 150, 32 }, spacing = 4, align = 'right', stamina_pips('StaminaIcons', 26) },
        ui.group {
            anchor = 'top_left', at = { 220, -114 }, size = { 580, 40 },
            ui.image { sprite = 'gauge', inset = 0 },
            ui.image { bind = 'Gauge', sprite = 'gauge_fill', color = theme.bad, anchor = 'left', at = { 10, 0 }, size = { 560, 26 } },
        },
        ui.number { bind = 'BossHpText', font = 28, align = 'right', anchor = 'top_right', at = { -20, -112 }, size = { 176, 44 } },
        ui.text { '残り', font = theme.small, color = theme.mist, align = 'left', anchor = 'bottom_left', at = { 220, 56 + lift }, size = { 80, 40 } },
        ui.label { bind = 'RemainTime', font = theme.small, align = 'left', anchor = 'bottom_left', at = { 290, 56 + lift }, size = { 250, 40 }, obj('RestTimeText') {} },
        ui.text { '参加', font = theme.small, color = theme.mist, align = 'left', anchor = 'bottom_left', at = { 220, 12 + lift }, size = { 80, 40 } },
        ui.number { bind = 'ParticipantText', font = 30, align = 'left', anchor = 'bottom_left', at = { 290, 12 + lift }, size = { 100, 40 } },
        ui.text { '与ダメージ', font = theme.small, color = theme.mist, align = 'left', anchor = 'bottom_left', at = { 400, 12 + lift }, size = { 150, 40 } },
        ui.number { bind = 'DamageText', font = 30, align = 'left', anchor = 'bottom_left', at = { 550, 12 + lift }, size = { 150, 40 } },
        ui.badge { '救援中', bind = 'Rescue', color = theme.good, anchor = 'top_left', at = { 10, 10 }, size = { 140, 48 }, active = false },
        ui.button { '参加者', name = 'BossEntry', bind = 'BossEntryButton', click = 'OnBossEntry', font = theme.small, anchor = 'bottom_right', at = { entry_x, 12 }, size = { 190, 96 }, active = false },
        fight and ui.button { '参戦', name = 'RescueFight', click = 'OnQuestStart', style = 'primary', anchor = 'bottom_right', at = { -20, 12 }, size = { 190, 96 } },
    }, p))
end

local function badge(bind) return ui.badge { '!', bind = bind, anchor = 'top_right', at = { 10, 10 }, size = { 56, 48 }, active = false } end

local boss_encounter = ui.group {
    bind = 'TopBossEncountAnimator', active = false, touch = false,
    ui.motion.animator { { 'Appear', length = 1.6, [':scale'] = { 0, 0.3, 0.3, 1.2, 0.5, 1, 1.6, 1 }, [':alpha'] = { 0, 0, 0.2, 1, 1.3, 1, 1.6, 0 } } },
    ui.dim { touch = false },
    ui.number { 'ボス出現!!', font = 120, color = theme.bad, size = { 1000, 200 } },
}

local top = ui.canvas {
    ui.back_button { click = 'OnTopBack', anchor = 'top_left', at = { 30, -210 } },
    ui.panel {
        bind = 'TopPeriodFrame', anchor = 'top', at = { 60, -200 }, size = { 820, 130 },
        ui.label { '古城防衛戦', font = theme.heading, anchor = 'top', at = { 0, -10 }, size = { 760, 64 } },
        ui.text { bind = 'TopPeriodText', font = theme.small, color = theme.mist, anchor = 'bottom', at = { 0, 10 }, size = { 760, 44 } },
    },
    event_menu.stamina { class = 'DefenceRaidStamina', bind = 'TopStamina', anchor = 'top_left', at = { 30, -350 } },
    ui.panel {
        anchor = 'top', at = { 50, -350 }, size = { 320, 150 },
        ui.text { '貢献度', font = theme.small, color = theme.mist, anchor = 'top', at = { 0, -8 }, size = { 280, 40 } },
        ui.number { bind = 'TopPointText', font = 48, anchor = 'bottom', at = { 0, 20 }, size = { 290, 70 } },
    },
    ui.panel {
        bind = 'TopDefenceRaidLevelFrame', anchor = 'top_right', at = { -30, -350 }, size = { 300, 150 },
        ui.text { '防衛レベル', font = theme.small, color = theme.mist, anchor = 'top', at = { 0, -8 }, size = { 260, 40 } },
        ui.number { bind = 'TopDefenceRaidLevelText', font = 56, anchor = 'bottom', at = { 0, 16 }, size = { 260, 76 } },
    },
    ui.panel {
        bind = 'TopItemFrame', anchor = 'top', at = { 0, -515 }, size = { 1020, 150 },
        ui.text { '所持アイテム', font = theme.small, color = theme.mist, align = 'left', anchor = 'left', at = { 24, 0 }, size = { 200, 44 } },
        ui.row { bind = 'TopItemCounterRoot', anchor = 'right', at = { -20, 0 }, size = { 760, 120 }, spacing = 40, align = 'right' },
    },
    ui.group {
        bind = 'TopQuestButtonRoot', anchor = 'center', at = { 0, 40 }, size = { 1080, 700 },
    },
    ui.group {
        active = false, size = 1,
        quest_button,
        rewards.icon { bind = 'ItemCounterBase', size = 110, active = false },
    },
    boss_panel { bind = 'TopBossHpFrame', anchor = 'bottom', at = { 0, 370 }, active = false },
    ui.row {
        anchor = 'bottom', at = { 0, 220 }, size = { 1020, 120 }, spacing = 20,
        ui.button { '報酬', name = 'Reward', click = 'OnReward', size = { 230, 120 }, badge('TopRewardButtonBadgeIcon') },
        ui.button { '救援一覧', name = 'RescueList', bind = 'TopRescueListButton', click = 'OnRescueList', size = { 260, 120 }, badge('TopRescueListButtonBadgeIcon') },
        ui.button { 'ポイントBOX', name = 'PointBox', click = 'OnBoxGacha', style = 'primary', size = { 300, 120 } },
        ui.button { '情報', bind = 'TopInfoButton', click = 'OnInformation', size = { 180, 120 }, active = false },
    },
    boss_encounter,
}

local reward_period = ui.canvas {
    ui.panel {
        anchor = 'center', at = { 0, 80 }, size = { 900, 300 },
        ui.label { 'イベントは終了しました', font = theme.heading, anchor = 'top', at = { 0, -40 }, size = { 840, 80 } },
        ui.text { '受け取っていない報酬を\n受け取りましょう。', color = theme.mist, anchor = 'bottom', at = { 0, 40 }, size = { 840, 130 } },
    },
}

local boss_reward_row = ui.widget('DefenceRaidBossRewardStatus') {
    bind = 'BossRewardBase', size = { 900, 200 }, anchor = 'top', active = false,
    ui.list_row {},
    ui.card { icon = 'FaceIcon', anchor = 'left', at = { 16, 0 }, size = 150 },
    ui.label { bind = 'RewardNameText', font = theme.small, align = 'left', anchor = 'top_left', at = { 186, -14 }, size = { 440, 44 } },
    ui.text { bind = 'QuestNameText', font = theme.small, color = theme.mist, align = 'left', anchor = 'top_left', at = { 186, -60 }, size = { 440, 44 } },
    ui.text { '与ダメージ', font = theme.small, color = theme.mist, align = 'left', anchor = 'bottom_left', at = { 186, 54 }, size = { 160, 40 } },
    ui.number { bind = 'DamageText', font = 30, align = 'left', anchor = 'bottom_left', at = { 350, 54 }, size = { 200, 40 } },
    ui.text { '貢献度', font = theme.small, color = theme.mist, align = 'left', anchor = 'bottom_left', at = { 186, 12 }, size = { 160, 40 } },
    ui.number { bind = 'PointText', font = 30, color = theme.gold, align = 'left', anchor = 'bottom_left', at = { 350, 12 }, size = { 200, 40 } },
    ui.button { '受取', name = 'ReceiveBossReward', click = 'OnReceiveBossReward', style = 'primary', anchor = 'top_right', at = { -16, -14 }, size = { 180, 96 } },
    ui.button { '参加者', click = 'OnBossEntry', font = theme.small, anchor = 'bottom_right', at = { -16, 10 }, size = { 180, 80 } },
}

local function tab(words, bind, badges, click)
    return ui.group {
        size = { 420, 100 },
        ui.button { words, click = click, inset = 0 },
        ui.button { words, bind = bind, style = 'primary', inset = 0, touch = false, active = false },
        ui.badge { '!', bind = badges, anchor = 'top_right', at = { 10, 10 }, size = { 56, 48 }, active = false },
    }
end

local reward_page = ui.canvas {
    ui.window {
        title = '討伐報酬', at = { 0, -40 }, size = { 1000, 1480 },
        ui.row {
            anchor = 'top', at = { 0, -110 }, size = { 860, 100 }, spacing = 20,
            tab('個人報酬', 'RewardTabPersonal', 'RewardPersonalTabBadgeIcons[]', 'OnRewardPersonalTab'),
            tab('討伐数報酬', 'RewardTabGlobal', 'RewardGlobalTabBadgeIcons[]', 'OnRewardGlobalTab'),
        },
        ui.text { '討伐数', font = theme.small, color = theme.mist, align = 'left', anchor = 'top_left', at = { 60, -226 }, size = { 200, 44 } },
        ui.number { bind = 'RewardTotalBeatCountText', align = 'right', anchor = 'top_right', at = { -60, -226 }, size = { 300, 44 } },
        ui.inset {
            inset = { 40, 290, 40, 200 },
            ui.scroll { bind = 'RewardBossRewardListScrollRect', inset = 8, content = ui.column { bind = 'RewardBossRewardListRoot', anchor = 'top_wide', fit = true, spacing = 12, padding = 10 } },
            ui.text { '受け取れる報酬はありません', bind = 'RewardRewardEmptyListText', color = theme.mist, active = false },
        },
        ui.group { active = false, size = 1, boss_reward_row, event_menu.reward_row { bind = 'RewardBase', active = false } },
        ui.back_button { click = 'OnRewardClose', anchor = 'bottom_left', at = { 40, 50 } },
        ui.button { 'まとめて受け取る', name = 'ReceiveAllPersonal', bind = 'RewardReceiveAllPersonalButton', click = 'OnReceiveAllPersonalReward', style = 'primary', anchor = 'bottom', at = { 120, 50 }, size = { 500, 116 }, active = false },
        ui.button { 'まとめて受け取る', name = 'ReceiveAllGlobal', bind = 'RewardReceiveAllGlobalButton', click = 'OnReceiveAllGlobalReward', style = 'primary', anchor = 'bottom', at = { 120, 50 }, size = { 500, 116 }, active = false },
        ui.button { 'まとめて受け取る', bind = 'RewardReceiveAllDummyButton', disabled = true, anchor = 'bottom', at = { 120, 50 }, size = { 500, 116 } },
    },
}

local rescue_page = ui.canvas {
    ui.window {
        title = '救援一覧', at = { 0, -40 }, size = { 1040, 1480 },
        ui.inset {
            inset = { 10, 110, 10, 200 },
            ui.scroll { bind = 'RescueRescueListScrollRect', inset = 8, content = ui.column { bind = 'RescueRescueListRoot', anchor = 'top_wide', fit = true, spacing = 12, padding = 4 } },
            ui.text { '救援を求めているボスはいません', bind = 'RescueRescueEmptyListText', color = theme.mist, active = false },
        },
        ui.group {
            active = false, size = 1,
            boss_panel({ bind = 'RescueBase', active = false }, true),
        },
        ui.back_button { click = 'OnRescueListClose', anchor = 'bottom_left', at = { 40, 50 } },
    },
}

local stamina_item_page = ui.canvas {
    style = 'zoom',
    ui.window {
        title = 'スタミナ回復', size = { 900, 820 },
        ui.card { icon = 'StaminaRecoveryItemItemImage', anchor = 'top', at = { -280, -130 }, size = 160 },
        ui.label { bind = 'StaminaRecoveryItemItemName', align = 'left', anchor = 'top_left', at = { 290, -140 }, size = { 560, 56 } },
        ui.text { '所持数', font = theme.small, color = theme.mist, align = 'left', anchor = 'top_left', at = { 290, -210 }, size = { 120, 44 } },
        ui.number { bind = 'StaminaRecoveryItemItemCount', align = 'left', anchor = 'top_left', at = { 420, -206 }, size = { 200, 50 } },
        ui.text { bind = 'StaminaRecoveryItemDescription', anchor = 'top', at = { 0, -320 }, size = { 800, 220 } },
        ui.row {
            anchor = 'bottom_wide', at = { 0, 56 }, size = 116, spacing = 36,
            ui.button { 'とじる', click = 'OnStaminaRecoveryItemClose', style = 'quiet', obj('AndroidBackButton') {} },
            ui.button { '使う', name = 'UseStaminaItem', click = 'OnStaminaRecoveryItemUse', style = 'primary' },
        },
    },
}

local entry_row = ui.widget('DefenceRaidBossEntryStatus') {
    bind = 'BossEntryBase', size = { 860, 150 }, anchor = 'top', active = false,
    ui.list_row {},
    ui.card { icon = 'FaceIcon', anchor = 'left', at = { 14, 0 }, size = 120 },
    ui.label { bind = 'NameText', align = 'left', anchor = 'top_left', at = { 150, -14 }, size = { 420, 56 } },
    ui.text { '与ダメージ', font = theme.small, color = theme.mist, align = 'left', anchor = 'bottom_left', at = { 150, 16 }, size = { 160, 40 } },
    ui.number { bind = 'DamageText', font = 32, align = 'left', anchor = 'bottom_left', at = { 310, 16 }, size = { 220, 44 } },
    ui.text { '攻撃回数', font = theme.small, color = theme.mist, anchor = 'right', at = { -100, 0 }, size = { 150, 40 } },
    ui.number { bind = 'EntryCountText', font = 40, anchor = 'right', at = { -24, 0 }, size = { 70, 56 } },
}

local boss_entry_page = ui.canvas {
    style = 'zoom',
    ui.window {
        title = '参加者', size = { 960, 1200 },
        ui.inset {
            inset = { 30, 110, 30, 200 },
            ui.scroll { bind = 'BossEntryPlayerListScrollRect', inset = 8, content = ui.column { bind = 'BossEntryPlayerListRoot', anchor = 'top_wide', fit = true, spacing = 12, padding = 10 } },
        },
        ui.group { active = false, size = 1, entry_row },
        ui.button { 'とじる', name = 'CloseBossEntry', click = 'OnBossEntryClose', style = 'quiet', anchor = 'bottom', at = { 0, 50 }, size = { 400, 116 }, obj('AndroidBackButton') {} },
    },
}

template('hud/prefab/defence_raid_quest_menu_root.prefab', ui.menu('DefenceRaidQuestMenu') {
    id = 'DefenceRaidQuestMenu', TopQuestButtonPositions = QUEST_POSITIONS,
    RescueRescueRequestDescription = 'このボスの救援をほかのプレイヤーに\n要請しますか？\n\n要請すると救援一覧に表示され、\nほかのプレイヤーが参戦できます。',
    ui.canvas {},
    ui.canvas {
        touch = false,
        ui.image { sprite = 'shade', color = '#0b1030d0', anchor = 'top_wide', size = { 0, 700 }, angle = 180, touch = false },
        ui.image { sprite = 'shade', color = '#0b1030d0', anchor = 'bottom_wide', size = { 0, 700 }, touch = false },
    },
    top, reward_period,
    ui.canvas { ui.dim {} }, reward_page, rescue_page,
    ui.canvas { ui.dim {} }, stamina_item_page, boss_entry_page,
    ui.canvas { ui.block { color = theme.ink, inset = 0 } },
})
