-- The fencer's thrusts: Stinger charges along the flick with its blade ahead for a set time, leaving a trail, and
-- stops at the wall; the legendary one runs longer and strikes harder. Ice Stinger is a dash whose point freezes
-- what it pierces and bursts into ice where it stops; the legendary burst is wider.
local acts = require('battle.acts')
local flow = require('flow')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to, act = flow.state, flow.to, acts.act
local blow, motion = melee.blow, melee.motion

local ICE_STINGER, STINGER = 1007, 1014
local WATER = 2

-- Stinger ---------------------------------------------------------------------------------------------------------------

local function thrust(name, frames, rate)
    local point = acts.strike(blow(STINGER, 'pierce', 'm', rate, { MultiHit = 8, Blow = 40, HitDir = 'BLOW_SPREAD' }), acts.capsule(0.9, 0, 1.6))
    return state(name) {
        act('PlActStingerMove', {
            motions = {
                motion('charge_s', nil, { vfx = { acts.vfx('efp_stinger_00', 0, { CreateType = 'NEVER', AttachJoint = 'R_Weapon' }) }, se = { acts.sound('se_cast') } }),
                motion('dash_l', { point }),
                motion('dash_e'),
            },
            physics = { SpeedXZ = 0.55, Friction = 0, Reflection = 0 }, Timeout = frames, int0 = 12, TurnTo = 'INPUT_DIR', ActionType = 'ATTACK',
            VfxPool = { 'efp_stinger_01' }, VfxGenInterval = 3, PushGroup = 'OM_ONLY', Camera = { acts.camera('FocusBusy') },
        }),
        to('End', 'IsActionEnd'),
    }
end

skills.define {
    id = STINGER, name = 'スティンガー', description = '剣を突き出して一直線に突進し、\n触れた敵を貫く。', emoji = '🤺', mana = 2, power = 190, range = 14,
    effects = { 'efp_stinger_00', 'efp_stinger_01' },
    flow = {
        state('Start') { to('Lege', 'Effect1'), to('Plain') },
        thrust('Plain', 30, 60), thrust('Lege', 40, 80),
    },
}

-- Ice Stinger -----------------------------------------------------------------------------------------------------------

local function ice_burst(radius)
    return shells.blast {
        attack = blow(ICE_STINGER, 'water', 'l', 100, { FreezeValue = 40, HitDir = 'BLOW_SPREAD' }), radius = radius,
        vfx = 'efp_icestinger_01', sound = 'se_ice', first = 0, last = 6,
    }
end
local function ice_thrust(name, radius)
    return {
        state(name) {
        melee.dash('PlActMove', {
            speed = 0.45, frames = 36, vfx = { acts.vfx('efp_icestinger_00') },
            clips = { acts.strike(blow(ICE_STINGER, 'water', 's', 40, { Blow = 0, NoSmash = true, FreezeValue = 20, HitDir = 'BLOW_FORWARD' }), acts.capsule(0.9, 0, 1.5)) },
        }),
        to(name .. 'Burst', 'IsActionEnd'),
    },
        state(name .. 'Burst') {
        act(nil, { motion = motion('thrust', nil, { se = { acts.sound('se_swing_l', 4) } }), physics = { SpeedXZ = 0 }, ActionType = 'ATTACK', Shl = { acts.spawn(ice_burst(radius), { Delay = 6, Position = { 0, 0, 1.2 } }) } }),
        to('End', 'IsMotionEnd'),
    },
    }
end

skills.define {
    id = ICE_STINGER, name = 'アイススティンガー', description = '冷気の切っ先で突き進み、\n止まった先で氷を炸裂させる。', emoji = '🧊', element = WATER, mana = 2, power = 180, range = 14,
    effects = { 'efp_icestinger_00', 'efp_icestinger_01' },
    flow = {
        state('Start') { to('Lege', 'Effect1'), to('Plain') },
        ice_thrust('Plain', 2), ice_thrust('Lege', 3.2),
    },
}
