-- The multiplayer tab of the home: the lobby, the room-number keypad and the room.
local cards = require('ui.cards')
local icons = require('ui.icons')
local keypad_of = require('ui.keypad')
local parts = require('quest.parts')
local rows = require('quest.rows')
local ui = require('ui.kit')
local theme = ui.theme

-- MultiQuestMenu::CanvasType.
local ROOT, TOP, TOP_COMMENT, SELECT_JOIN, BANNER_HOST, BANNER_GUEST, DETAIL_HOST, DETAIL_GUEST = 0, 1, 2, 3, 4, 5, 6, 7
local AREA_HOST, AREA_GUEST, ROOM, START_NOTICE, INPUT_ROOM_NO, FILL_BG, ON_LINE, CANCEL_ON_LINE = 8, 9, 10, 11, 12, 13, 14, 15
local NOTIFY_ROOM, CONFIRM_BATTLE, FIRST_REWARD, OPEN_CONDITIONS = 16, 17, 18, 19

local function big_button(words, click, p)
    return ui.button(merge({ words, click = click, style = 'primary', font = 48, size = { 820, 170 } }, p))
end

local function top_screen()
    return ui.canvas {
        slot = TOP, style = 'left',
        ui.column {
            inset = parts.BODY, align = 'center', spacing = 56,
            ui.title { 'マルチプレイ', font = 64, size = { 900, 130 } },
            big_button('部屋を作る', 'OnCreateRoom'),
            big_button('部屋に参加する', 'OnSelectJoinGroup', { style = 'normal' }),
            ui.button {
                'いきなりマルチ', name = 'SuddenMulti', click = 'OnSuddenMulti', style = 'normal', font = 48, size = { 820, 170 },
                ui.badge { bind = 'SuddenMultiRemainBadge', color = theme.accent, anchor = 'top_right', at = { -6, 10 }, size = { 110, 56 },
                    ui.label { bind = 'SuddenMultiRemainCount', font = 32 } },
            },
        },
    }
end

local function top_comment()
    return ui.canvas {
        slot = TOP_COMMENT, style = 'zoom', IsInteractEnable = false,
        ui.panel {
            anchor = 'bottom', at = { 0, 300 }, size = { 900, 200 },
            ui.text { bind = 'TopComment', inset = { 30, 20 } },
        },
    }
end

local function select_join()
    return ui.canvas {
        slot = SELECT_JOIN, style = 'right',
        ui.group {
            inset = parts.BODY,
            parts.heading { '部屋に参加する', back = 'OnTopBack' },
            ui.column {
                inset = { 0, 200, 0, 0 }, align = 'center', spacing = 56,
                big_button('部屋番号で参加', 'OnJoinRoomNumber'),
                big_button('だれかの部屋に参加', 'OnJoinRoomRandom', { style = 'normal' }),
            },
        },
    }
end

-- `info` puts the button of the world's page of information on its banner.
local function list_screen(slot, words, list, back, banner, info)
    return ui.canvas {
        slot = slot, style = 'right',
        ui.group {
            inset = parts.BODY, parts.heading { words, back = back },
            -- The chosen world's large banner, in the shape of its picture.
            banner and ui.image { bind = banner, anchor = 'top', at = { 0, -150 }, size = { 860, 344 } },
            info and ui.button { '詳細', name = 'EventDetail', click = 'OnEventDetailButtonClick', anchor = 'top_right', at = { -130, -390 }, size = { 200, 90 } },
            ui.scroll { list = list, spacing = 24, padding = 20, inset = { 0, banner and 514 or 150, 0, 0 } },
        },
    }
end

local function keypad()
    return keypad_of { digit = 'OnInputRoomNoSelect', clear = 'OnInputRoomNoClear', decide = 'OnRoomNoDecide', at = { 0, 60 } }
end

-- The room-number screen's pages of the player's parties.
local PARTY_PAGE = { 920, 310 }

