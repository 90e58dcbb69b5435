-- What the poison boss leaves on the arena: the keepers of its mushrooms and rocks, its balls, breath and mist of
-- poison, and the wall of hell fire.
local acts = require('battle.acts')
local flow = require('flow')
local shells = require('battle.shells')

local state, to, act, sphere, strike = flow.state, flow.to, acts.shell_act, acts.sphere, acts.strike
local ENDED, ABORTED = 'IsActionEnd', 'IsActionAbort'

local own = {}

-- The rows of the enemy skill table that the boss's attacks use.
own.skills = { bite = 'ENEMY_SKILL01', tail = 'ENEMY_SKILL02', roll = 'ENEMY_SKILL03', poison = 'ENEMY_SKILL04', fire = 'ENEMY_SKILL05' }

local function poison(weight, fields)
    return acts.attack(merge({ kind = 'wood', weight = weight, SkillId = own.skills.poison, Range = 'LONG', PoisonValue = 30 }, fields))
end

-- A poison attack whose pool holds its harder forms, for the boss's poison levels 2 and 3.
local function leveled(weight, fields)
    return poison(weight, merge(fields, {
        AttackParamPool = { poison(weight, merge(fields, { PoisonValue = 50, AttackRate = 120 })), poison(weight, merge(fields, { PoisonValue = 80, AttackRate = 150 })) },
    }))
end

local quiet = { Blow = 0, ShrinkReaction = 'NONE', BlownReaction = 'NONE', HitStopTimer = 0 }

-- The unseen keeper of the mushrooms: it waits for the players' turn, then lets them grow.
own.mushroom_ctrl = shells.setup({
    state('Wait') { act('ShlCtrlOm0901ActWait', { Busy = false, Timeout = 0 }), to('Raising', ENDED) },
    state('Raising') { act('ShlCtrlOm0901ActRaising', { Busy = true, Timeout = 0 }), to('Wait', ENDED) },
}, { ClassName = 'ShlCtrlOm0901' })

-- The unseen keeper of the rocks: after each players' turn it counts them down, and it adds rocks when asked.
own.rock_ctrl = obj('ShlSetup', {
    FsmFlow = acts.flow({
        state('Wait') { act(nil, { Busy = false, Timeout = 0 }), to('Raising', 'ToRaising'), to('AddRock', 'ToAdd') },
        state('Raising') { act('ShlCtrlOm0903ActRaising', { Busy = true, Timeout = 0 }), to('Wait', ENDED) },
        state('AddRock') { act('ShlCtrlOm0903ActAddRock', { Busy = true, Timeout = 0 }), to('Wait', ENDED) },
    }, { triggers = { 'IsHit', 'IsHitScr', 'IsLimit', 'ToRaising', 'ToAdd' }, ints = { 'Level' } }),
    ClassName = 'ShlCtrlOm0903', BgCollisionSize = 0.3, BgCollisionOfsZ = 0,
})

-- A ball of poison: it arcs to where it was aimed and lies there as a puddle for two of the boss's turns; a ball
-- thrown straight at a player bursts where it lands.
own.poison_ball = obj('ShlSetup', {
    FsmFlow = acts.flow({
        state('Move') {
            act('ShlActEm036PoisonballMove', { ActionVfx = { acts.vfx('efp_em036_ball') }, float0 = 1.4, Timeout = 0, TurnTo = 'NONE', Busy = true }),
            to('Direct', 'ToDirectAttack'), to('Wait', ENDED), to('Die', ABORTED),
        },
        state('Direct') {
            act(nil, {
                collision = { strike(poison('m', { Blow = 20 }), sphere(1.3), 0, 6) }, BodyVfx = { acts.burst('efp_emwnd01_27') },
                SE = { acts.sound('se_break') }, Timeout = 10, Busy = true,
            }),
            to('Wait', 'IsTimeout'),
        },
        state('Wait') {
            act('ShlActEm036PoisonballWait', {
                collision = { strike(leveled('s', quiet), sphere(1.1)) }, ActionVfx = { acts.vfx('efp_poisonpool_00') }, int0 = 2, Busy = false, Timeout = 0,
            }),
            to('Die', ABORTED),
        },
        shells.die(),
    }, { bools = { 'IsHit', 'IsHitScr' }, triggers = { 'IsLimit', 'ToDirectAttack' }, ints = { 'Level' } }),
    ClassName = 'ShlEm036Poisonball', BgCollisionSize = 0.5, BgCollisionOfsZ = 0,
})

-- A gust of the three-way breath, which runs on to the wall.
own.breath = shells.setup({
    state('Move') {
        act('ShlActEm036PoisonbreathMove', { physics = { SpeedXZ = 0.45 }, collision = { strike(leveled('m', { Blow = 30 }), sphere(1.2)) }, Timeout = 40 }),
        to('Die', 'IsTimeout'), to('Die', 'IsHitScr'),
    },
    shells.die(),
}, { ClassName = 'ShlEmCommon', BgCollisionSize = 1.2 })

-- The mist of the berserk boss, about it until the mode ends; it strikes only those who have struck the boss.
own.poison_mist = shells.setup({
    state('Move') {
        act('ShlActEm036PoisonmistMove', { collision = { strike(leveled('s', quiet), sphere(3.2)) }, ActionVfx = { acts.vfx('efp_em012_mist') }, Busy = false, Timeout = 0 }),
    },
}, { ClassName = 'ShlEm036Poisonmist', BgCollisionSize = 3 })

local fire = acts.attack { kind = 'fire', weight = 'l', SkillId = own.skills.fire, Range = 'LONG', BurningValue = 60 }

-- The burst of flame on whom the wall passes.
own.hell_fire_hit = shells.setup({
    state('Burn') { act('ShlActHellFireHit', { Timeout = 30, Busy = false }), to('Die', 'IsTimeout') },
    shells.die(),
}, { ClassName = 'ShlEmCommon' })

-- The wall of hell fire: it stands across the arena, then sweeps back over all of it.
own.hell_fire = shells.setup({
    state('Go') { act('ShlActEmHellFireGo', { Busy = true, Timeout = 0 }), to('Return', ENDED) },
    state('Return') {
        act('ShlActEmHellFireReturn', {
            collision = { strike(fire, acts.capsule(1.2, { -14, 0, 0 }, { 14, 0, 0 })) }, Busy = true, Timeout = 0,
            Shl = { acts.spawn(own.hell_fire_hit, { CreateType = 'ON_HIT' }) }, SE = { acts.sound('se_fire') },
        }),
        to('Die', ENDED),
    },
    shells.die(),
}, { ClassName = 'ShlHellFire', BgCollisionSize = 0.3 })

-- The flame that spins up about the boss as it calls the hell fire.
own.hell_flame = shells.setup({
    state('Grow') { act('ShlActHellFire', { ActionVfx = { acts.vfx('efp_firelite_00') }, Busy = false }), to('Die', 'IsTimeout') },
    shells.die(),
}, { ClassName = 'ShlEmCommon' })

return own
