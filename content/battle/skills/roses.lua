-- The fencer's roses. La Vie en Rose dashes and slashes three times, each dash toward the enemy nearest the one it
-- struck last, or turned back when none is near; every enemy it strikes keeps a rose that bursts on it when the last
-- slash falls, the harder the more hits the chain made. The legendary chain's roses burst wider. Valse de Rose whirls
-- along the flick in a storm of petals, cutting all round, and the legendary waltz ends in a burst of roses.
local acts = require('battle.acts')
local flow = require('flow')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to, act, shell_act = flow.state, flow.to, acts.act, acts.shell_act
local blow, jab, motion = melee.blow, melee.jab, melee.motion

local LA_VIE_EN_ROSE, VALSE_DE_ROSE = 1008, 1015
local WOOD = 3

-- La Vie en Rose --------------------------------------------------------------------------------------------------------

local function rose(radius)
    return shells.setup({
        state('Wait') { shell_act('ShlActLaVieEnRose', { Busy = false, TurnTo = 'NONE' }), to('Burst', 'IsActionEnd') },
        state('Burst') {
            shell_act(nil, {
                TurnTo = 'NONE', Timeout = 8, collision = { acts.strike(blow(LA_VIE_EN_ROSE, 'wood', 'm', 60, { HitDir = 'BLOW_SPREAD' }), acts.sphere(radius), 0, 4) },
                BodyVfx = { acts.burst('efp_rose_02') }, SE = { acts.sound('se_explosion') },
            }),
            to('Die', 'IsTimeout'),
        },
        shells.die(),
    }, { ClassName = 'ShlLaVieEnRose' })
end

local function chain(name, radius)
    local dash_cut = acts.strike(jab(LA_VIE_EN_ROSE, 'slash', 20), acts.capsule(0.8, 0, 1.2))
    return state(name) {
        act('PlActLaVieEnRose', {
            motions = {
                motion('dash_s', { dash_cut }, { vfx = { acts.vfx('efp_rush_wood') } }),
                motion('dash_l', { dash_cut }, { vfx = { acts.vfx('efp_rush_wood') } }),
                motion('rose_slash', { acts.strike(jab(LA_VIE_EN_ROSE, 'slash', 30), acts.capsule(1.2, 0, 1.8), 2, 12) }, {
                    vfx = { acts.vfx('efp_swing_slash', 2) }, se = { acts.sound('se_swing_m', 2) },
                }),
            },
            physics = { SpeedXZ = 0.5, Friction = 0.01, Reflection = 2 }, Timeout = 24, float0 = 20, float1 = 40, TurnTo = 'VELOCITY', DispRotationInterSpeed = 60,
            ActionType = 'ATTACK', Shl = { acts.spawn(rose(radius), { CreateType = 'NEVER' }) }, BgColor = { { In = 6, Keep = 140, Out = 12 } },
            Camera = { acts.camera('FocusBusy') },
        }),
        to('End', 'IsActionEnd'),
    }
end

skills.define {
    id = LA_VIE_EN_ROSE, name = 'ラヴィアンローズ', description = '三度駆け抜けて斬りつけ、\n斬った敵に咲かせた薔薇を散らす。', emoji = '🌹', element = WOOD, mana = 3, power = 260, range = 14,
    effects = { 'efp_rose_00', 'efp_rose_01', 'efp_rose_02', 'efp_rose_04', 'efp_rush_wood' },
    flow = {
        state('Start') { to('Lege', 'Effect1'), to('Plain') },
        chain('Plain', 1.2), chain('Lege', 2.6),
    },
}

-- Valse de Rose ---------------------------------------------------------------------------------------------------------

local petals = shells.blast {
    attack = blow(VALSE_DE_ROSE, 'wood', 'l', 80, { HitDir = 'BLOW_SPREAD' }), radius = 2.8, vfx = 'efp_rose_02', sound = 'se_explosion',
}
local function waltz(name, finale)
    return state(name) {
        act('PlActValseDeRose', {
            motion = motion('spin', { acts.strike(jab(VALSE_DE_ROSE, 'slash', 15, { MultiHit = 6 }), acts.sphere(2), 2, 34) }, {
                vfx = { acts.vfx('efp_valsederose_00') }, se = { acts.sound('se_swing_m', 2), acts.sound('se_swing_m', 14), acts.sound('se_swing_l', 26) },
            }),
            physics = { SpeedXZ = 0.3, Friction = 0.008, Reflection = 2 }, TurnTo = 'INPUT_DIR', ActionType = 'ATTACK', Camera = { acts.camera('FocusBusy') },
            Shl = finale and { acts.spawn(finale, { Delay = 32 }) } or nil,
        }),
        to('End', 'IsMotionEnd'),
    }
end

skills.define {
    id = VALSE_DE_ROSE, name = 'ヴァルスドローズ', description = '花びらを舞わせて回りながら進み、\n周りの敵を斬り刻む。', emoji = '💮', element = WOOD, mana = 2, power = 200, range = 10,
    effects = { 'efp_valsederose_00', 'efp_rose_02' },
    flow = {
        state('Start') { to('Lege', 'Effect1'), to('Plain') },
        waltz('Plain'), waltz('Lege', petals),
    },
}