local function input_room_no()
    return ui.canvas {
        slot = INPUT_ROOM_NO, style = 'bottom',
        ui.backdrop {},
        ui.group {
            inset = { 0, 40, 0, 40 },
            parts.heading { '部屋番号を入力', back = 'OnInputRoomNoBack' },
            ui.panel {
                anchor = 'top', at = { 0, -170 }, size = { 700, 170 },
                ui.number { bind = 'InputRoomNoNo', font = 96, size = { 640, 140 } },
            },
            ui.title { label = 'InputRoomNoPartyNumber', font = theme.body, anchor = 'top', at = { 0, -380 }, size = { 460, 84 } },
            parts.pager {
                name = 'Party', at = { 0, -480 }, page = PARTY_PAGE, turn = 'OnInputRoomNoParty', arrows = 'InputRoomNoPartyArrows[]',
                view = 'InputRoomNoPartyScrollRect', root = 'InputRoomNoPartyPageRoot',
            },
            keypad(),
        },
    }
end

-- The card stands on the left of a slot's panel, the 3D character on its right.
local CARD_X, FIGURE_X = -118, 122

local function slot_panel()
    return ui.widget('MultiRectPlayer') {
        bind = 'MultiRectPlayerModel', size = { 500, 470 },
        ui.image { bind = 'ImageBg', sprite = 'panel', color = '#22295a' },
        ui.widget('PlayerStatus') {
            bind = 'RoomPlayerStatus', anchor = 'top', at = { 0, -14 }, size = { 460, 110 },
            ui.label { bind = 'Name', plain = true, font = 40, align = 'left', anchor = 'top_left', at = { 16, 0 }, size = { 300, 60 } },
            ui.text { 'ランク', font = theme.small, color = theme.mist, anchor = 'top_right', at = { -90, -6 }, size = { 110, 50 } },
            ui.label { bind = 'Rank', font = 36, align = 'left', anchor = 'top_right', at = { -10, -6 }, size = { 80, 50 } },
        },
        -- The slot's character as the home's room view draws it, beside its card.
        ui.raw_image { name = 'Figure', anchor = 'bottom', at = { FIGURE_X, 20 }, size = { 236, 316 }, touch = false, obj('MultiRawImageConnector') {} },
        ui.label { bind = 'textName', font = theme.small, color = theme.mist, anchor = 'top', at = { 0, -70 }, size = { 460, 44 } },
        ui.image { bind = 'CharaReadySet', sprite = 'round', color = '#0b1030c0', anchor = 'bottom', at = { CARD_X, 24 }, size = { 220, 300 },
            ui.text { '募集中', color = theme.mist } },
        ui.image { bind = 'DetailActiveImage', sprite = 'outline', color = theme.rgba(theme.gold, 0.4), anchor = 'bottom', at = { CARD_X, 20 }, size = { 228, 308 } },
        ui.image { bind = 'LeaderFrame', sprite = 'outline', color = theme.bright_gold, anchor = 'bottom', at = { CARD_X, 16 }, size = { 236, 316 }, active = false },
        cards.character { bind = 'RoomCharacterStatus', anchor = 'bottom', at = { CARD_X, 24 }, active = false },
        ui.tap_area { bind = 'DetailButton', click = 'MultiRectPlayer.OnDetail', anchor = 'bottom', at = { CARD_X, 24 }, size = { 220, 300 } },
        ui.badge { 'OK', name = 'ReadyMark', bind = 'RoomPlayerReady', color = '#2fa84f', anchor = 'top_right', at = { -12, -70 }, size = { 110, 56 }, active = false },
    }
end

