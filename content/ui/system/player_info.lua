-- The player information page with its records and support character, and the name entry over it.
local ui = require('ui.kit')
local cards = require('ui.cards')
local theme = ui.theme

local WIDE = 880

local function record(words, bind)
    return ui.row {
        size = { 420, 64 }, spacing = 8,
        ui.text { words, font = theme.small, color = theme.mist, align = 'left', size = { 250, 60 } },
        ui.number { bind = bind, font = 34, align = 'right', size = { 162, 60 } },
    }
end

local function portrait(words, bind)
    return ui.column {
        size = { 280, 360 }, spacing = 8,
        ui.card { icon = bind, size = 220 },
        ui.text { words, font = theme.small, color = theme.mist, size = { 280, 50 } },
    }
end

local top = ui.canvas {
    style = 'popup',
    ui.window {
        title = 'プレイヤー情報', size = { 1000, 1480 },
        ui.column {
            anchor = 'top', at = { 0, -110 }, size = { WIDE, 0 }, spacing = 20, fit = true,
            ui.inset {
                size = { WIDE, 190 },
                ui.label { bind = 'player_name', plain = true, font = 52, align = 'left', anchor = 'top_left', at = { 32, -20 }, size = { 560, 76 } },
                ui.button { '名前を変更', name = 'Rename', click = 'OnPlayerName', anchor = 'top_right', at = { -20, -16 }, size = { 260, 96 }, font = 32 },
                ui.text { 'プレイヤーID', font = theme.small, color = theme.mist, align = 'left', anchor = 'bottom_left', at = { 32, 20 }, size = { 220, 56 } },
                ui.number { bind = 'short_id', font = 36, align = 'left', anchor = 'bottom_left', at = { 260, 20 }, size = { 400, 56 } },
            },
            ui.grid {
                size = { WIDE, 424 }, cell = { 420, 64 }, spacing = { 40, 8 }, columns = 2,
                record('連続ログイン', 'continuous_login_count'), record('累計ログイン', 'total_login_count'),
                record('クエスト挑戦', 'quest_challenge_count'), record('クエストクリア', 'quest_clear_count'),
                record('ダンジョンクリア', 'dungeon_clear_count'), record('進化回数', 'total_evolve_count'),
                record('スマッシュ回数', 'total_smash_count'), record('最大ヒット数', 'max_hit_count'),
                record('最大ダメージ', 'max_damage_count'), record('累計経験値', 'total_exp'),
                record('累計ゴールド', 'total_gold'),
            },
            ui.row {
                size = { WIDE, 360 }, spacing = 20,
                portrait('最大ヒット', 'hit_character_player_character'),
                portrait('最大ダメージ', 'damage_character_player_character'),
                ui.column {
                    size = { 280, 360 }, spacing = 4,
                    cards.character { bind = 'HelperCharacterStatus' },
                    ui.text { '助っ人', font = theme.small, color = theme.mist, size = { 280, 50 } },
                },
            },
        },
        ui.back_button { click = 'OnTopBack', anchor = 'bottom_left', at = { 40, 50 }, size = 112 },
    },
}

local name_entry = ui.canvas {
    style = 'popup',
    ui.dim {},
    ui.window {
        title = 'プレイヤー名入力', size = { 900, 0 }, padding = { 56, 120, 56, 56 }, spacing = 28, close = 'OnPlayerNameBack',
        ui.row {
            size = { 780, 60 }, spacing = 16,
            ui.text { '現在の名前', color = theme.mist, align = 'right', size = { 260, 60 } },
            ui.label { bind = '_PlayerName', plain = true, align = 'left', size = { 500, 60 } },
        },
        ui.input {
            bind = 'PlayerName', name = 'NameInput', placeholder = 'タップして入力', CharacterLimit = 10, size = { 760, 120 },
            change = 'OnInputChange', finish = 'OnInputEnd', select = 'OnSelect',
        },
        ui.text { '10文字まで。他のプレイヤーにも表示されます。', size = { 780, 44 }, font = 30, color = theme.mist },
        ui.button { '決定', bind = 'OKButton', name = 'Decide', click = 'OnOK', style = 'primary', active = false },
        ui.button { '決定', bind = 'GrayoutButton', name = 'Decide', style = 'quiet', disabled = true },
    },
}

template('hud/prefab/playerinfo_menu_root.prefab', ui.menu('PlayerInfoMenu') {
    order = theme.order.popup + 10,
    ui.canvas {}, ui.canvas { ui.dim {} }, top, name_entry,
})
