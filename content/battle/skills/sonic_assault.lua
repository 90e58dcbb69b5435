-- Sonic Assault, the great charge: the warrior charges at the enemy nearest its flick, raises its axe, and each ally
-- charges at that enemy and thrusts, nearest first; then the warrior strikes. The allies' states are in
-- battle.lent_actions.
local acts = require('battle.acts')
local flow = require('flow')
local flows = require('battle.player_flows')
local lent = require('battle.lent_actions')
local melee = require('battle.melee_skills')
local skills = require('battle.skills')

local state, to, act = flow.state, flow.to, acts.act
local blow, jab, motion = melee.blow, melee.jab, melee.motion

local SONIC_ASSAULT = 3010
local RALLY_FRAME = 14
-- The allies stop this far short of the target point, each on its own side.
local STAND_OFF = 1

local charge_shell = lent.rally_shell('ShlActDaitotsugeki', SONIC_ASSAULT, { float0 = STAND_OFF })

skills.define {
    id = SONIC_ASSAULT, name = 'ソニックアサルト', description = '敵へ突撃し、\n仲間たちにも一斉に突撃させる。', emoji = '🐗', mana = 3, power = 240, range = 16,
    effects = { 'efp_goreirush_00' },
    flow = {
        state('Start') {
            act('PlActDaitotsugekiStart', { motion = motion('charge_s', nil, { se = { acts.sound('se_cast') } }), physics = { SpeedXZ = 0 }, Camera = { acts.camera('FocusBusy') } }),
            to('Move', 'IsMotionEnd'),
        },
        state('Move') {
            act('PlActDaitotsugekiMove', {
                motion = motion('dash_l', { flows.sensor(acts.capsule(0.6, 0.2, 0.9)), acts.strike(jab(SONIC_ASSAULT, 'blunt', 30), acts.sphere(0.9, 0.3)) },
                    { vfx = { acts.vfx('efp_spikebeat_00') }, se = { acts.sound('se_swing_l') } }),
                physics = { SpeedXZ = 0.5, Friction = 0.008 }, TurnTo = 'VELOCITY', DispRotationInterSpeed = 60, ActionType = 'ATTACK',
                Camera = { acts.camera('FocusBusy') },
            }),
            to('Loop', 'IsActionEnd'), to('End', 'IsActionAbort'),
        },
        state('Loop') {
            act('PlActDaitotsugekiLoop', {
                motion = motion('command', nil, { vfx = { acts.burst('efp_blast_light', RALLY_FRAME) }, se = { acts.voice('pl_vo_atk_02', RALLY_FRAME) } }),
                physics = { SpeedXZ = 0 }, TurnTo = 'TARGET', Shl = lent.rally(charge_shell, RALLY_FRAME), Camera = { acts.camera('FocusAll') },
            }),
            to('Attack', 'IsMotionEnd'),
        },
        state('Attack') {
            act('PlActDaitotsugekiAttack', {
                motion = motion('smash', { acts.strike(blow(SONIC_ASSAULT, 'blunt', 'l', 100, { HitDir = 'BLOW_FORWARD' }), acts.sphere(1.7, 0.9), 12, 20) }, {
                    vfx = { acts.vfx('efp_swing_heavy', 12) }, se = { acts.sound('se_swing_l', 12) },
                }),
                physics = { SpeedXZ = 0.15, Friction = 0.01 }, TurnTo = 'TARGET', ActionType = 'ATTACK', Camera = { acts.camera('FocusBusy') },
            }),
            to('End', 'IsMotionEnd'),
        },
    },
}