local function room()
    local function icon_row(sprites, bind)
        return map(concat(sprites), function(sprite) return ui.icon { bind = bind, sprite = sprite, size = 48 } end)
    end
    local function action(words, bind, click, style, p)
        return ui.button(merge({ bind = bind, click = click, style = style or 'normal', size = { 320, 130 } }, p, { words }))
    end
    return ui.canvas {
        slot = ROOM, style = 'fade', opened = 'OnOpenNodeRoom',
        ui.group {
            inset = { 0, 40, 0, 40 },
            ui.panel {
                anchor = 'top', at = { 0, -10 }, size = { 1040, 240 },
                ui.text { '部屋番号', font = theme.small, color = theme.mist, align = 'left', anchor = 'top_left', at = { 40, -20 }, size = { 200, 44 } },
                ui.number { bind = 'RoomRoomNo', font = 64, align = 'left', anchor = 'top_left', at = { 40, -64 }, size = { 300, 90 } },
                ui.label { bind = 'QuestMenuQuestName', font = 40, align = 'left', anchor = 'top_left', at = { 360, -28 }, size = { 640, 60 } },
                ui.text { '難易度', font = theme.small, color = theme.mist, align = 'left', anchor = 'top_left', at = { 360, -98 }, size = { 110, 50 } },
                ui.number { bind = 'QuestMenuDifficulty', align = 'left', anchor = 'top_left', at = { 476, -96 }, size = { 200, 50 } },
                parts.no_continue_mark { bind = 'NoContinueRoomImage', anchor = 'top_right', at = { -30, -96 } },
                ui.row {
                    anchor = 'bottom_left', at = { 40, 20 }, size = { 960, 56 }, align = 'left', spacing = 8,
                    icon_row(icons.jobs, 'RoomJobIcons[]'), ui.group { size = 24 }, icon_row(icons.races, 'RoomRaceIcons[]'),
                },
            },
            ui.grid { bind = 'RectPlayer', anchor = 'top', at = { 0, -270 }, size = { 1030, 960 }, cell = { 500, 470 }, columns = 2, spacing = { 20, 16 } },
            ui.text { 'だすキャラクターを選んでください', font = theme.small, color = theme.mist, anchor = 'bottom', at = { 0, 500 }, size = { 900, 44 } },
            ui.row { bind = 'RectParty', anchor = 'bottom', at = { 0, 190 }, size = { 920, 300 }, spacing = 8 },
            ui.row {
                anchor = 'bottom_wide', at = { 0, 30 }, size = 140, spacing = 20,
                ui.button { '退出', click = 'OnRoomExit', style = 'quiet', size = { 220, 130 }, parts.back_key() },
                action('募集する', 'Online', 'OnRoomStartOnline', 'normal', { size = { 240, 130 } }),
                action('募集中', 'Onlined', 'OnRoomCancelOnline', 'good', { size = { 240, 130 } }),
                action('招待', 'recruitLine', 'OnRoomLine', 'normal', { size = { 200, 130 }, active = false }),
                ui.group {
                    bind = 'Guest', size = { 320, 130 },
                    action('準備OK', 'RoomReady', { 'OnRoomReady', true }, 'primary'),
                    action('選びなおす', 'ReSelect', { 'OnRoomReady', false }, 'quiet'),
                },
                ui.group {
                    size = { 320, 130 },
                    action('出発', 'RoomStartBattle', 'OnRoomStartBattle', 'primary'),
                    -- The start that is not yet open still answers a tap, with why it is not.
                    ui.group {
                        bind = 'NotActiveButton', size = { 320, 130 },
                        action('出発', nil, nil, 'quiet', { disabled = true }),
                        ui.tap_area { name = 'NotActiveStart', click = 'OnRoomStartBattle', still = true, size = { 320, 130 } },
                    },
                },
            },
            ui.block { bind = 'NotActiveBg', color = '#0b103060', touch = false, anchor = 'bottom_wide', at = { 0, 190 }, size = 300, active = false },
        },
        ui.block { bind = 'MultiRoomFillImage', color = '#0b103080', touch = true, active = false },
    }
end

local function popup(slot, title, words, buttons)
    return ui.canvas {
        slot = slot, style = 'zoom',
        ui.window {
            title = title, padding = { 56, 116, 56, 56 }, spacing = 44,
            ui.text { words, size = { 820, 0 }, fit = 'height' },
            ui.row(merge({ size = { 820, 116 }, spacing = 40 }, buttons)),
        },
    }
end

