-- Punishment: the monk locks on to an enemy ahead and sends out a dark palm on each side; near the enemy each palm
-- opens into two hands that sweep in, drag along the enemies they touch, strike and send the drained HP home in heal
-- balls. With the drain touch's legend the balls go to the whole party.
local acts = require('battle.acts')
local flow = require('flow')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to = flow.state, flow.to

local PUNISHMENT, DARK = 5013, 5
local NEVER = { CreateType = 'NEVER' } -- Made by the acts themselves.
local SWEEP_FRAMES = 36

local heal_ball = shells.setup({
    state('Fly') { acts.shell_act('ShlActDrainHandHealBall', { TurnTo = 'NONE', Busy = false }), to('Die', 'IsActionEnd') },
    shells.die(),
}, { ClassName = 'ShlDrainHandHealBall' })

local touch = obj('AttackParam') { SkillId = PUNISHMENT, AttackName = 'punishment_touch', HitCheck = true, Orientation = 'WIDE' }
local grab = melee.blow(PUNISHMENT, 'dark', 'm', 35, { AttackName = 'punishment_grab', Blow = 0, NoSmash = true, Orientation = 'WIDE' })
local squeeze = melee.blow(PUNISHMENT, 'dark', 'm', 45, { AttackName = 'punishment_squeeze', HitDir = 'BLOW_SPREAD', Orientation = 'WIDE' })
local finish = melee.blow(PUNISHMENT, 'dark', 'l', 60, { AttackName = 'punishment_finish', HitDir = 'BLOW_SPREAD', Orientation = 'WIDE' })

local function hand(side)
    return shells.setup({
        state('Sweep') {
            acts.shell_act('ShlActDrainHandHand', {
                collision = { acts.strike(touch, acts.sphere(0.9)) },
                CollisionSequencePool = { acts.collision { acts.strike(grab, acts.sphere(1)) }, acts.collision { acts.strike(squeeze, acts.sphere(1.4)) } },
                Shl = { acts.spawn(heal_ball, NEVER) }, float0 = 1.6, float1 = 0.3, float2 = 6, float3 = SWEEP_FRAMES, int3 = side,
                Timeout = 3 * SWEEP_FRAMES, ActionVfx = { acts.vfx('efp_drainhands_00') },
            }),
            to('Die', 'IsActionEnd'), to('Die', 'IsTimeout'),
        },
        shells.die(),
    })
end

local palm = shells.setup({
    state('Reach') {
        acts.shell_act('ShlActDrainHand', {
            physics = { SpeedXZ = 0.35 }, Shl = { acts.spawn(hand(0), NEVER), acts.spawn(hand(1), NEVER) }, int0 = SWEEP_FRAMES + 6, Timeout = 90,
            SE = { acts.sound('cast_darkfire_02') },
        }),
        to('Finish', 'IsActionEnd'), to('Die', 'IsHitScr'), to('Die', 'IsTimeout'),
    },
    state('Finish') {
        acts.shell_act('ShlActDrainHandHit', {
            physics = { SpeedXZ = 0 }, collision = { acts.strike(finish, acts.sphere(1.6), 0, 4) }, Shl = { acts.spawn(heal_ball, NEVER) }, Timeout = 10,
        }),
        to('Die', 'IsTimeout'),
    },
    shells.die(),
})

local function key(time, value, slope) return { Time = time, Value = value, InSlope = slope or 0, OutSlope = slope or 0 } end

skills.define {
    id = PUNISHMENT, name = 'パニッシュメント', description = '前方の敵に闇の手をのばしてつかみ、\n吸いとったHPで自分を回復する。', emoji = '✋', element = DARK, mana = 3, power = 200, range = 10,
    effects = { 'efp_drainhands_00', 'efp_drainhands_01', 'efp_drainhands_02', 'efp_drainhands_03', 'efp_drainhandswhite_03', 'efp_mce01_00' },
    row = function() return { power_rate = 0, magic_flag = 1, magic_zero = 0 } end,
    adjust = obj('DrainHandAdjustParam') {
        -- Each hand swings out to its side and closes in on the target as it arrives.
        Curve = { CurveX = { Keys = { key(0, 0, 2), key(0.5, 1), key(1, 0, -2) } }, CurveZ = { Keys = { key(0, 0, 1), key(1, 1, 1) } } },
        Slow = { { StartFrame = 2, Speed = 0.5, Frame = 10 } },
    },
    flow = {
        state('Start') {
            acts.act('PlActDrainHand', {
                motions = {
                    melee.motion('cast_s', nil, { vfx = { acts.vfx('efp_cast_dark') }, se = { acts.sound('se_cast') } }),
                    melee.motion('cast_l', nil, { vfx = { acts.vfx('efp_cast_dark') } }), melee.motion('cast_e'),
                },
                float0 = 1.2, float1 = 0.6, float3 = 30, Shl = { acts.spawn(palm, NEVER), acts.spawn(palm, NEVER) }, Timeout = 80,
                TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, Camera = { acts.camera('FocusAll') },
            }),
            -- The cast leaves its state to the flow, once its motions are over.
            to('End', 'IsTimeout'),
        },
    },
}
