-- The last screen before a battle: the quest, the party, and the players whose characters can be borrowed.
local cards = require('ui.cards')
local icons = require('ui.icons')
local parts = require('quest.parts')
local ui = require('ui.kit')
local theme = ui.theme

local PARTY_PAGE, SELECTOR_PAGE = { 920, 340 }, { 420, 340 }
-- Where the party and the buttons stand for each kind of quest, from the top: an ordinary quest keeps the support list
-- between them, a raid boss its boost items, and the rest hold the two together in the middle.
local PARTY_Y = { normal = -316, raid = -720, boss = -430 }
local BUTTONS_Y = { normal = -1754, raid = -1240, boss = -1470 }

local function icon_row(sprites, bind)
    return map(concat(sprites), function(sprite) return ui.icon { bind = bind, sprite = sprite, size = 56 } end)
end

local function header()
    return ui.panel {
        anchor = 'top', at = { 0, -30 }, size = { 1030, 270 },
        ui.label { bind = 'QuestMenuQuestName', font = 48, anchor = 'top', at = { 0, -22 }, size = { 950, 76 } },
        ui.text { '難易度', font = theme.small, color = theme.mist, align = 'left', anchor = 'left', at = { 50, -2 }, size = { 110, 50 } },
        ui.number { bind = 'QuestMenuDifficulty', align = 'left', anchor = 'left', at = { 200, -2 }, size = { 300, 50 } },
        parts.no_continue_mark { bind = 'QuestMenuNoContinueLabel', anchor = 'right', at = { -44, -2 } },
        ui.text { '出撃条件', font = theme.small, color = theme.mist, align = 'left', anchor = 'bottom_left', at = { 50, 34 }, size = { 140, 50 } },
        ui.row {
            anchor = 'bottom_left', at = { 196, 30 }, size = { 790, 60 }, align = 'left', spacing = 10,
            icon_row(icons.jobs, 'QuestMenuJobIcons[]'), ui.group { size = 30 }, icon_row(icons.races, 'QuestMenuRaceIcons[]'),
        },
    }
end

local function support_list()
    local list = ui.recycled {
        bind = { 'QuestMenuInfiniteScroll', 'QuestMenuSupportLimited', 'QuestMenuPlayerList' }, count = 6,
        cell = ui.group { anchor = 'top', size = { 960, 242 }, cards.player {} },
    }
    attach(list, obj('PlayerList') { FriendMenuInfiniteScroll = ui.ref(list) }, obj('QuestMenuSupportControllerLimited') { playerList = ui.ref(list) })
    return ui.group {
        bind = 'QuestMenuHelperFrame', inset = { 25, 750, 25, 200 },
        ui.label { '助っ人を選ぶ', color = theme.gold, align = 'left', anchor = 'top_left', at = { 20, 0 }, size = { 500, 80 } },
        ui.button { '助っ人を外す', bind = 'GuestReleaseButton', click = 'OnClickGuestReleaseCallback', style = 'quiet', font = 30, anchor = 'top_right', size = { 290, 80 } },
        ui.inset {
            inset = { 0, 88, 0, 0 },
            ui.scroll { bind = 'QuestMenuScrollRect', content = list, inset = 10 },
            ui.text { 'このクエストでは助っ人を選べません', bind = 'DisableHelperText', color = theme.mist },
        },
    }
end

-- The boost items of a defence raid's boss fight, each with the switch that takes one along.
local function use_items()
    local row = ui.widget('DefenceRaidUseItemStatus') {
        bind = 'UseItemBase', size = { 960, 130 }, anchor = 'top', active = false,
        ui.list_row {},
        ui.card { icon = 'ItemIcon', anchor = 'left', at = { 12, 0 }, size = 106 },
        ui.label { bind = 'NameText', font = theme.small, align = 'left', anchor = 'top_left', at = { 134, -8 }, size = { 440, 44 } },
        ui.text { bind = 'DetailText', font = 28, color = theme.mist, align = 'left', anchor = 'bottom_left', at = { 134, 8 }, size = { 560, 64 } },
        ui.text { '所持', font = theme.small, color = theme.mist, anchor = 'top_right', at = { -250, -8 }, size = { 80, 44 } },
        ui.number { bind = 'NumberText', font = 32, anchor = 'top_right', at = { -180, -8 }, size = { 70, 44 } },
        ui.toggle { '使う', name = 'UseItem', bind = 'UseItemToggle', change = 'OnToggle', anchor = 'right', at = { -12, -10 }, size = { 170, 96 } },
    }
    return ui.group {
        bind = 'QuestMenuUseItemFrame', inset = { 25, 870, 25, 1920 + BUTTONS_Y.boss + 50 }, active = false,
        ui.label { 'ブーストアイテム', color = theme.gold, align = 'left', anchor = 'top_left', at = { 20, 0 }, size = { 600, 80 } },
        ui.inset {
            inset = { 0, 88, 0, 0 },
            ui.scroll { bind = 'QuestMenuUseItemScrollRect', inset = 10, content = ui.column { bind = 'QuestMenuUseItemRoot', anchor = 'top_wide', fit = true, spacing = 10, padding = 6 } },
        },
        ui.group { active = false, size = 1, row },
    }