-- While the devices agree on the start, dots run after the notice; they begin when the notice is fully shown.
local function start_notice()
    return ui.owned('MultiQuestRoomStatus', ui.canvas {
        slot = START_NOTICE, style = 'zoom', IsInteractEnable = false,
        opened = 'MultiQuestRoomStatus.RequestStart', closed = 'MultiQuestRoomStatus.RequestEnd',
        ui.band {
            size = { 1200, 200 },
            ui.label { 'まもなく出発します', font = 56 },
            ui.canvas { touch = false, ui.label { bind = 'DotText', font = 56, align = 'left', anchor = 'right', at = { -290, 0 }, size = { 120, 100 } } },
        },
        ui.block { color = '#00000001', touch = true },
    }, { DotTextUpdateTime = 0.4 })
end

template('hud/prefab/multi_quest_menu_root.prefab', ui.menu('MultiQuestMenu') {
    id = 'MultiQuestMenu', ShareTextAddress = 'https://chat.invalid/share?text=',
    obj('MultiMenuAssistant') {},
    ui.canvas {
        slot = ROOT,
        top_screen(), top_comment(), select_join(),
        list_screen(BANNER_HOST, '部屋を作る', 'BannerListRootHost', 'OnMultiBannerListBack'),
        list_screen(BANNER_GUEST, 'だれかの部屋に参加', 'BannerListRootGuest', 'OnMultiBannerListBack'),
        list_screen(DETAIL_HOST, 'クエストを選ぶ', 'DetailListRootHost', 'OnMultiDetailBack', 'DetailTopBannerHost', true),
        list_screen(DETAIL_GUEST, 'クエストを選ぶ', 'DetailListRootGuest', 'OnMultiDetailBack', 'DetailTopBannerGuest', true),
        list_screen(AREA_HOST, 'エリアを選ぶ', 'AreaListRootHost', 'OnMultiAreaBack', 'AreaTopBannerHost'),
        list_screen(AREA_GUEST, 'エリアを選ぶ', 'AreaListRootGuest', 'OnMultiAreaBack', 'AreaTopBannerGuest'),
        room(),
        start_notice(),
        input_room_no(),
        ui.canvas { slot = FILL_BG, ui.dim {} },
        popup(ON_LINE, '募集', 'だれでも参加できるように\n部屋を公開しますか？', {
            ui.button { 'やめる', click = 'OnStartOnlineBack', style = 'quiet', parts.back_key() },
            ui.button { '公開する', click = 'OnStartOnlineDecide', style = 'primary' },
        }),
        popup(CANCEL_ON_LINE, '募集', '部屋の公開をやめますか？', {
            ui.button { 'もどる', click = 'OnCancelOnlineBack', style = 'quiet', parts.back_key() },
            ui.button { 'やめる', click = 'OnCancelOnlineDecide', style = 'primary' },
        }),
        popup(NOTIFY_ROOM, '参加できません', '部屋が見つかりませんでした。', {
            ui.button { 'もどる', click = 'OnJoinRoomBack', style = 'quiet' },
            ui.button { '入力しなおす', click = 'OnNotifyRoomBack', style = 'primary', parts.back_key() },
        }),
        popup(CONFIRM_BATTLE, '出発', '準備ができていないプレイヤーがいます。\n出発しますか？', {
            ui.button { 'もどる', click = 'OnConfirmBack', style = 'quiet', parts.back_key() },
            ui.button { '出発する', click = 'OnConfirmStartBattle', style = 'primary' },
        }),
        parts.reward_window(FIRST_REWARD),
        parts.conditions_window(OPEN_CONDITIONS, nil, 'QuestOpenConditionList', 'CloseWindowForQuestUnlockCondition'),
    },
    parts.originals {
        rows.banner { bind = 'BannerBasePrefab' }, rows.event_quest { bind = 'DetailBasePrefab' }, parts.reward_row(),
        cards.character { bind = 'EditPartyButtonMaster' },
        ui.widget('PartyMenuEditPartyPage') { bind = 'PartyPageMaster', size = PARTY_PAGE, ui.row { bind = 'ContentRoot', spacing = 8 } },
        cards.character { bind = 'PartyPageButtonMaster' },
        slot_panel(),
    },
})
