-- Sudden multiplayer: the information page, the guests' keypad, the room with its player labels and the invitation,
-- and the pages after the battle. One of the shared overlays; the lobby assistant beside it runs the session.
local keypad_of = require('ui.keypad')
local parts = require('quest.parts')
local ui = require('ui.kit')
local theme = ui.theme

-- SuddenMultiQuestMenu::CanvasType.
local ROOT, BG, ROOM_NO, ROOM, INFO, HOST_BONUS, GUEST_BONUS, ENDING, FAILED = 0, 1, 2, 3, 4, 5, 6, 7, 8
-- The labels 1P to 4P.
local PLAYER_COLORS = { '#ff6b5e', '#5ea8ff', '#ffd25e', '#6ee08a' }
local PLAYER_OUTLINES = { '#5a1a14', '#142e5a', '#5a4514', '#145a28' }

local function page(slot, title, body, ok_words, ok_click)
    return ui.canvas {
        slot = slot, style = 'popup',
        ui.window {
            title = title, size = { 900, 0 }, padding = { 56, 120, 56, 60 }, spacing = 36,
            body,
            ui.button { ok_words or 'OK', click = ok_click, style = 'primary', size = { 460, 116 } },
        },
    }
end

-- The host's page makes the room only when the player asks for one; on either page the back key goes back.
local function info_page(bind, words, go)
    return ui.column {
        bind = bind, size = { 780, 0 }, spacing = 36, fit = true,
        ui.text { words, size = { 780, 300 }, LineSpacing = 1.15 },
        ui.row {
            size = { 780, 116 }, spacing = 30,
            ui.button { 'もどる', click = 'OnBack', style = 'quiet', size = { 300, 116 }, parts.back_key() },
            ui.button { go, click = 'OnInfoOk', style = 'primary', size = { 420, 116 } },
        },
    }
end

local function info()
    return ui.canvas {
        slot = INFO, style = 'popup',
        ui.window {
            title = 'いきなりマルチ', size = { 900, 0 }, padding = { 56, 120, 56, 60 }, spacing = 36,
            info_page('TextHostInfo', '友達を招待して、いっしょに\nクエストに挑戦しよう！\n参加した友達の人数だけ\nガチャチケットをプレゼント！', '部屋を作る'),
            info_page('TextGuestInfo', '友達から届いた部屋番号を入力して\nいっしょにクエストに挑戦しよう！\nはじめてのクリアで\nガチャチケットをプレゼント！', 'OK'),
        },
    }
end

local function keypad()
    return keypad_of { digit = 'OnRoomNoInput', clear = 'OnRoomNoClear', decide = 'OnRoomNoDecide', at = { 0, 160 } }
end

local function room_no()
    return ui.canvas {
        slot = ROOM_NO, style = 'bottom',
        ui.backdrop {},
        ui.group {
            inset = { 0, 40, 0, 40 },
            parts.heading { '部屋番号を入力', back = 'OnBack' },
            ui.text { '友達から届いた5桁の部屋番号を入力してください。', font = theme.small, color = theme.mist, anchor = 'top', at = { 0, -190 }, size = { 960, 50 } },
            ui.panel {
                anchor = 'top', at = { 0, -270 }, size = { 700, 170 },
                ui.number { bind = 'RoomNoInputedNo', font = 96, size = { 640, 140 } },
            },
            keypad(),
        },
    }
end

local function player_row(place)
    return ui.panel {
        size = { 940, 96 },
        ui.label { ('%dP'):format(place), font = 44, color = PLAYER_COLORS[place], align = 'left', anchor = 'left', at = { 40, 0 }, size = { 120, 70 } },
        ui.text { bind = 'PlayerStatuses[]', align = 'left', anchor = 'left', at = { 190, 0 }, size = { 600, 60 } },
    }
end

local function party_slot()
    return ui.panel {
        size = { 220, 260 },
        ui.icon { '⚔️', size = 110, anchor = 'top', at = { 0, -40 } },
        ui.label { bind = 'CharacterPlayerIndexes[]', font = 48, anchor = 'bottom', at = { 0, 24 }, size = { 180, 70 } },
    }
end

