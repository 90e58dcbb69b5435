-- The battle's announcements, the skill cut-in, and the covers.
local ui = require('ui.kit')
local flow = require('flow')
local theme, animator = ui.theme, ui.motion.animator
local demos = {}

local function playing(motion, p)
    return ui.group(merge({ active = false, alpha = 1, touch = false }, p, concat(p, { obj('AnimationHandler') {}, animator { motion } })))
end

local function demo(field, motion, children)
    return ui.widget('BattleHudCommonDemo') { bind = field, playing(motion, merge({ bind = { 'Root', 'Handler' } }, children)) }
end

-- A band opens, the words sweep through it, and it closes again.
local function sweep(length, from)
    local leave = length - 0.18
    return {
        'sweep', length = length,
        ['Band:scale'] = { 0, { 1, 0 }, 0.12, { 1, 1 }, leave + 0.06, { 1, 1 }, length, { 1, 0 } },
        ['Words:x'] = { 0, 1000 * from, 0.18, 30 * from, leave, -30 * from, length, -1000 * from },
    }
end

local function band(height, color)
    return ui.band { name = 'Band', size = { 1400, height }, ui.image { sprite = 'glow', color = theme.rgba(color, 0.75), size = { 1700, height * 1.1 } } }
end

local function words(text, font, color, p)
    return ui.number(merge({ text, name = 'Words', font = font, foot = color, size = { 1000, font * 1.4 } }, p))
end

local function turn_banner(field, text, color, from)
    return demo(field, sweep(0.9, from), { band(150, color), words(text, 92, color) })
end

local function notice(field, text, color, p)
    return demo(field, sweep(1.7, 1), { band(190, color), words(text, 68, color, p) })
end

-- The words slam down before turning rays.
local function slam(length)
    return {
        'slam', length = length, [':alpha'] = { 0, 0, 0.1, 1, length - 0.25, 1, length, 0 },
        ['Words:scale'] = { 0, 3, 0.16, 0.92, 0.26, 1, length, 1.08 }, ['Rays:angle'] = { 0, 0, length, -50 }, ['Rays:scale'] = { 0, 0.2, 0.3, 1 },
    }
end

local function rays(color) return ui.image { name = 'Rays', sprite = 'rays', color = color, size = 1300 } end

local function defeat(field, text)
    return demo(field, { 'fall', length = 2.4, [':alpha'] = { 0, 0, 0.5, 1 }, ['Words:y'] = { 0, 240, 0.6, -10, 0.8, 0 } }, {
        words(text, 140, '#6f7fd8'),
    })
end

local function warning()
    local function stripe(y, direction)
        return ui.block {
            color = '#e01e32', at = { 0, y }, size = { 1200, 56 }, clip = true,
            ui.label {
                string.rep('WARNING　▲　', 9), font = 36, color = '#ffe14a', size = { 3200, 56 },
                animator { { 'run', ease = 'Linear', [':x'] = { 0, 0, 2.4, 500 * direction } } },
            },
        }
    end
    return demo('WarningDemo', {
        'alarm', length = 2.4, [':alpha'] = { 0, 0, 0.15, 1, 2.15, 1, 2.4, 0 },
        ['Red:alpha'] = { 0, 0, 0.4, 1, 0.8, 0.2, 1.2, 1, 1.6, 0.2, 2, 1 }, ['Words:scale'] = { 0, 2.2, 0.2, 1 },
    }, {
        ui.block { name = 'Red', color = '#d0102050', alpha = 1 },
        -- Below the boss, whom the camera shows meanwhile.
        ui.group {
            at = { 0, -600 }, size = 0,
            ui.block { color = '#12040acc', size = { 1200, 440 } }, stripe(220, 1), stripe(-220, -1),
            ui.group {
                name = 'Words', at = { 0, 80 }, size = 0,
                words('WARNING', 150, '#ff3b3b', {
                    name = 'Jitter', id = 'warning_words',
                    [2] = obj('BattleHudRandomAnimation') { _TargetRect = node_ref('warning_words'), _PositionRange = { 10, 6 }, _IsReversibleX = false, _IsReversibleY = false },
                }),
            },
            ui.label { bind = 'EffectNameOne', font = 40, color = theme.gold, at = { 0, -50 }, size = { 960, 56 } },
            ui.label { bind = 'EffectNameTwo', font = 68, at = { 0, -124 }, size = { 960, 90 } },
        },
    })
end

local function two_lines(heading, color, text)
    return {
        band(270, color),
        ui.group {
            name = 'Words', size = 0,
            ui.label { heading, font = 52, color = theme.gold, at = { 0, 72 }, size = { 900, 70 } },
            words(text, 130, color, { name = 'Value', bind = 'Text', at = { 0, -34 } }),
        },
    }
end

