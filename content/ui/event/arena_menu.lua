-- The arena's menu: the season's top page with the player's rank, stamina, party and opponents; the battle
-- confirmation; the rank rewards, the rankings with a player's best scores, and the tactics of one character.
local cards = require('ui.cards')
local icons = require('ui.icons')
local parts = require('quest.parts')
local ui = require('ui.kit')
local theme = ui.theme

local ROOT, BG, TOP, REWARD, RANKING, RANKING_DETAILS, STRATEGY, OPPONENT_DETAILS, STRATEGY_SKILL_DETAILS, BATTLE_CONFIRM, COMMENTARY, BG1, BG2 =
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12

-- A party's page: its cards, with each member's tactics on a button below its card.
local PARTY_PAGE = { 920, 370 }
local CARD_HEIGHT = 300
local VS_PAGE = { 920, 300 }
-- The commands of a custom setting, by button: the lowest and highest hit points, the nearest and farthest foe, and the
-- foes that the previous and the next member of the party attack.
local COMMANDS = { { 'HPが低い敵', 1 }, { 'HPが高い敵', 2 }, { '近い敵', 3 }, { '遠い敵', 4 }, { '前の仲間と同じ敵', 7 }, { '次の仲間と同じ敵', 8 } }

-- Stamina as pips, with the points beyond them after a plus.
local function stamina(bind, plus, p)
    local pips = {}
    for index = 1, 5 do
        local place = { anchor = 'left', at = { 20 + (index - 1) * 52, 0 }, size = 44 }
        pips[#pips + 1] = ui.image(merge({ sprite = 'round', color = '#00000080' }, place))
        pips[#pips + 1] = ui.image(merge({ bind = bind .. '[]', sprite = 'round', color = theme.good }, place))
    end
    return ui.panel(merge({
        size = { 420, 120 },
        ui.text { 'スタミナ', font = theme.small, color = theme.mist, align = 'left', anchor = 'top_left', at = { 20, -6 }, size = { 200, 40 } },
        ui.group { anchor = 'bottom_left', at = { 0, 14 }, size = { 300, 50 }, pips },
        ui.text { '+', font = theme.small, color = theme.mist, anchor = 'bottom_right', at = { -80, 16 }, size = { 30, 44 } },
        ui.number { bind = plus, align = 'left', anchor = 'bottom_right', at = { -16, 16 }, size = { 64, 44 } },
    }, p))
end

-- Two halves of one button, the shown season's lit.
local function season_tabs(binds, click)
    return ui.tap_area {
        name = 'SeasonTabs', click = click, sprite = 'button_quiet', anchor = 'top', at = { 0, -150 }, size = { 640, 100 },
        ui.image { bind = binds, sprite = 'button_primary', anchor = 'left', at = { 6, 0 }, size = { 314, 88 } },
        ui.image { bind = binds, sprite = 'button_primary', anchor = 'right', at = { -6, 0 }, size = { 314, 88 }, active = false },
        ui.label { '今シーズン', anchor = 'left', at = { 6, 0 }, size = { 314, 80 }, touch = false },
        ui.label { '前シーズン', anchor = 'right', at = { -6, 0 }, size = { 314, 80 }, touch = false },
    }
end

-- The top page -------------------------------------------------------------------------------------------------------

local opponent_row = ui.group {
    bind = 'OpponentListItemBase', size = { 1000, 156 }, active = false,
    ui.widget('ArenaOpponentListItem') {
        inset = 0,
        ui.image { sprite = 'row', inset = 0 },
        ui.card { icon = 'FaceIcon', anchor = 'left', at = { 16, 0 }, size = 140 },
        ui.badge { 'NPC', bind = 'IsNpcImage', color = '#6f7fd8', anchor = 'left', at = { 26, 52 }, size = { 96, 44 }, active = false },
        ui.text { bind = 'Name', plain = true, align = 'left', anchor = 'left', at = { 176, 26 }, size = { 420, 56 } },
        ui.label { bind = 'Rank', font = theme.small, color = theme.gold, align = 'left', anchor = 'left', at = { 176, -32 }, size = { 200, 44 } },
        ui.text { 'pt', font = theme.small, color = theme.mist, align = 'left', anchor = 'left', at = { 520, -32 }, size = { 60, 44 } },
        ui.number { bind = 'RankPoint', align = 'right', anchor = 'left', at = { 380, -32 }, size = { 130, 44 } },
        ui.button { '挑戦', bind = 'ChallengeButton', click = 'OnChallenge', style = 'primary', anchor = 'right', at = { -20, 0 }, size = { 230, 116 } },
    },
}

local function party_pointers()
    local pointers = {}
    for index = 1, 6 do
        local place = { anchor = 'left', at = { (index - 1) * 44, 0 }, size = 28 }
        pointers[#pointers + 1] = ui.image(merge({ bind = 'PartyPointerIcons[]', sprite = 'round', color = '#ffffff50', active = false }, place))
        pointers[#pointers + 1] = ui.image(merge({ bind = 'PartyPointerActiveIcons[]', sprite = 'round', color = theme.gold, active = false }, place))
    end
    return ui.group { anchor = 'top', at = { 0, -812 }, size = { 6 * 44 - 16, 30 }, pointers }
end

local function party_arrow(name, step)
    return ui.tap_area {
        name = name, bind = 'TopPartyArrows[]', click = { 'OnPartyArrow', step }, anchor = 'top', at = { step * (PARTY_PAGE[1] / 2 + 30), -640 }, size = { 72, 200 },
        ui.icon { sprite = 'arrow', color = theme.gold, angle = step < 0 and 180 or 0, size = 60 },
    }
end

local top = ui.canvas {
    slot = TOP,
    ui.back_button { bind = 'BackButton', click = 'OnBackButton', anchor = 'top_left', at = { 30, -200 } },
    ui.label { bind = 'TournamentNameText', font = theme.heading, anchor = 'top', at = { 40, -196 }, size = { 700, 70 } },
    ui.text { bind = 'TournamentRuleText', font = theme.small, color = theme.gold, anchor = 'top', at = { 40, -266 }, size = { 700, 44 } },
    ui.text { bind = 'TournamentPeriodText', font = theme.small, color = theme.mist, anchor = 'top', at = { 40, -306 }, size = { 700, 40 } },
    ui.panel {
        anchor = 'top', at = { 0, -350 }, size = { 1020, 150 },
        ui.text { 'ランク', font = theme.small, color = theme.mist, align = 'left', anchor = 'top_left', at = { 30, -14 }, size = { 150, 40 } },
        ui.number { '-', bind = 'RankText', font = theme.large, align = 'left', anchor = 'bottom_left', at = { 30, 10 }, size = { 150, 84 } },
        ui.text { '次のランクまで', font = theme.small, color = theme.mist, align = 'left', anchor = 'top_left', at = { 200, -14 }, size = { 260, 40 } },
        ui.number { '-', bind = 'RankPoint', font = 48, align = 'right', anchor = 'bottom_left', at = { 200, 14 }, size = { 180, 70 } },
        ui.text { 'pt', font = theme.small, color = theme.mist, align = 'left', anchor = 'bottom_left', at = { 388, 20 }, size = { 60, 44 } },
        stamina('StaminaIcons', 'StaminaPlusText', { anchor = 'right', at = { -16, 0 }, size = { 420, 120 } }),
    },
    ui.row {
        anchor = 'top', at = { 0, -514 }, size = { 1020, 100 }, spacing = 14,
        ui.button { '報酬', name = 'Reward', click = 'OnRewardButton', icon = '🎁', size = { 300, 100 },
            ui.badge { '!', bind = 'ArenaRewardBadge', anchor = 'top_right', at = { 10, 10 }, size = { 56, 48 }, active = false } },
        ui.button { 'ランキング', name = 'Ranking', bind = 'RankingButton', click = 'OnRankingButton', icon = '🏆', size = { 330, 100 } },
        ui.button { '大会情報', name = 'Information', bind = 'InformationButton', click = 'OnInformation', style = 'quiet', size = { 300, 100 }, active = false },
    },
    ui.group { anchor = 'top', at = { -150, -628 }, size = { 420, 84 }, ui.title { inset = 0 },
        ui.label { 'パーティ', font = theme.body, align = 'right', anchor = 'left', at = { 60, 0 }, size = { 190, 60 } },
        ui.number { bind = 'TopPartyNumber', font = theme.body, align = 'left', anchor = 'left', at = { 266, 0 }, size = { 90, 60 } } },
    ui.button { '編成', name = 'PartyEdit', click = 'OnPartyEdit', style = 'quiet', anchor = 'top', at = { 250, -624 }, size = { 220, 96 } },
    ui.group {
        anchor = 'top', at = { 0, -720 }, size = PARTY_PAGE,
        ui.scroll {
            class = 'HorizontalCycleSnapScrollRect', bind = 'TopPartyScrollRect', horizontal = true, PageSize = PARTY_PAGE[1],
            content = ui.row { bind = 'TopPartyPageRoot', anchor = 'left_tall', size = PARTY_PAGE[1], spacing = 0, align = 'center' },
        },
    },
    party_arrow('PreviousParty', -1), party_arrow('NextParty', 1),
    party_pointers(),
    ui.label { '対戦相手', color = theme.gold, align = 'left', anchor = 'top_left', at = { 50, -1106 }, size = { 400, 70 } },
    ui.button { 'リスト更新', name = 'ReloadOpponents', bind = 'ReloadOpponentButton', click = 'OnUpdateOpponentList', style = 'quiet', icon = '🔄', anchor = 'top_right', at = { -40, -1096 }, size = { 340, 100 } },
    ui.column { bind = 'OpponentListBase', anchor = 'top', at = { 0, -1212 }, size = { 1000, 500 }, spacing = 12 },
    opponent_row,
}

-- After the season's battles close, the page only tells so.
local commentary = ui.canvas {
    slot = COMMENTARY,
    ui.panel {
        anchor = 'top', at = { 0, -628 }, size = { 1000, 1100 },
        ui.icon { '🏟', anchor = 'top', at = { 0, -80 }, size = 220 },
        ui.label { 'シーズン集計中', font = theme.large, color = theme.gold, anchor = 'top', at = { 0, -330 }, size = { 900, 90 } },
        ui.text { '今シーズンのバトルは終了しました。\n\n次のシーズンが始まるまでに\nランク報酬を受け取りましょう！', anchor = 'top', at = { 0, -460 }, size = { 860, 400 }, wrap = true },
    },
}

-- The battle confirmation ----------------------------------------------------------------------------------------------

local battle_confirm = ui.canvas {
    slot = BATTLE_CONFIRM,
    ui.window {
        title = 'バトル確認', at = { 0, -40 }, size = { 1020, 1380 },
        ui.label { bind = 'PartyNameSelf', color = theme.mana, anchor = 'top', at = { 0, -110 }, size = { 900, 60 } },
        ui.row { bind = 'BattleConfirmPartyPageRoot', anchor = 'top', at = { 0, -180 }, size = VS_PAGE, align = 'center' },
        ui.label { 'VS', font = 96, color = theme.accent, anchor = 'top', at = { 0, -500 }, size = { 300, 120 } },
        ui.label { bind = 'PartyNameNpc', color = theme.bad, anchor = 'top', at = { 0, -630 }, size = { 900, 60 } },
        ui.row { bind = 'BattleConfirmNpcPartyPageRoot', anchor = 'top', at = { 0, -700 }, size = VS_PAGE, align = 'center' },
        stamina('BattleConfirmStaminaIcons', 'BattleConfirmStaminaPlusText', { anchor = 'bottom', at = { 0, 200 } }),
        ui.row {
            anchor = 'bottom_wide', at = { 0, 50 }, size = 130, spacing = 30,
            ui.button { 'もどる', name = 'ConfirmBack', click = 'OnBackBattleConfirm', style = 'quiet', size = { 300, 130 }, parts.back_key() },
            ui.button { 'バトル開始', name = 'Departure', click = 'OnDepartureBattleConfirm', style = 'primary', font = 52, size = { 520, 130 } },
        },
    },
}

local opponent_details = ui.canvas {
    slot = OPPONENT_DETAILS,
    ui.window {
        size = { 1000, 560 },
        ui.label { bind = 'PartyName', anchor = 'top', at = { 0, -60 }, size = { 900, 60 } },
        ui.row { bind = 'OpponentDetailPartyPageRoot', anchor = 'top', at = { 0, -140 }, size = VS_PAGE, align = 'center' },
    },
}

-- The rewards ----------------------------------------------------------------------------------------------------------

local reward_row = ui.widget('ArenaRewardListItem') {
    size = { 900, 160 }, anchor = 'top',
    ui.list_row {},
    ui.group {
        anchor = 'left', at = { 20, 0 }, size = 120,
        ui.image { bind = 'IconBase', sprite = 'inset', active = false },
        ui.icon { bind = 'Item', inset = 12, active = false },
        ui.icon { bind = 'FaceIcon', inset = 6, active = false },
        ui.icon { bind = 'Sapphire', sprite = icons.sapphire, inset = 14, active = false },
        ui.icon { bind = 'Gold', sprite = icons.coin, inset = 14, active = false },
    },
    ui.text { bind = 'Name', align = 'left', anchor = 'left', at = { 160, 30 }, size = { 330, 50 } },
    ui.number { bind = 'Count', font = 32, align = 'left', anchor = 'left', at = { 500, 30 }, size = { 160, 50 } },
    ui.text { bind = 'Rank', font = theme.small, color = theme.gold, align = 'left', anchor = 'left', at = { 160, -32 }, size = { 260, 44 } },
    ui.text { bind = 'Point', font = theme.small, color = theme.mist, align = 'left', anchor = 'left', at = { 430, -32 }, size = { 200, 44 } },
    ui.button { '受取', name = 'Receive', bind = 'ReceiveButton', click = 'OnReceive', style = 'primary', anchor = 'right', at = { -20, 0 }, size = { 190, 100 } },
    ui.badge { '受取済', bind = 'ReceivedImage', color = '#555c78', anchor = 'right', at = { -30, 0 }, size = { 170, 56 } },
}

local reward_list = ui.recycled {
    bind = { 'RewardList' }, count = 9, cell = reward_row,
    obj('ArenaRewardListControllerLimited') { arenaMenu = node_ref('ArenaMenu') },
}

local reward = ui.canvas {
    slot = REWARD,
    ui.window {
        title = 'ランク報酬', at = { 0, 20 }, size = { 1000, 1400 },
        season_tabs('ArenaRewardTabs[]', 'OnChangeRewardListType'),
        ui.label { bind = 'CurrentRank', font = theme.heading, align = 'left', anchor = 'top_left', at = { 50, -270 }, size = { 400, 60 } },
        ui.text { 'ポイント', font = theme.small, color = theme.mist, align = 'right', anchor = 'top_right', at = { -300, -280 }, size = { 160, 44 } },
        ui.number { bind = 'RankRewardPoint', align = 'right', anchor = 'top_right', at = { -50, -274 }, size = { 240, 56 } },
        ui.inset { inset = { 40, 350, 40, 220 },
            ui.scroll { inset = 8, content = reward_list },
            ui.text { 'このシーズンの報酬はありません', bind = 'EmptyText', color = theme.mist, size = { 800, 80 }, active = false } },
        ui.back_button { click = 'OnBackRewardButton', anchor = 'bottom_left', at = { 40, 60 } },
        ui.button { 'まとめて受け取る', name = 'ReceiveAll', bind = 'RewardReceiveAllButton', click = 'OnPointRewardReceiveAll', style = 'primary', anchor = 'bottom', at = { 150, 60 }, size = { 480, 116 } },
        ui.image { bind = 'RewardReceiveAllButtonDisable', sprite = 'button_quiet', color = '#ffffff80', anchor = 'bottom', at = { 150, 60 }, size = { 480, 116 },
            ui.label { 'まとめて受け取る', color = theme.mist } },
    },
}

-- The rankings ---------------------------------------------------------------------------------------------------------

local ranking_row = ui.widget('ArenaRankingListItem') {
    size = { 880, 150 }, anchor = 'top',
    ui.tap_area {
        name = 'RankingRow', sprite = 'row', click = 'OnDetail', inset = { 0, 5 },
        ui.number { bind = 'Rank', font = 56, anchor = 'left', at = { 12, 0 }, size = { 120, 90 } },
        ui.card { icon = 'FaceIcon', anchor = 'left', at = { 140, 0 }, size = 120 },
        ui.text { bind = 'Name', plain = true, align = 'left', anchor = 'left', at = { 280, 0 }, size = { 360, 56 } },
        ui.number { bind = 'Point', align = 'right', anchor = 'right', at = { -70, 0 }, size = { 180, 56 } },
        ui.text { 'pt', font = theme.small, color = theme.mist, align = 'left', anchor = 'right', at = { -16, 0 }, size = { 50, 44 } },
    },
}

local ranking_list = ui.recycled {
    bind = { 'RankingList' }, count = 10, cell = ranking_row,
    obj('ArenaRankingListControllerLimited') { arenaMenu = node_ref('ArenaMenu') },
}

local ranking = ui.canvas {
    slot = RANKING,
    ui.window {
        title = 'ランキング', at = { 0, 20 }, size = { 1000, 1400 },
        season_tabs('ArenaRankingTabs[]', 'OnChangeRankingListType'),
        ui.inset { inset = { 40, 270, 40, 400 }, ui.scroll { inset = 8, content = ranking_list } },
        ui.panel {
            anchor = 'bottom', at = { 0, 200 }, size = { 920, 180 },
            ui.text { 'あなた', font = theme.small, color = theme.gold, align = 'left', anchor = 'top_left', at = { 24, -8 }, size = { 200, 40 } },
            ui.card { icon = 'YouIcon', anchor = 'left', at = { 20, -14 }, size = 120 },
            ui.number { bind = 'YouRank', font = 56, align = 'right', anchor = 'left', at = { 150, 0 }, size = { 150, 80 } },
            ui.text { bind = 'YouRankLabel', font = theme.small, align = 'left', anchor = 'left', at = { 306, -6 }, size = { 130, 44 } },
            ui.number { bind = 'YouRankPoint', align = 'right', anchor = 'left', at = { 430, 0 }, size = { 150, 56 } },
            ui.text { 'pt', font = theme.small, color = theme.mist, align = 'left', anchor = 'left', at = { 586, -4 }, size = { 50, 44 } },
            ui.button { '詳細', name = 'SelfDetail', bind = 'YouPointDetailButton', click = 'OnRankingDetailSelf', style = 'quiet', anchor = 'right', at = { -20, 0 }, size = { 200, 100 } },
            ui.image { bind = 'YouPointDetailButtonDisable', sprite = 'button_quiet', color = '#ffffff60', anchor = 'right', at = { -20, 0 }, size = { 200, 100 }, active = false,
                ui.label { '詳細', font = theme.small, color = theme.mist } },
        },
        ui.back_button { click = 'OnBackRanking', anchor = 'bottom_left', at = { 40, 60 } },
    },
}

local ranking_details = ui.canvas {
    slot = RANKING_DETAILS, style = 'zoom',
    ui.window {
        title = 'ベストスコア', size = { 900, 800 },
        ui.text { '上位5戦の合計', font = theme.small, color = theme.mist, align = 'left', anchor = 'top_left', at = { 60, -110 }, size = { 400, 44 } },
        ui.number { bind = 'TotalPoint', font = 56, align = 'right', anchor = 'top_right', at = { -110, -100 }, size = { 300, 70 } },
        ui.text { 'pt', font = theme.small, color = theme.mist, align = 'left', anchor = 'top_right', at = { -50, -112 }, size = { 50, 44 } },
        ui.column { bind = 'PointDetailListBase', anchor = 'top', at = { 0, -200 }, size = { 800, 460 }, spacing = 12 },
        ui.button { 'とじる', name = 'DetailClose', click = 'OnBackRankingDetail', style = 'quiet', anchor = 'bottom', at = { 0, 50 }, parts.back_key() },
    },
}

local detail_row = ui.widget('ArenaRankingDetailListItem') {
    bind = 'PointDetailListItemBase', size = { 800, 80 }, active = false, HightlightColor = theme.rgba(theme.good),
    ui.image { sprite = 'row', inset = 0 },
    ui.label { bind = 'Rank', color = theme.gold, font = theme.heading, anchor = 'left', at = { 20, 0 }, size = { 120, 70 } },
    ui.number { bind = 'Point', align = 'right', anchor = 'right', at = { -80, 0 }, size = { 300, 60 } },
    ui.text { 'pt', font = theme.small, color = theme.mist, align = 'left', anchor = 'right', at = { -24, 0 }, size = { 50, 44 } },
}

-- The tactics ----------------------------------------------------------------------------------------------------------

local skill_row = ui.widget('ArenaTacticsSelectSkillItem') {
    bind = 'TacticsSelectMagicItem', size = { 900, 150 }, active = false,
    ui.list_row {},
    ui.icon { bind = 'Face', anchor = 'left', at = { 16, 8 }, size = 110 },
    ui.row { anchor = 'left', at = { 18, -54 }, size = { 110, 26 }, spacing = -6,
        ui.icon { bind = 'Manas[]', sprite = icons.mana, size = 26 }, ui.icon { bind = 'Manas[]', sprite = icons.mana, size = 26 },
        ui.icon { bind = 'Manas[]', sprite = icons.mana, size = 26 }, ui.icon { bind = 'Manas[]', sprite = icons.mana, size = 26 },
        ui.icon { bind = 'Manas[]', sprite = icons.mana, size = 26 } },
    ui.label { bind = 'Name', align = 'left', anchor = 'left', at = { 146, 32 }, size = { 420, 50 } },
    ui.button { '詳細', name = 'SkillDetail', click = 'OnDetail', style = 'quiet', font = theme.small, anchor = 'left', at = { 146, -32 }, size = { 170, 96 } },
    ui.button { '使う', name = 'UseSkill', bind = 'UseButton', click = 'OnSelect', style = 'normal', anchor = 'right', at = { -20, 0 }, size = { 200, 110 } },
    ui.badge { '使用中', bind = 'SelectImage', color = theme.accent, anchor = 'right', at = { -30, 0 }, size = { 180, 60 }, active = false },
}

local function command_buttons()
    local buttons = {}
    for index, command in ipairs(COMMANDS) do
        local column, row = (index - 1) % 2, (index - 1) // 2
        buttons[index] = ui.button {
            command[1], name = 'Command' .. command[2], bind = 'CommandButtonList[]', click = { 'OnSelectCommandButton', command[2] },
            style = 'quiet', font = theme.small, anchor = 'top_left', at = { 40 + column * 450, -row * 112 }, size = { 430, 100 },
        }
    end
    return ui.group { anchor = 'top', at = { 0, -470 }, size = { 920, 330 }, buttons }
end

local strategy = ui.canvas {
    slot = STRATEGY,
    ui.window {
        title = '作戦設定', at = { 0, 20 }, size = { 1000, 1400 },
        ui.card { icon = 'TacticsCharacterIcon', anchor = 'top_left', at = { 40, -110 }, size = 170 },
        ui.label { bind = 'TacticsCharacterName', align = 'left', anchor = 'top_left', at = { 240, -110 }, size = { 500, 60 } },
        ui.grid {
            anchor = 'top_left', at = { 240, -180 }, size = { 700, 100 }, cell = { 340, 48 },
            ui.text { 'HP', font = theme.small, color = theme.mist, align = 'left', size = { 100, 44 }, ui.number { bind = 'TacticsCharacterHp', font = theme.small, align = 'right', anchor = 'left', at = { 110, 0 }, size = { 180, 44 } } },
            ui.text { '攻撃', font = theme.small, color = theme.mist, align = 'left', size = { 100, 44 }, ui.number { bind = 'TacticsCharacterAtk', font = theme.small, align = 'right', anchor = 'left', at = { 110, 0 }, size = { 180, 44 } } },
            ui.text { '魔力', font = theme.small, color = theme.mist, align = 'left', size = { 100, 44 }, ui.number { bind = 'TacticsCharacterMgc', font = theme.small, align = 'right', anchor = 'left', at = { 110, 0 }, size = { 180, 44 } } },
            ui.text { '防御', font = theme.small, color = theme.mist, align = 'left', size = { 100, 44 }, ui.number { bind = 'TacticsCharacterDef', font = theme.small, align = 'right', anchor = 'left', at = { 110, 0 }, size = { 180, 44 } } },
        },
        ui.round_button { icon = '❔', name = 'TacticsHelp', click = 'OnInformationTactics', anchor = 'top_right', at = { -30, -100 }, size = 100 },
        ui.tap_area {
            name = 'TacticsMode', click = 'OnTacticsExclusiveSwitch', sprite = 'button_quiet', anchor = 'top', at = { 0, -300 }, size = { 640, 110 },
            ui.image { bind = 'ExclusiveSwitch[]', sprite = 'button_primary', anchor = 'left', at = { 6, 0 }, size = { 314, 98 } },
            ui.image { bind = 'ExclusiveSwitch[]', sprite = 'button_primary', anchor = 'right', at = { -6, 0 }, size = { 314, 98 }, active = false },
            ui.label { 'おまかせ', anchor = 'left', at = { 6, 0 }, size = { 314, 80 }, touch = false },
            ui.label { 'カスタム', anchor = 'right', at = { -6, 0 }, size = { 314, 80 }, touch = false },
        },
        ui.label { '狙う相手', name = 'TargetLabel', font = theme.small, color = theme.gold, align = 'left', anchor = 'top_left', at = { 50, -420 }, size = { 400, 40 } },
        command_buttons(),
        ui.label { '使うスキル', name = 'SkillLabel', font = theme.small, color = theme.gold, align = 'left', anchor = 'top_left', at = { 50, -810 }, size = { 400, 40 } },
        ui.inset { inset = { 40, 860, 40, 220 },
            ui.scroll { inset = 6, content = ui.column { bind = 'TacticsSelectMagicBase', anchor = 'top_wide', fit = true, spacing = 10, padding = 6 } } },
        -- Dims everything under the switch, both headings with it, and tells why on a plate of its own, so that the note
        -- never reads over the dimmed buttons' words.
        ui.block { bind = 'GrayOut', color = '#0a0e24c8', touch = true, anchor = 'top', at = { 0, -415 }, size = { 940, 925 },
            ui.panel { name = 'OmakaseNote', anchor = 'top', at = { 0, -250 }, size = { 860, 180 },
                ui.text { '「おまかせ」では狙う相手もスキルも\nキャラクターが自分で選びます', color = theme.cream, size = { 800, 120 } } } },
        ui.back_button { click = 'OnBackTacticsSetting', anchor = 'bottom_left', at = { 40, 60 } },
        ui.button { '設定する', name = 'SettingFinish', bind = 'SettingFinishButton', click = 'OnSettingFinish', style = 'primary', anchor = 'bottom', at = { 150, 60 }, size = { 440, 116 } },
        ui.image { bind = 'SettingFinishButtonDisable', sprite = 'button_quiet', color = '#ffffff80', anchor = 'bottom', at = { 150, 60 }, size = { 440, 116 },
            ui.label { '設定する', color = theme.mist } },
        skill_row,
    },
}

local skill_details = ui.canvas {
    slot = STRATEGY_SKILL_DETAILS, style = 'zoom',
    ui.window {
        title = 'スキル詳細', size = { 900, 620 },
        ui.widget('SkillStatus') {
            bind = 'SkillDetail', anchor = 'top', at = { 0, -100 }, size = { 820, 320 },
            ui.icon { bind = 'Face', anchor = 'top_left', size = 130 },
            ui.row { anchor = 'top_left', at = { 2, -132 }, size = { 130, 30 }, spacing = -6,
                ui.icon { bind = 'Manas[]', sprite = icons.mana, size = 30 }, ui.icon { bind = 'Manas[]', sprite = icons.mana, size = 30 },
                ui.icon { bind = 'Manas[]', sprite = icons.mana, size = 30 }, ui.icon { bind = 'Manas[]', sprite = icons.mana, size = 30 },
                ui.icon { bind = 'Manas[]', sprite = icons.mana, size = 30 } },
            ui.label { bind = 'Name', align = 'left', anchor = 'top_left', at = { 160, 0 }, size = { 660, 56 } },
            ui.text { bind = 'Desc', font = theme.small, align = 'left', anchor = 'top_left', at = { 160, -70 }, size = { 660, 240 }, wrap = true },
        },
        ui.button { 'とじる', name = 'SkillDetailClose', click = 'OnBackTacticsSkillDetail', style = 'quiet', anchor = 'bottom', at = { 0, 50 }, parts.back_key() },
    },
}

template('hud/prefab/arena_menu_root.prefab', ui.menu('ArenaMenu') {
    id = 'ArenaMenu',
    CommandButtonSprites = { ui.skin.button_primary, ui.skin.button_quiet },
    -- Listed in the order in which they are drawn; each takes its place among the canvases by its slot.
    ui.canvas { slot = ROOT }, ui.canvas { slot = BG, ui.image { bind = 'ImageBg', inset = 0 } }, top, commentary,
    ui.canvas { slot = BG1, ui.dim {} }, reward, ranking, strategy, battle_confirm, opponent_details,
    ui.canvas { slot = BG2, ui.dim {} }, ranking_details, skill_details,
    parts.originals {
        ui.widget('PartyMenuEditPartyPage') { bind = 'PartyPageBasePrefab', size = PARTY_PAGE, ui.row { bind = 'ContentRoot', anchor = 'top_wide', size = CARD_HEIGHT, spacing = 8 } },
        ui.widget('PartyMenuEditPartyPage') { bind = 'PartyPageVsBasePrefab', size = VS_PAGE, ui.row { bind = 'ContentRoot', spacing = 8 } },
        cards.character { bind = 'OpponentDetailCharacterBasePrefab', tap = 'OnDetail' },
        cards.character {
            class = 'ArenaCharacterStatus', bind = 'PartyPageCharacterBasePrefab', tap = 'OnDetail', size = { 220, CARD_HEIGHT },
            OmakaseColor = theme.rgba(theme.cream), CustomColor = theme.rgba(theme.accent),
            ui.tap_area { name = 'Tactics', click = 'OnSetting', sprite = 'pill', tint = '#0a0e24e0', anchor = 'bottom', at = { 0, -66 }, size = { 210, 62 },
                ui.label { bind = 'CommandText', font = theme.small, touch = false, size = { 200, 44 } } },
        },
        detail_row,
    },
})
