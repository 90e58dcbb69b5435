-- The bar along the top, with the party's panels and the counters, and the mode buttons in the bottom corners.
local ui = require('ui.kit')
local icons = require('ui.icons')
local theme, pic, animator = ui.theme, ui.picture, ui.motion.animator

local PANEL_SPACING, MANA_SOCKETS, MANA_PIPS = 262, 6, 8

local function mana_pip(slot)
    return ui.group {
        name = 'Pip', anchor = 'left', pivot = { 0.5, 0.5 }, at = { 22 + (slot - 1) * 29, 0 }, size = 38,
        slot <= MANA_SOCKETS and ui.image { sprite = icons.mana, color = '#10183fd0', inset = 3 },
        ui.image { bind = 'Manas[]', sprite = icons.mana, active = false },
        ui.image {
            name = 'Highlight', bind = 'ActiveManas[]', sprite = icons.mana, color = '#ffe14a', alpha = 0,
            animator {
                { 'off', trigger = 'Off' },
                { 'on', trigger = 'On', loop = true, [':alpha'] = { 0, 1, 0.4, 1 }, [':scale'] = { 0, 1.1, 0.2, 1.45, 0.4, 1.1 } },
            },
        },
    }
end

local function hp_bar(field, color)
    return ui.image { bind = field, sprite = 'gauge_fill', color = color, inset = 4, pivot = { 0, 0.5 } }
end

local function panel(slot)
    local pips = {}
    for pip = 1, MANA_PIPS do pips[pip] = mana_pip(pip) end
    return ui.owned('BattleHudCharacterStatus', ui.tap_area {
        name = 'Panel' .. slot, bind = 'Icons[]', click = 'BattleHudCharacterStatus.onCharacterDetail', active = false,
        anchor = 'top', at = { (slot - 2.5) * PANEL_SPACING, 0 }, size = { 250, 184 },
        ui.group {
            name = 'Body', bind = '_Animator',
            animator {
                { 'idle' },
                { 'damage', trigger = 'Damage', next = 'idle', [':x'] = { 0, 0, 0.04, -14, 0.1, 12, 0.16, -8, 0.22, 5, 0.3, 0 } },
                { 'recover', trigger = 'Recover', next = 'idle', [':scale'] = { 0, 1, 0.12, 1.07, 0.35, 1 } },
                { 'mana', trigger = 'ManaRecover', next = 'idle', ['Mana:scale'] = { 0, 1, 0.1, 1.2, 0.3, 1 } },
            },
            ui.image { bind = 'Current', sprite = 'round', color = '#fff27a', inset = -7, active = false, obj('CycleFader') { CycleTime = 0.45 } },
            ui.panel { touch = false },
            ui.image {
                bind = 'FaceBg', sprite = 'round', inset = { 9, 9, 9, 70 }, clip = true,
                ui.image { sprite = 'shade', color = '#0b103070', inset = { 0, 20, 0, 0 } },
                ui.icon { bind = 'Face', at = { 18, -4 }, size = 156 },
            },
            ui.icon { bind = 'WeaponType', anchor = 'top_left', at = { 10, -10 }, size = 58 },
            ui.image {
                bind = 'SupportCharacterTag', sprite = 'pill', color = '#11945a', anchor = 'left', at = { 10, -2 }, size = { 76, 36 }, active = false,
                ui.text { '助っ人', font = 22, color = theme.white },
            },
            ui.image {
                name = 'Hp', sprite = 'gauge', anchor = 'bottom_wide', at = { 0, 42 }, size = 30, inset = 9,
                hp_bar('HpDamageGaugeMask', theme.bad), hp_bar('HpRecoverGaugeMask', '#d6ffe0'), hp_bar('HpGaugeMask', theme.good),
            },
            ui.group { name = 'Mana', anchor = 'bottom_wide', at = { 0, 6 }, size = 38, inset = 4, pips },
        },
    })
end

-- A counter's icon hangs from a point without size, which is where pickups land.
local function counter(x, width, text_field, landing)
    return {
        ui.image {
            name = 'Counter', sprite = 'pill', color = '#060a22b0', anchor = 'top', pivot = { 0, 0.5 }, at = { x, -52 }, size = { width, 60 },
            ui.number { '0', bind = text_field, font = 38, align = 'right', inset = { 44, 0, 22, 0 } },
        },
        ui.group(merge({ anchor = 'top', at = { x + 6, -52 }, size = 0 }, landing)),
    }