end

local function selector()
    return ui.dim {
        bind = 'CharacterStatusWindow', active = false,
        ui.window {
            bind = 'QuestMenuSelectCharacterFrame', title = '助っ人と交代', anchor = 'top', at = { 0, PARTY_Y.normal }, size = { 860, 740 },
            ui.text { '交代するメンバーを選んでください', anchor = 'top', at = { 0, -96 }, size = { 780, 60 } },
            parts.pager {
                name = 'Member', at = { 0, -180 }, page = SELECTOR_PAGE, spacing = SELECTOR_PAGE[1] - 220, turn = 'OnSelectCharacterArrow',
                view = 'QuestMenuSelectCharacterScrollRect', root = 'QuestMenuSelectCharacterPageRoot',
            },
            ui.row {
                anchor = 'bottom_wide', at = { 0, 56 }, size = 116, spacing = 36,
                ui.button { 'キャンセル', click = 'OnCancelGuestDecide', style = 'quiet', parts.back_key() },
                ui.button { '交代する', click = 'OnClickChangeGuestCallback', style = 'primary' },
            },
        },
    }
end

local function buttons()
    local function room_button(words, bind, click) return ui.button { words, bind = bind, click = click, style = 'primary', size = { 340, 130 } } end
    return ui.row {
        bind = 'QuestMenuButtonFrame', anchor = 'top_wide', at = { 0, BUTTONS_Y.normal }, size = 130, spacing = 24,
        ui.button { 'もどる', click = 'OnQuestMenuBack', style = 'quiet', size = { 280, 130 }, parts.back_key() },
        ui.button { '出撃', bind = 'QuestMenuDecideButton', click = 'OnQuestMenuDecide', style = 'primary', font = 56, size = { 560, 130 } },
        room_button('番号で募集', 'CreateRoomNumberButton', 'OnCreateRoomNumber'),
        room_button('だれでも募集', 'CreateRoomRandomButton', 'OnCreateRoomRandom'),
        room_button('参加する', 'RandomSearchStartButton', 'OnRandomSearchStart'),
    }
end

local function warning()
    local function text(words, bind, color) return ui.text { words, bind = bind, color = color, size = { 820, 0 }, fit = 'height' } end
    return ui.window {
        title = '出撃条件', padding = { 56, 116, 56, 56 }, spacing = 36,
        text('条件を満たしていないメンバーがいます。', 'WarningText'),
        text('条件を満たすメンバーが\n2人以上必要です。', 'WarningTextMulti'),
        text('', 'ViableJobRaceNames', theme.gold),
        ui.button { 'とじる', click = 'OnCloseWarningQuestStartRestriction', style = 'quiet', parts.back_key() },
    }
end

template('hud/prefab/quest_confirmation_menu_root.prefab', ui.menu('QuestConfirmationMenu') {
    order = theme.order.popup - 10, FixedPartyNumberColor = theme.rgba(theme.accent),
    QuestMenuPartyFramePositionYNormalQuest = PARTY_Y.normal, QuestMenuButtonFramePositionYNormalQuest = BUTTONS_Y.normal,
    QuestMenuPartyFramePositionYDefenceRaidNormalQuest = PARTY_Y.raid, QuestMenuButtonFramePositionYDefenceRaidNormalQuest = BUTTONS_Y.raid,
    QuestMenuPartyFramePositionYDefenceRaidBossQuest = PARTY_Y.boss, QuestMenuButtonFramePositionYDefenceRaidBossQuest = BUTTONS_Y.boss,
    ui.canvas {
        slot = 0,
        ui.canvas { slot = 1, ui.backdrop {} },
        ui.canvas {
            slot = 2, style = 'bottom',
            header(),
            ui.group {
                bind = 'QuestMenuPartyFrame', anchor = 'top', at = { 0, PARTY_Y.normal }, size = { 1080, 420 },
                ui.title { name = 'PartyTitle', label = 'QuestMenuPartyNumber', font = theme.body, anchor = 'top', size = { 460, 84 } },
                parts.pager {
                    name = 'Party', at = { 0, -80 }, page = PARTY_PAGE, turn = 'OnPartyArrow', arrows = 'QuestMenuPartyArrows[]',
                    view = 'QuestMenuPartyScrollRect', root = 'QuestMenuPartyPageRoot',
                },
            },
            support_list(), use_items(), buttons(), selector(),
        },
        ui.canvas { slot = 3, ui.dim {} },
        ui.canvas { slot = 4, style = 'zoom', warning() },
    },
    parts.originals {
        ui.widget('PartyMenuEditPartyPage') { bind = 'PartyPageBasePrefab', size = PARTY_PAGE, ui.row { bind = 'ContentRoot', spacing = 8 } },
        -- A member of the party opens the detail panel; the guest's selector takes the tap itself.
        cards.character { bind = 'PartyPageCharacterBasePrefab', tap = 'OnDetail' },
        cards.character { bind = 'SelectCharacterPageCharacterBasePrefab' },
    },
})
