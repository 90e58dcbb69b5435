-- The results of a battle: the title over the win poses, one canvas for each step, and the closing questions.
local ui = require('ui.kit')
local cards = require('ui.cards')
local common = require('ui.battle_result.common')
local theme, slots = ui.theme, common.slots

-- It slams down above the party, and makes way when the steps begin.
local function title(slot, field, words)
    return ui.canvas {
        slot = slot, touch = false,
        ui.group {
            bind = field, anchor = 'top', at = { 0, -420 }, size = 0,
            ui.motion.animator {
                { 'enter', trigger = 'StartTitleAnimation', ['Rays:scale'] = { 0, 0, 0.4, 1 } },
                { 'top', trigger = 'TopTitle', [':y'] = { 0, -420, 0.3, -110 }, [':scale'] = { 0, 1, 0.3, 0.7 }, ['Rays:scale'] = { 0, 1, 0.3, 0.5 } },
            },
            ui.group { name = 'Rays', size = 0, ui.image { sprite = 'rays', color = theme.rgba(theme.gold, 0.8), size = 1200, ui.motion.spin(18) } },
            ui.number {
                words, font = 132, foot = theme.accent, outline_color = '#5a2300', size = { 1040, 200 },
                ui.letter_pop { PlayOnEnable = true, Duration = 0.8, FromScale = 3, FromAlpha = 0, Stagger = 0.65 },
            },
        },
    }
end

local function question(title_words, rows, buttons)
    return ui.window {
        title = title_words, size = { 1020, 0 }, padding = { 30, 100, 30, 50 }, spacing = 30,
        rows, ui.row { size = { 900, 116 }, spacing = 40, buttons },
    }
end

local function sale()
    return ui.canvas {
        slot = slots.dialog_root,
        ui.canvas {
            slot = slots.dialog, style = 'popup', ui.dim {},
            question('売却', ui.text { bind = 'SellDialogText', size = { 900, 260 } }, {
                ui.button { 'キャンセル', style = 'quiet', back = true, click = { 'OnDialogOK', false } },
                ui.button { '売却する', style = 'primary', click = { 'OnDialogOK', true } },
            }),
        },
    }
end

local function follow()
    return ui.canvas {
        slot = slots.follow, style = 'popup', ui.dim {},
        question('フォロー', {
            ui.label { bind = 'FollowPlayerName', plain = true, font = 52, color = theme.gold, size = { 900, 80 } },
            ui.text { 'このプレイヤーをフォローしますか？', size = { 900, 70 } },
        }, {
            ui.button { 'いいえ', style = 'quiet', back = true, click = 'OnFollowNo' },
            ui.button { 'はい', style = 'primary', click = 'OnFollowYes' },
        }),
    }
end

local function follow_many()
    local player = ui.widget('MultiFollowStatus') {
        bind = 'MultiFollowPlayerPrefab', active = false, size = { 960, 230 },
        ColorNowFollowing = theme.rgba(theme.good), ColorPlayerName = theme.rgba(theme.cream),
        ColorWillFollow = theme.rgba(theme.gold), ColorWillNotFollow = theme.rgba(theme.mist),
        -- The card shows the partner's rank; these mark where the row's own rank would go.
        cards.player { bind = 'Card' },
        ui.group { bind = 'RankLabel', size = 1 }, ui.group { bind = 'RankValue', size = 1 },
        ui.toggle { '', label = 'WillFollowText', bind = 'Toggle', font = 30, anchor = 'top_right', at = { -30, -4 }, size = { 290, 88 } },
        ui.icon { '⭐', bind = 'FollowIcon', anchor = 'top_right', at = { -310, -20 }, size = 56, active = false },
        ui.label { 'あなたをフォローしています', bind = 'IsFollowText', color = theme.mana, font = 24, anchor = 'bottom_right', at = { -20, 96 }, size = { 360, 44 }, active = false },
        ui.icon { '💙', bind = 'FollowerIcon', anchor = 'bottom_right', at = { -390, 90 }, size = 52, active = false },
        ui.tap_area { name = 'FollowRow', click = 'MultiFollowStatus.OnValueChanged' },
    }
    return ui.canvas {
        slot = slots.follow_multi, style = 'popup', ui.dim {},
        question('フォロー', {
            ui.column { bind = 'MultiFollowPlayersRectTransform', size = { 960, 0 }, spacing = 12, fit = true, player },
            ui.row {
                size = { 900, 56 }, ui.text { 'フォロー数', color = theme.mist, size = { 220, 56 } },
                ui.label { bind = 'CurrentFollowNum', size = { 80, 56 } }, ui.text { '/', size = { 30, 56 } }, ui.label { bind = 'MaxFollowText', size = { 80, 56 } },
            },
        }, {
            ui.button { 'OK', bind = 'MultiFollowButton', style = 'primary', click = 'OnFollowYes' },
            ui.button { 'OK', bind = 'DammyMultiFollowButton', style = 'primary', disabled = true },
        }),
    }
end

template('hud/prefab/battle_result_menu_root.prefab', ui.menu('BattleResultMenu') {
    ColorWillFollowCount = theme.rgba(theme.good), ColorDefaultFollowCount = theme.rgba(theme.cream),
    ui.canvas {
        slot = slots.root,
        ui.canvas {
            slot = slots.base, ui.image { sprite = 'shade', color = theme.rgba(theme.ink, 0.6) },
            ui.backdrop {
                name = 'HudCover', anchor = 'top_wide', size = 310, touch = false,
                ui.block { color = theme.gold, anchor = 'bottom_wide', size = 5 },
            },
            ui.band { anchor = 'top', at = { 0, -196 }, size = { 1100, 84 }, ui.label { bind = 'BaseQuestName', font = 40, inset = { 120, 0 } } },
        },
        title(slots.title, '_ResultTitleAnimator', 'QUEST CLEAR'), title(slots.arena_title, '_ResultTitleAnimatorPvp', 'RESULT'),
        require('ui.battle_result.events')(), require('ui.battle_result.experience')(), require('ui.battle_result.earnings')(),
        ui.canvas {
            slot = slots.tap,
            ui.tap_area {
                name = 'ResultTap', still = true, click = 'OnTap',
                ui.label { 'TAP', font = theme.heading, anchor = 'bottom', at = { 0, 40 }, size = { 300, 64 }, ui.motion.pulse(1.15, 1) },
            },
        },
        follow(), follow_many(), sale(),
    },
})