function demos.announcements()
    return {
        turn_banner('PlTurnDemo', 'PLAYER TURN', '#3aa2ff', 1), turn_banner('PlTurnMultiDemo', 'YOUR TURN', '#3ad98a', 1),
        turn_banner('EmTurnDemo', 'ENEMY TURN', '#ff4a4a', -1), turn_banner('NpcTurnDemo', 'RIVAL TURN', '#c36bff', -1),
        notice('QuestTitleDemo', '', theme.gold, { bind = 'Text' }),
        -- Raised when the bosses are under three tenths of their hit points: nearly beaten, not knocked down.
        notice('LittleInKnockDownDemo', 'あと少しで撃破！', theme.accent),
        notice('QuestClearTermsDemo', '規定ターンを戦い抜け！', theme.gold),
        notice('RetreatDemo', '撤退します…', theme.mist),
        demo('QuestStartDemo', slam(1.3), { rays('#ffd96ab0'), words('QUEST START!', 130, theme.accent) }),
        demo('PvpStartDemo', slam(1.3), { rays('#ff7a5ab0'), words('FIGHT!', 190, '#ff4a2a') }),
        demo('StageStartDemo', sweep(1.3, 1), two_lines('STAGE', '#3aa2ff', '1/1')),
        demo('WarningFinalModeCountDemo', sweep(1.7, -1), two_lines('最終形態まで', '#ff4a4a', '0')),
        warning(),
        ui.widget('BattleHudBonusOrderAchieve') {
            bind = 'BonusOrderAchieve', active = false,
            playing(slam(1.4), { bind = 'BonusOrderAchieveDemoAnimation', rays('#7dff8a90'), words('ボーナスオーダー達成！', 84, theme.good) }),
        },
        ui.widget('BattleHudArenaFlyingLogo') {
            bind = 'ArenaFlyingLogo',
            words('K.O.', 260, '#ff3b3b', { bind = { 'Ko', 'KoComp' }, active = false, [2] = ui.letter_pop { FromScale = 4 } }),
            words('TIME UP', 170, theme.accent, { bind = 'TimeUp', active = false, [2] = ui.letter_pop { PlayOnEnable = true, Duration = 0.6 } }),
        },
        ui.widget('BattleHudGameoverBlackout') {
            bind = 'GameoverBlackout',
            ui.block { bind = 'GameoverBlackoutAnimation', color = '#060a22', touch = true, alpha = 0, active = false, animator { { 'darken', [':alpha'] = { 0, 0, 1.6, 1 } } } },
        },
        defeat('GameOverDemo', 'GAME OVER'), defeat('GameOverDemoPvP', 'YOU LOSE'),
    }
end

function demos.wipe_out()
    return ui.widget('BattleHudTotalDestruction') {
        bind = 'TotalDestruction',
        ui.block {
            bind = 'TotalDestructionDemoAnimation', color = '#1a0620a0', alpha = 0, active = false,
            animator { { 'clear', when = { IsDestruction = false } }, { 'fallen', when = { IsDestruction = true }, [':alpha'] = { 0, 0, 0.8, 1 } } },
        },
    }
end

function demos.cut_in()
    local length = 1.05
    local function entrance(number, from)
        return {
            'in' .. number, when = { CutInNo = number }, length = length, [':alpha'] = { length - 0.15, 1, length, 0 },
            ['Hero:x'] = { 0, 1000 * from, 0.16, 60 * from, length, -40 * from }, ['Words:x'] = { 0, -1100 * from, 0.22, -20 * from, length, 20 * from },
        }
    end
    return ui.widget('BattleHudCutinDemo') {
        bind = 'CutinDemo',
        playing({ 'flash', length = length, [':alpha'] = { 0, 0, 0.08, 1, length - 0.15, 1, length, 0 }, ['Beam:scale'] = { 0, { 0, 1 }, 0.14, { 1, 1 } } }, {
            bind = { 'CutInBgAnimator', 'CutInBgAnimatonHandler' },
            ui.block { color = '#060a2290' },
            ui.group {
                bind = '_BgRotateAnchor', size = 0,
                ui.block {
                    name = 'Beam', color = theme.gold, size = { 700, 2600 },
                    ui.block { color = '#2447c4', inset = 12 }, ui.image { sprite = 'glow', color = '#8fe0ff', size = { 1000, 3000 } },
                    ui.image { sprite = 'pattern', color = '#ffffff28', inset = 12, Tiled = true, animator { { 'rush', ease = 'Linear', [':Image.TileOffset.y'] = { 0, 0, length, -14 } } } },
                },
            },
        }),
        ui.group {
            bind = { 'CutInFrontAnimator', 'CutInFrontAnimatonHandler' }, active = false, alpha = 1, touch = false,
            obj('AnimationHandler') {}, animator { entrance(0, -1), entrance(1, 1) },
            ui.group {
                name = 'Hero', at = { 0, 110 }, size = 0,
                ui.group {
                    bind = '_CharacterAnchor', size = 0,
                    ui.image { bind = '_CharacterImageList[]', color = '#0b103090', at = { 22, -16 } }, ui.image { bind = '_CharacterImageList[]', at = { 0, 0 } },
                },
            },
            ui.band { name = 'Words', at = { 0, -300 }, size = { 1400, 170 }, angle = 4, ui.number { bind = '_SkillText', font = 88, size = { 980, 130 } } },
        },
    }
end

function demos.wipe()
    local state, to = flow.state, flow.to
    local graph = flow.build {
        triggers = { 'RequestIn', 'RequestOut' }, floats = { 'Value' },
        state('Idle') { to('In', 'RequestIn') },
        state('In') { to('Run', 'Value >= 1') },
        state('Run') { to('Out', 'RequestOut') },
        state('Out') { to('Idle', 'Value <= 0') },
    }
    return ui.widget('BattleHudWipe') {
        bind = { 'Wipe', 'BattleHudWipe.AnimationFsm' }, AnimationTime = 0.45, obj('Fsm') { Flow = graph },
        ui.block {
            -- The panel catches the touches on the part of the screen that it covers, so that no tap reaches the
            -- buttons hidden under it.
            bind = 'Root', color = theme.gold, at = { -4096, -2048 }, size = { 6200, 3400 }, angle = 26.6, active = false, touch = true,
            ui.block { color = theme.night, inset = 40, ui.image { sprite = 'pattern', color = '#ffffff0c', Tiled = true } },
        },
    }
end

return demos
