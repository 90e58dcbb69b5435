-- The speech windows of bosses and of the tutorial, and the tutorial's pointers.
local ui = require('ui.kit')
local theme, pic, animator = ui.theme, ui.picture, ui.motion.animator
local messages = {}

local function speech(class, field, name_plate)
    return ui.widget(class) {
        bind = field,
        ui.tap_area { name = 'Message', bind = 'bg', sprite = 'shade', click = 'NextMessage', still = true, in_place = true, active = false, tint = '#060a22d0' },
        ui.group {
            bind = { 'Root', 'Animator' }, alpha = 1, touch = false, active = false,
            animator {
                { 'open', leaves = { ['end'] = 'close' }, [':alpha'] = { 0, 0, 0.15, 1 }, ['BossImage:x'] = { 0, -200, 0.2, 0 }, ['Window:scale'] = { 0, 0.85, 0.14, 1.03, 0.22, 1 } },
                { 'close', next = 'ended', [':alpha'] = { 0, 1, 0.15, 0 } },
                { 'ended', [':alpha'] = { 0, 0 } },
            },
            ui.icon { bind = 'BossImage', anchor = 'bottom_left', at = { 0, 400 }, size = 620 },
            ui.window {
                anchor = 'bottom', at = { 0, 200 }, size = { 1030, 320 },
                ui.text { bind = 'Message', font = 40, align = 'top_left', wrap = true, inset = { 64, 70, 64, 44 }, LineSpacing = 1.1 },
                name_plate or false,
                ui.image {
                    bind = { 'NextMessageIcon', 'NextMessageIconBlinker' }, sprite = 'arrow', color = theme.gold, angle = -90,
                    anchor = 'bottom_right', pivot = { 0.5, 0.5 }, at = { -90, 62 }, size = 60, obj('Blinker') { interval = 0.4 },
                },
            },
        },
    }
end

function messages.boss() return speech('BattleHudBossMessage', 'BossMessage') end

function messages.tutorial()
    return speech('BattleHudTutorialMessage', 'TutorialMessage', ui.title {
        label = 'ChName', font = 38, anchor = 'top_right', at = { -40, 44 }, size = { 440, 92 },
    })
end

-- Keeps taps off the mode button until the tutorial is over.
function messages.hide_panel()
    return ui.widget('BattleHudTutorialHidePannel') {
        bind = 'TutorialHidePanel',
        ui.image {
            bind = 'Panels[]', sprite = 'circle', color = '#111a44e8', touch = true, anchor = 'bottom_left', at = { 12, 22 }, size = 136, active = false,
            ui.icon { '🔒', inset = 34 },
        },
    }
end

local chevron = pic.asset('hud/battle/chevron.png', {
    size = { 140, 96 }, tiled = true,
    pic.line { points = { { -46, -20 }, { 0, 22 }, { 46, -20 } }, radius = 13, fill = '#ffe95a', fade = theme.accent, outline = 6 },
})

function messages.finger(skill_button)
    return ui.widget('BattleHudTutorialAnimation') {
        bind = 'TutorialArrow', touch = false, ArrowScrollSpeed = 2, TargetSkillIcon = ui.ref(skill_button),
        ui.group {
            bind = 'Finger', size = 0, active = false,
            animator {
                { 'idle' },
                { 'flick', trigger = 'OnFlickFinger', loop = true, length = 1.3,
                  ['Hand:y'] = { 0.35, 0, 0.65, 300 }, ['Hand:alpha'] = { 0, 0, 0.15, 1, 0.8, 1, 1.05, 0 }, ['Hand:scale'] = { 0, 1.3, 0.25, 1 } },
                { 'tap', trigger = 'OnTapAnimation', loop = true, ['Hand:scale'] = { 0, 1.2, 0.25, 0.9, 0.4, 0.9, 0.8, 1.2 }, ['Hand:angle'] = { 0, 150 } },
            },
            ui.image { bind = { 'ArrowGroup', 'Img' }, name = 'FlickArrow', sprite = chevron, pivot = { 0.5, 0 }, at = { 0, 50 }, size = { 140, 384 }, Tiled = true },
            ui.icon { '👆', name = 'Hand', pivot = { 0.42, 0.95 }, size = 190, alpha = 1 },
        },
    }
end

function messages.way_to_use_magic()
    return ui.widget('BattleHudTutorialWayToUseMagic') {
        bind = 'TutorialWayToUseMagicPanel', at = { 0, -120 }, size = 0,
        ui.band {
            bind = '_CanUseMagicAnimation', at = { 0, 280 }, size = { 1400, 170 }, active = false,
            animator { { 'open', [':scale'] = { 0, { 1, 0 }, 0.16, { 1, 1 } } }, { 'close', trigger = 'EndAnimation', [':scale'] = { 0, { 1, 1 }, 0.2, { 1, 0 } } } },
            ui.number { 'マジックが使えるぞ！', font = 72, foot = theme.mana },
        },
        ui.image {
            bind = '_ParticleLightBall', sprite = 'glow', color = theme.mana, size = 300, active = false,
            ui.image { sprite = 'sparkle', size = 170, ui.motion.spin(1.2) },
        },
    }
end

return messages