end

local function counters()
    return {
        ui.image {
            name = 'Stage', sprite = 'pill', color = '#060a22b0', anchor = 'top_left', at = { 18, -22 }, size = { 264, 60 },
            ui.label { 'STAGE', font = 28, color = theme.gold, at = { -58, 0 }, size = { 110, 60 } },
            ui.number { '1', bind = 'StageNum', font = 42, align = 'right', at = { 24, 0 }, size = { 50, 60 } },
            ui.label { '/', at = { 62, 0 }, size = { 24, 60 } },
            ui.label { '1', bind = 'StageMax', font = 34, align = 'left', at = { 98, -2 }, size = { 44, 60 } },
        },
        counter(-196, 290, 'EarnGold', {
            bind = 'GoldIconAnimator',
            animator {
                { 'idle', when = { IsActive = false } },
                { 'earn', when = { IsActive = true }, loop = true, [':angle'] = { 0, -8, 0.08, 8, 0.16, -8 } },
            },
            ui.icon { bind = 'GoldIcon', sprite = icons.coin, size = 76 },
        }),
        counter(166, 170, 'EarnTreasure', {
            bind = 'TreasureIconAnimator',
            animator { { 'idle' }, { 'earn', trigger = 'Start', next = 'idle', [':scale'] = { 0, 1, 0.08, 1.5, 0.3, 1 } } },
            ui.icon { sprite = icons.chests.gold, size = 80 },
        }),
    }
end

local function speed_clear()
    return ui.group {
        bind = 'SpeedClearCountAnimation', anchor = 'top_right', at = { -24, -400 }, size = { 220, 80 }, alpha = 0,
        animator {
            parameters = { SpeedClearNum = 'Int' }, { 'hidden' },
            { 'count', trigger = 'StartCountAnimation', [':alpha'] = { 0, 0, 0.1, 1 }, [':scale'] = { 0, 1.5, 0.25, 1 } },
        },
        ui.icon { '⏱', anchor = 'left', size = 72 },
        ui.number { bind = 'SpeedClearCountNumText', font = 56, inset = { 76, 0, 0, 0 } },
    }
end

-- The code places the balloon on a grid of its own; the parent stretches that onto the panels. It covers the face
-- on the slow member's panel, above the hit points: under the panels a boss's gauge, a bonus order or a gauge of
-- several bars may stand, and the balloon must read in every stage. A shared battle goes on under the pause menu, and
-- so does the slow member's time: the balloon is drawn over the menu's shade, where the player can read it.
local function balloon()
    local stretch = PANEL_SPACING / 236
    return ui.group {
        name = 'Waiting', anchor = 'top', at = { -18 * stretch, -126 }, size = 0, scale = stretch,
        obj('Canvas') { SortOrder = theme.order.hud + 1 },
        ui.balloon {
            bind = 'Ballon', anchor = 'top', size = { 190, 80 }, active = false,
            ui.text { bind = 'BallonText' }, ui.text { bind = 'BallonCountText', font = 48, inset = { 70, 0, 10, 0 } },
            map({ '⏳', '⌛' }, function(clock) return ui.icon { clock, bind = 'SandClockIcon[]', anchor = 'left', at = { 22, 0 }, size = 56 } end),
        },
    }
end

local function mode_face(name, color, emoji, words)
    return pic.asset('hud/battle/mode_' .. name .. '.png', {
        size = 144,
        pic.ellipse { size = 134, fill = theme.bright_gold, fade = theme.bronze, outline = 3 },
        pic.ellipse { size = 123, fill = theme.lighter(color, 0.2), fade = theme.darker(color, 0.4) },
        pic.emoji { emoji, at = { 0, 18 }, size = 62, outline = 3 },
        pic.text { words, at = { 0, -34 }, size = 34, width = 128, outline = 5 },
    })
end

