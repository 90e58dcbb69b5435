-- Reverse Slash: the fencer runs to the first enemy ahead, slashes and leaps back. With its legend, a hit that lands
-- pays off at the fencer's next turn.
local acts = require('battle.acts')
local flow = require('flow')
local flows = require('battle.player_flows')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to, act = flow.state, flow.to, acts.act

local REVERSE_SLASH = 1018
local SLASH_START, SLASH_END = 6, 16

local reward = shells.setup({
    state('Idle') { acts.shell_act(nil, { Busy = false }) },
    ints = { EffectId1 = REVERSE_SLASH * 10 + 1 }, bools = { 'Effect1' },
}, { ClassName = 'ShlSkillCtrlReverseSlash' })

skills.define {
    id = REVERSE_SLASH, name = 'リバーススラッシュ', description = '敵に駆け寄って斬りつけ、\nすばやく跳びのく。', emoji = '↩️', mana = 2, power = 200, range = 12,
    flow = {
        state('Start') {
            act('PlActReverseSlashMove', {
                motion = melee.motion('dash_l', { flows.sensor(acts.capsule(0.6, 0.2, 0.8)) }, { vfx = { acts.vfx('efp_rush_plain') } }),
                physics = { SpeedXZ = 0.45, Friction = 0 }, float0 = 14, TurnTo = 'VELOCITY', ActionType = 'ATTACK',
                Shl = { acts.spawn(reward) }, Camera = { acts.camera('FocusBusy') },
            }),
            to('Attack', 'ToAttack'), to('End', 'IsActionEnd'),
        },
        state('Attack') {
            act('PlActReverseSlashAttack', {
                motion = melee.motion('slash', { acts.strike(melee.blow(REVERSE_SLASH, 'slash', 'l', 100), acts.sphere(1.5, 0.8), SLASH_START, SLASH_END) }, {
                    frame = 2, vfx = { acts.vfx('efp_swing_slash', SLASH_START) }, se = { acts.sound('se_swing_l', SLASH_START) },
                }),
                Timeout = 24, ActionType = 'ATTACK', physics = { SpeedXZ = 0 },
            }),
            to('Back', 'IsActionEnd'), to('Back', 'IsMotionEnd'),
        },
        state('Back') {
            act('PlActReverseSlashBack', { motion = melee.motion('back_leap'), float0 = 4, physics = { Friction = 0.02 } }),
            to('End', 'IsActionEnd'),
        },
    },
}
