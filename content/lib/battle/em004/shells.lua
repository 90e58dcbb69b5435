-- What the ice dragon leaves on the arena: flames of its burning parts, the rocks of its tail and the dark prisons.
local acts = require('battle.acts')
local flow = require('flow')
local shells = require('battle.shells')

local state, to, act, sphere, strike = flow.state, flow.to, acts.shell_act, acts.sphere, acts.strike

local own = {}

-- The rows of the enemy skill table that the dragon's attacks use.
own.skills = { bite = 'ENEMY_SKILL01', tail = 'ENEMY_SKILL02', ring = 'ENEMY_SKILL03', fire = 'ENEMY_SKILL04', punishment = 'ENEMY_SKILL05' }

-- A flame that a burning mouth, tail or foot leaves on whom it struck.
own.flame = shells.blast {
    attack = acts.attack { kind = 'fire', weight = 's', SkillId = own.skills.fire, Range = 'LONG', BurningValue = 40, Blow = 0 },
    radius = 1.1, vfx = 'efp_emwnd01_06', sound = 'se_fire',
}

-- A rock flung by the tail; it tumbles across the arena and breaks at the first wall.
own.tail_rock = shells.setup({
    state('Fly') {
        act('ShlEm004TailRockMove', {
            physics = { SpeedXZ = 0.22, Friction = 0.002 },
            collision = { strike(acts.attack { kind = 'blunt', weight = 'm', SkillId = own.skills.tail }, sphere(0.8)) },
            Timeout = 150, TurnTo = 'NONE',
        }),
        to('Die', 'IsActionEnd'),
        to('Die', 'IsTimeout'),
    },
    shells.die { physics = { SpeedXZ = 0 }, BodyVfx = { acts.burst('efp_emwnd01_27') } },
}, { ClassName = 'ShlEm004TailRock', BgCollisionSize = 0.8 })

-- The punishment strikes the prisoner, and only it, for its whole life.
local punishment = acts.attack {
    kind = 'dark', weight = 'l', SkillId = own.skills.punishment, Range = 'LONG', AttackName = 'em004_punishment', Blow = 0,
}

-- A prison waits empty until the roll drops it on a player, holds it, and bursts when broken or punished.
own.prison = obj('ShlSetup', {
    FsmFlow = acts.flow({
        state('Wait') { act(nil, { Busy = false, Timeout = 0, TurnTo = 'NONE' }), to('Hold', 'IsCatch'), to('Burst', 'IsDead') },
        state('Hold') {
            act(nil, {
                collision = { acts.clip(acts.shape('damage', sphere(1.1, nil, { Main = true }))) },
                SE = { acts.sound('attack_em_gravity_hit_02') }, Busy = false, Timeout = 0, TurnTo = 'NONE',
            }),
            to('Punish', 'ToPunish'),
            to('Burst', 'IsDead'),
        },
        state('Punish') {
            act(nil, {
                collision = { strike(punishment, sphere(1.6), 0, 8) }, BodyVfx = { acts.burst('efp_em012_graviton') },
                SE = { acts.sound('attack_em_gravity_hit_02') }, Timeout = 20, TurnTo = 'NONE',
            }),
            to('Die', 'IsTimeout'),
        },
        state('Burst') { act(nil, { BodyVfx = { acts.burst('efp_em012_graviton') }, Timeout = 10, Busy = false, TurnTo = 'NONE' }), to('Die', 'IsTimeout') },
        shells.die(),
    }, { bools = { 'IsCatch', 'ToPunish' }, triggers = { 'IsHit', 'IsHitScr', 'IsLimit' }, ints = { 'Level' } }),
    BgCollisionSize = 1, BgCollisionOfsZ = 0, ClassName = 'ShlDarkPrison',
})

return own