local GREEN, GREY = '#35b551', '#6674a8'
local assist_on = { mode_face('assist_on', GREEN, '🎯', 'アシスト'), mode_face('assist_a', GREEN, '🎯', '設定A') }
local assist_off = { mode_face('assist_off', GREY, '👆', 'フリー'), mode_face('assist_b', GREY, '👆', '設定B') }
local manual, auto = mode_face('manual', GREY, '🤖', 'オート'), mode_face('auto', theme.accent, '🤖', 'オート中')

-- The corner buttons sit close in the corners, so that a skill button at the end of its row may swell beside them.
local CORNER_SIZE = 124
local function mode_buttons()
    local left = { anchor = 'bottom_left', at = { 8, 16 }, size = CORNER_SIZE }
    local right = { anchor = 'bottom_right', at = { -8, 16 }, size = CORNER_SIZE }
    return {
        ui.group(merge(left, {
            name = 'AssistSwitch', bind = 'AutomacicButtonSwitchAnimation',
            animator {
                { 'on', when = { IsAutomaticButtonActive = true, IsAutomatic = true }, ['AutomaButtonOff:active'] = { 0, false } },
                { 'off', when = { IsAutomaticButtonActive = true, IsAutomatic = false }, ['AutomaButtonOn:active'] = { 0, false } },
                { 'away', when = { IsAutomaticButtonActive = false }, ['Assist:active'] = { 0, false } },
            },
            ui.tap_area {
                name = 'Assist', click = 'OnIsAutomaticButtonClick', sound = 'system_decide_01',
                ui.image { bind = 'AutomaButtonOn', sprite = assist_on[1] }, ui.image { bind = 'AutomaButtonOff', sprite = assist_off[1] },
                ui.image { bind = 'UnusableAutomaButton', sprite = 'circle', color = '#060a2290', inset = 3, ui.icon { '🔒', anchor = 'top_right', size = 52 } },
            },
        })),
        ui.group(merge(left, {
            name = 'StampSwitch', bind = 'ChangeToButtonFunctionAnimation',
            animator {
                { 'away', when = { IsAutomaticButtonActive = true } },
                { 'shown', when = { IsAutomaticButtonActive = false }, ['MessageButton:active'] = { 0, true } },
            },
            ui.round_button { name = 'MessageButton', icon = '💬', size = CORNER_SIZE, click = 'BattleHudManager.OnBottomMenuMessageMenu', active = false },
        })),
        ui.tap_area(merge(right, { name = 'AutoBattle', bind = 'BattleAutoButtonImage', sprite = manual, click = 'OnBattleAutoButtonClick', sound = 'system_decide_01' })),
        ui.image(merge(right, { bind = 'BattleAutoButtonDisable', sprite = manual, color = '#707070', active = false })),
    }
end

local pause_glyph = pic.sprite {
    size = 96, map({ -17, 17 }, function(x) return pic.box { at = { x, 0 }, size = { 20, 62 }, radius = 6, outline = 5 } end),
}

return function()
    return ui.widget('BattleHudTopMenu') {
        bind = 'TopMenu', OnButtonImages = assist_on, OffButtonImages = assist_off, BattleManualButtonSprite = manual, BattleAutoButtonSprite = auto,
        ui.image { name = 'Shade', sprite = 'shade', color = '#060a22d8', anchor = 'top_wide', pivot = { 0.5, 0.5 }, at = { 0, -170 }, size = 340, angle = 180 },
        counters(),
        ui.round_button {
            bind = 'MenuButton', glyph = pause_glyph, style = 'quiet', click = 'BattleHudManager.OnBottomMenuPauseMenu', back = true,
            anchor = 'top_right', at = { -14, -4 }, size = 98,
        },
        ui.group {
            name = 'Party', bind = 'IconAnimaton', anchor = 'top_wide', at = { 0, -108 }, size = 184,
            animator(merge({ parameters = { ChangeAnimation = 'Trigger' } }, concat({ { 'none', when = { select_icon = 0 } } }, map({ 1, 2, 3, 4 }, function(slot)
                return { 'select' .. slot, when = { select_icon = slot }, ['Panel' .. slot .. ':y'] = { 0, 0, 0.1, -22, 0.2, -14 } }
            end)))),
            map({ 1, 2, 3, 4 }, panel),
        },
        speed_clear(), balloon(), mode_buttons(),
    }
end
