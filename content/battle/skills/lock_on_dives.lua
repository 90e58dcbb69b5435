-- The fencer's lock-on dives. Flare Ride crouches, spreads wings of fire and flies at the foe along the flick, a tall
-- one first; the legendary ride sets the ground ablaze where it lands. Lethal Strike leaps at the foe and brings its
-- blade down, the harder on a foe that is down or stunned, and from level 3 with its strong form; the legendary blow
-- also stuns.
local acts = require('battle.acts')
local flow = require('flow')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to, act = flow.state, flow.to, acts.act
local blow, jab, motion = melee.blow, melee.jab, melee.motion

local FLARE_RIDE, LETHAL_STRIKE = 1020, 1030
local FIRE, DARK = 1, 5

-- The dive's own flight moves the fencer; the dash beneath it only creeps, and ends once the motion has played.
local CREEP = { SpeedXZ = 0.01, Friction = 0, Reflection = 0 }
local RIDE_FRAMES = 110

-- Flare Ride ------------------------------------------------------------------------------------------------------------

local blaze = shells.blast {
    attack = blow(FLARE_RIDE, 'fire', 'l', 60, { BurningValue = 40, HitDir = 'BLOW_SPREAD' }), radius = 2.4,
    vfx = 'efp_flareride_02', sound = 'se_fire', quake = acts.quake(0.2, 12),
}
local function ride(name, landing)
    return state(name) {
        act('PlActFlareRide', {
            motions = {
                motion('flare_ride', { acts.strike(blow(FLARE_RIDE, 'fire', 'l', 100, { BurningValue = 30, HitDir = 'BLOW_SPREAD' }), acts.sphere(1.4, 0.6), 84, 100) },
                    { se = { acts.sound('se_cast', 4), acts.sound('se_fire', 60), acts.sound('se_swing_l', 84) } }),
                motion('fw', nil, { keep = true }),
            },
            physics = CREEP, Timeout = RIDE_FRAMES, TurnTo = 'INPUT_DIR', ActionType = 'ATTACK', Camera = { acts.camera('FocusBusy') },
            Shl = landing and { acts.spawn(landing, { Delay = 96 }) } or nil,
        }),
        to('End', 'IsActionEnd'),
    }
end

skills.define {
    id = FLARE_RIDE, name = 'フレアライド', description = '炎の翼で舞い上がり、\n狙った敵へ一気に斬り込む。', emoji = '🪽', element = FIRE, mana = 3, power = 300, range = 8,
    effects = { 'efp_flareride_01', 'efp_flareride_02' },
    flow = {
        state('Start') { to('Lege', 'Effect1'), to('Plain') },
        ride('Plain'), ride('Lege', blaze),
    },
}

-- Lethal Strike ---------------------------------------------------------------------------------------------------------

-- The blow's pool: its first four are the blow itself, and entry 4 is the strong form that level 3 brings.
local function lethal_blow(fields)
    local plain = blow(LETHAL_STRIKE, 'dark', 'l', 100, merge({ HitDir = 'BLOW_SPREAD' }, fields))
    local strong = blow(LETHAL_STRIKE, 'dark', 'l', 140, merge({ HitDir = 'BLOW_SPREAD', Blow = 160 }, fields))
    return blow(LETHAL_STRIKE, 'dark', 'l', 100, merge({ HitDir = 'BLOW_SPREAD', AttackParamPool = { plain, plain, plain, plain, strong } }, fields))
end
local function lethal(name, fields)
    return {
        state(name) {
            act('PlActLethalStrikeMove', {
                motions = {
                    motion('lethal_leap', { acts.strike(jab(LETHAL_STRIKE, 'dark', 10), acts.sphere(0.9, 0.5), 20, 70) }, { vfx = { acts.vfx('efp_lethalstrike_00', 20) }, se = { acts.sound('se_swing_s', 20) } }),
                    motion('fw', nil, { keep = true }),
                },
                physics = CREEP, Timeout = 70, TurnTo = 'INPUT_DIR', ActionType = 'ATTACK', Camera = { acts.camera('FocusBusy') },
            }),
            to(name .. 'Blow', 'IsActionEnd'),
        },
        state(name .. 'Blow') {
            act('PlActLethalStrikeAttack', {
                motion = motion('smash', { acts.strike(lethal_blow(fields), acts.capsule(1.1, 0, 1.8), 10, 20) }, {
                    vfx = { acts.vfx('efp_swing_heavy', 10) }, se = { acts.sound('se_swing_l', 10) },
                }),
                physics = { SpeedXZ = 0, Friction = 0.05 }, ActionType = 'ATTACK',
            }),
            to('End', 'IsActionEnd'),
        },
    }
end

skills.define {
    id = LETHAL_STRIKE, name = 'リーサルストライク', description = '敵へ跳びかかって斬り下ろす。\n倒れた敵やしびれた敵に大ダメージ。', emoji = '💀', element = DARK, mana = 3, power = 320, range = 8,
    effects = { 'efp_lethalstrike_00' },
    adjust = obj('Skill1030AdjustParam') { WaitTimeForMoving = 20, OffsetAttackPosition = 0.5, DamageUpRatio = 1.8 },
    flow = {
        state('Start') { to('Lege', 'Effect1'), to('Plain') },
        lethal('Plain'), lethal('Lege', { StunValue = 40 }),
    },
}
