-- The fencer's Red Line: a stance held through the others' turns until the fencer's own next one. Each character
-- that touches the fencer is answered once a turn: a red line cut toward it, then the fencer's own cut, which only it
-- can take. A blow on the fencer, or a state in which it cannot act, ends the stance. The legendary line is longer
-- and burns.
local acts = require('battle.acts')
local flow = require('flow')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')
local flows = require('battle.player_flows')

local state, to, act, shell_act = flow.state, flow.to, acts.act, acts.shell_act
local blow, motion = melee.blow, melee.motion

local RED_LINE = 1029
local FIRE = 1

local function line(length, fields)
    return shells.setup({
        state('Cut') {
            shell_act(nil, {
                TurnTo = 'NONE', Timeout = 14, BodyVfx = { acts.burst('efp_redline_00') },
                collision = { acts.strike(blow(RED_LINE, 'slash', 'm', 60, merge({ HitDir = 'BLOW_SPREAD' }, fields)), acts.capsule(0.7, 0, length), 2, 8) },
            }),
            to('Die', 'IsTimeout'),
        },
        shells.die(),
    }, { ClassName = 'ShlDefault' })
end

-- The stance feels a toucher coming a little before it arrives, from whichever side, so that the answer can meet it.
local SENSE = 1.6
local guard = motion('guard_fw', { flows.sensor(acts.sphere(SENSE), 'WIDE') }, { keep = true })
local function answer(name, shell)
    return {
        state(name) {
            act('PlActRedLineAttack1Shl', {
                motion = motion('slash', nil, { vfx = { acts.vfx('efp_swing_slash', 4) }, se = { acts.sound('se_swing_l', 4) } }),
                TurnTo = 'TARGET_UNIT_ONCE', physics = { SpeedXZ = 0 }, ActionType = 'ATTACK', Shl = { acts.spawn(shell, { Delay = 4, TurnTo = 'NONE' }) },
            }),
            to(name .. 'Cut', 'IsMotionEnd'),
        },
        state(name .. 'Cut') {
            act('PlActRedLineAttack2', {
                motion = motion('thrust', { acts.strike(blow(RED_LINE, 'slash', 'l', 100, { HitDir = 'BLOW_SPREAD' }), acts.capsule(1, 0, 1.8), 6, 16) }, {
                    vfx = { acts.vfx('efp_swing_heavy', 6) }, se = { acts.sound('se_swing_l', 6) },
                }),
                TurnTo = 'TARGET_UNIT_ONCE', physics = { SpeedXZ = 0.2, Friction = 0.03 }, ActionType = 'ATTACK',
            }),
            to('Footwork', 'IsMotionEnd'),
        },
    }
end

skills.define {
    id = RED_LINE, name = 'レッドライン', description = '次の番まで身構え、\n触れてきた敵に赤い一閃を返す。', emoji = '🟥', element = FIRE, mana = 2, power = 240, range = 4, defensive = true,
    record = 'SkillParamSkill1029', effects = { 'efp_redline_00', 'efp_redline_02' },
    flow = {
        state('Start') {
            act(nil, { motion = motion('guard', nil, { vfx = { acts.vfx('efp_redline_02') }, se = { acts.sound('se_cast') } }), TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 } }),
            to('Arm', 'IsMotionEnd'),
        },
        state('Arm') { act('PlActSubFsmContinue', { motion = guard }) },
        state('Footwork') {
            act('PlActRedLineFootwork', { motion = guard, Busy = false, SyncChangeTurn = 'SYNC_CHANGE_TURN', physics = { Friction = 0.03 } }),
            to('Answer_lege', 'ToAttack', 'Effect1'), to('Answer', 'ToAttack'), to('SecondEnd', 'IsActionAbort'),
        },
        answer('Answer', line(3.5)), answer('Answer_lege', line(5.5, { BurningValue = 40 })),
        state('SecondEnd') { act('PlActSubFsmSecondEnd', { motion = motion('fw', nil, { keep = true }), physics = { Friction = 0.05 } }) },
    },
}
