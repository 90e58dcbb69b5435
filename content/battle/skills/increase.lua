-- Increase: the magician fills the space before it with knives of light in timed volleys, a ring of decoys among them,
-- sends them all along the flick and ends with a strike on whoever the knives struck.
local acts = require('battle.acts')
local flow = require('flow')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to = flow.state, flow.to
local blow = melee.blow

local INCREASE = 4032
local KNIFE_FLIGHT = 40

-- A knife hangs in its ring, then flies along the flick through all in its way; every third is a heavier one.
local function knife(rate)
    local cut = blow(INCREASE, 'pierce', 's', rate, { HitDir = 'BLOW_SPREAD', Range = 'LONG', Blow = 20 })
    local heavy = blow(INCREASE, 'pierce', 'm', 2 * rate, { HitDir = 'BLOW_SPREAD', Range = 'LONG' })
    return shells.setup({
        state('Wait') { acts.shell_act('ShlActIncreaseWait', { ActionVfx = { acts.vfx('efp_ic_00') } }), to('Move', 'IsActionEnd') },
        state('Move') {
            acts.shell_act('ShlActIncreaseMove', {
                Timeout = KNIFE_FLIGHT, collision = { acts.strike(cut, acts.sphere(0.5)) },
                CollisionSequencePool = { acts.collision { acts.strike(heavy, acts.sphere(0.7)) } },
                ActionVfx = { acts.vfx('efp_ic_02') }, SE = { acts.sound('se_swing_s') },
            }),
            to('Die', 'IsTimeout'), to('Die', 'IsHitScr'),
        },
        shells.die { ActionVfx = { acts.burst('efp_ic_01') } },
    }, { ClassName = 'ShlIncrease', BgCollisionSize = 0.3 })
end

local decoys = shells.setup({
    state('Show') { acts.shell_act('ShlActIncreaseSabayomiMove', { float0 = KNIFE_FLIGHT, Busy = false }), to('Die', 'IsActionEnd') },
    shells.die(),
})

-- The last blow reaches across the arena, but only whom the knives struck; a boss's mark is twice as large.
local final_strike = shells.setup({
    state('Strike') {
        acts.shell_act('ShlActIncreaseFinalAttack', {
            float0 = 2, Timeout = 24, collision = { acts.strike(blow(INCREASE, 'light', 'l', 100, { HitDir = 'BLOW_SPREAD', Orientation = 'WIDE', Range = 'LONG' }), acts.sphere(30), 0, 6) },
            SE = { acts.sound('se_explosion') }, Quake = { acts.quake(0.16, 14) },
        }),
        to('Die', 'IsTimeout'),
    },
    shells.die(),
})

local function volley(name, rate)
    return state(name) {
        acts.act('PlActSkillIncrease', {
            motions = {
                melee.motion('raise', nil, { vfx = { acts.vfx('efp_cast_plain') }, se = { acts.sound('se_cast') } }),
                melee.motion('cast_s'), melee.motion('cast_l', nil, { vfx = { acts.vfx('efp_cast_plain') } }), melee.motion('cast_e'),
            },
            Shl = { acts.spawn(knife(rate), { CreateType = 'NEVER' }), acts.spawn(decoys, { CreateType = 'NEVER' }), acts.spawn(final_strike, { CreateType = 'NEVER' }) },
            ActionType = 'ATTACK', TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, Camera = { acts.camera('FocusAll') },
        }),
        to('End', 'IsActionEnd'),
    }
end

skills.define {
    id = INCREASE, name = 'インクリース', description = '光の短剣を次々と並べてフリックした方向へ放ち、\n刺さった敵にとどめの一撃を与える。', emoji = '🗡️', mana = 3, power = 260, range = 14,
    effects = { 'efp_ic_00', 'efp_ic_01', 'efp_ic_02', 'efp_ic_03' },
    row = function() return { power_rate = 0, magic_flag = 1, magic_zero = 0 } end,
    adjust = obj('IncreaseAdjustParam') {
        lv1 = {
            Offset = { 0, 1.2, 0.6 }, Num = 12, SabayomiNum = 12, NumAtOneTime = 3, SabayomiNumAtOneTime = 3,
            FirstWaitTime = 10, SecondWaitTime = 40, ThirdWaitTime = 40, ReloadTime = 6, SabayomiReloadTime = 6, Speed = 0.6,
            RadiusArray = { 1.2, 1.8 }, RadiusRatio = 1.4, DepthArray = { 0.5, 1, 0.2 }, DepthRatio = 1, AngleUnit = 0.52, IntParam = { 0, 1, 1 },
        },
    },
    -- The legendary knives cut half as deep again.
    flow = { state('Start') { to('Keen', 'Effect1'), to('Plain') }, volley('Plain', 14), volley('Keen', 21) },
}

