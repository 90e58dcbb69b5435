-- Red Cross: the warrior and the party member before it run through one enemy along two crossing lines, which stay
-- drawn on the arena for a while; with nobody to join it, the warrior dashes through alone. The partner's own states
-- are in battle.lent_actions. The legendary cross opens with a blow at the target before the dashes.
local acts = require('battle.acts')
local flow = require('flow')
local flows = require('battle.player_flows')
local lent = require('battle.lent_actions')
local melee = require('battle.melee_skills')
local skills = require('battle.skills')

local state, to, act = flow.state, flow.to, acts.act
local motion = melee.motion
local c = lent.red_cross

local RED_CROSS = 3018
-- The warrior's wait at the cross point, besides the frames in which the partner is called.
local WAIT_FRAMES = 20
-- The partner's pace: the time that the warrior needs per unit that it stopped short.
local PACE = 0.55
local CALL_FRAME = 2
local OPENING_SPEED = 0.45

local call = lent.rally_shell('ShlActRedCross', RED_CROSS)

local dashing = { TurnTo = 'VELOCITY', DispRotationInterSpeed = 60, ActionType = 'ATTACK', SuperArmor = true, Camera = { acts.camera('FocusBusy') } }

-- A state of one of the warrior's dashes through the target, with its shape pool.
local function dash(name, class, exits, fields)
    return state(name) {
        act(class, merge(dashing, {
            motion = motion('dash_l', c.approach, { vfx = { acts.vfx(c.EFFECT) }, se = { acts.sound('se_swing_l') } }),
            CollisionSequencePool = c.pool(melee.body), physics = { SpeedXZ = c.SPEED, Friction = c.FRICTION },
        }, fields)),
        exits,
    }
end

-- The closing strikes: a cut, a spin that runs on until the character rests, and a finish.
local function close(name, class, fields)
    return state(name) {
        act(class, merge({
            motions = c.closing(melee.body), physics = { Friction = 0.04 }, ActionType = 'ATTACK', Camera = { acts.camera('FocusBusy') },
        }, fields)),
        to('End', 'IsActionEnd'), to('End', 'IsActionAbort'),
    }
end

skills.define {
    id = RED_CROSS, name = 'レッドクロス', description = '前の仲間と二人で敵を十字に駆け抜け、\n赤い軌跡を残す。', emoji = '✖', mana = 3, power = 300, range = 14,
    effects = { 'efp_redcross_00', 'efp_redline_01' },
    record = 'SkillParamSkill3018',
    flow = {
        state('Start') {
            act('PlActRedCrossStart', {
                motion = motion('charge_s', nil, { se = { acts.sound('se_cast') }, vfx = { acts.vfx('efp_berserker_00') } }),
                physics = { SpeedXZ = 0 }, Camera = { acts.camera('FocusAll') },
            }),
            to('Open', 'IsActionEnd', 'Effect1'), to('Pass1', 'IsActionEnd', 'CanDo'), to('Miss', 'IsActionEnd'),
        },

        -- The legendary opening blow.
        state('Open') {
            act('PlActRedCrossMove', merge(dashing, {
                motion = motion('dash_l', { flows.sensor(acts.capsule(0.6, 0.2, 0.8)) }, { vfx = { acts.vfx(c.EFFECT) } }),
                physics = { SpeedXZ = OPENING_SPEED, Friction = c.FRICTION },
            })),
            to('Strike', 'IsActionEnd'), to('Pass1', 'IsActionAbort', 'CanDo'), to('Miss', 'IsActionAbort'),
        },
        state('Strike') {
            act('PlActRedCrossAttack1', { motions = c.strike(melee.body), physics = { SpeedXZ = 0.1, Friction = 0.02 }, TurnTo = 'TARGET', ActionType = 'ATTACK' }),
            to('Pass1', 'IsActionEnd', 'CanDo'), to('Miss', 'IsActionEnd'),
        },

        -- Both: through the target to the cross point, a wait for the partner, and the second pass across.
        dash('Pass1', 'PlActRedCrossMove1Attack', { to('Wait', 'IsActionEnd'), to('MissAttack', 'IsActionAbort') }, { float0 = 3 }),
        state('Wait') {
            act('PlActRedCrossLoop', {
                motions = c.waiting(melee.body), float2 = PACE, float3 = WAIT_FRAMES, physics = { SpeedXZ = 0 },
                Shl = { acts.spawn(call, { Delay = CALL_FRAME, TurnTo = 'NONE' }) }, Camera = { acts.camera('FocusAll') },
            }),
            to('Pass2', 'IsActionEnd'),
        },
        dash('Pass2', 'PlActRedCrossMove2Attack', { to('Final', 'IsActionEnd'), to('Final', 'IsActionAbort') }),
        close('Final', 'PlActRedCrossAttackFinal'),

        -- Alone.
        dash('Miss', 'PlActRedCrossMissMove', { to('MissAttack', 'IsActionEnd'), to('MissAttack', 'IsActionAbort') }),
        state('MissAttack') {
            act('PlActRedCrossMissAttack', { motions = c.strike(melee.body), physics = { Friction = 0.03 }, ActionType = 'ATTACK', Camera = { acts.camera('FocusBusy') } }),
            to('End', 'IsActionEnd'),
        },

        bools = { 'CanDo' },
    },
}