local function room()
    return ui.canvas {
        slot = ROOM, style = 'fade',
        ui.backdrop {},
        ui.group {
            inset = { 0, 40, 0, 40 },
            ui.panel {
                anchor = 'top', at = { 0, -40 }, size = { 1000, 240 },
                ui.text { '部屋番号', font = theme.small, color = theme.mist, align = 'left', anchor = 'top_left', at = { 40, -24 }, size = { 220, 44 } },
                ui.number { bind = 'RoomRoomNo', font = 80, align = 'left', anchor = 'top_left', at = { 40, -76 }, size = { 360, 110 } },
                ui.text { 'あなたは', font = theme.small, color = theme.mist, align = 'right', anchor = 'top_right', at = { -200, -90 }, size = { 200, 50 } },
                ui.label { bind = 'MainPlayerIndex', font = 72, anchor = 'top_right', at = { -60, -70 }, size = { 130, 100 } },
            },
            ui.column {
                anchor = 'top', at = { 0, -310 }, size = { 940, 430 }, spacing = 14,
                player_row(1), player_row(2), player_row(3), player_row(4),
            },
            ui.text { '1P〜4Pがそれぞれのキャラクターを動かします', font = theme.small, color = theme.mist, anchor = 'top', at = { 0, -770 }, size = { 960, 50 } },
            ui.row { anchor = 'top', at = { 0, -840 }, size = { 940, 260 }, spacing = 20, party_slot(), party_slot(), party_slot(), party_slot() },
            ui.text { 'ホストの出発を待っています…', bind = 'GuestWait', anchor = 'bottom', at = { 0, 220 }, size = { 900, 60 } },
            ui.row {
                anchor = 'bottom_wide', at = { 0, 40 }, size = 140, spacing = 30,
                ui.button { '退出', click = 'OnBack', style = 'quiet', size = { 240, 130 }, parts.back_key() },
                ui.button { '招待する', bind = 'HostLineInvite', click = 'OnLineInvite', style = 'normal', size = { 300, 130 } },
                ui.button { '出発', name = 'SuddenStart', bind = 'HostStart', click = 'OnRoomStartBattle', style = 'primary', size = { 300, 130 } },
            },
        },
        ui.block { bind = 'FillScreen', color = '#0b103080', touch = true, active = false },
    }
end

template('hud/common/sudden_multi_quest_menu.prefab', ui.menu('SuddenMultiQuestMenu') {
    order = theme.order.popup - 20,
    PlayerIndexColors = map(PLAYER_COLORS, theme.rgba), PlayerIndexOutlineColors = map(PLAYER_OUTLINES, theme.rgba),
    StoreRedirectAddress = 'https://vantorin.example/store', ShareTextAddress = 'https://chat.invalid/share?text=',
    obj('MultiMenuAssistant') {},
    ui.canvas {
        slot = ROOT,
        -- The pop-ups stand over the screen they came from, the lobby or the entry's scenery, which shows dimmed
        -- behind them; the keypad and the room are whole pages of their own.
        ui.canvas { slot = BG, ui.dim {} },
        room_no(),
        room(),
        info(),
        page(HOST_BONUS, 'ホストボーナス', ui.column {
            size = { 780, 260 }, spacing = 20,
            ui.text { '友達といっしょにクリアしました！', size = { 780, 60 } },
            -- The count follows the sign at once, as the guest's line reads.
            ui.row { size = { 780, 120 }, spacing = 16,
                ui.icon { '🎫', size = 96 },
                ui.row { size = { 420, 110 }, spacing = 4,
                    ui.text { 'ガチャチケット ×', name = 'HostRewardWords', align = 'right', size = { 300, 90 } },
                    ui.number { bind = 'HostRewardCount', font = 64, align = 'left', size = { 116, 110 } } } },
            ui.text { 'プレゼントボックスに送りました。', font = theme.small, color = theme.mist, size = { 780, 50 } },
        }, 'OK', 'OnHostBonusOk'),
        page(GUEST_BONUS, '参加ボーナス', ui.column {
            size = { 780, 260 }, spacing = 20,
            ui.text { 'はじめてのクリアおめでとう！', size = { 780, 60 } },
            ui.row { size = { 780, 120 }, spacing = 16, ui.icon { '🎫', size = 96 }, ui.text { 'ガチャチケット ×1', size = { 420, 90 } } },
            ui.text { 'プレゼントボックスに送りました。', font = theme.small, color = theme.mist, size = { 780, 50 } },
        }, 'OK', 'OnGuestBonusOk'),
        page(ENDING, 'いきなりマルチ', ui.text { '遊んでくれてありがとう！\nまたいっしょに冒険しよう！', size = { 780, 160 }, LineSpacing = 1.15 }, 'OK', 'OnEndingOk'),
        page(FAILED, 'いきなりマルチ', ui.text { 'クエストをクリアできませんでした。\nまた挑戦してね！', size = { 780, 160 }, LineSpacing = 1.15 }, 'OK', 'OnEndingOk'),
    },
})
