-- What the elemental boss throws, calls down and leaves lying.
local acts = require('battle.acts')
local flow = require('flow')
local shells = require('battle.shells')

local state, to, act, sphere, strike = flow.state, flow.to, acts.shell_act, acts.sphere, acts.strike

local own = {}

-- The rows of the enemy skill table that the boss's attacks use.
own.skills = {
    bite = 'ENEMY_SKILL01', charge = 'ENEMY_SKILL02', rock = 'ENEMY_SKILL03', spell = 'ENEMY_SKILL04', pool = 'ENEMY_SKILL05',
}

function own.spell(kind, weight, fields)
    return acts.attack(merge({ kind = kind, weight = weight, SkillId = own.skills.spell, Range = 'LONG' }, fields))
end

local function pool(class, act_class, attack, vfx)
    local sting = { SkillId = own.skills.pool, Blow = 0, ShrinkReaction = 'NONE', BlownReaction = 'NONE', HitStopTimer = 0 }
    return shells.setup({
        state('Stay') {
            act(act_class, {
                collision = { strike(merge(attack, sting), sphere(1.1)) },
                ActionVfx = vfx and { acts.vfx(vfx) }, Busy = false, Timeout = 0, TurnTo = 'NONE',
            }),
            to('Die', 'IsActionEnd'),
        },
        shells.die(),
    }, { ClassName = class })
end

own.poison_pool = pool('ShlEm023Poisonpool', 'ShlActEm023PoisonpoolRetention', own.spell('wood', 's', { PoisonValue = 60 }), 'efp_poisonpool_00')
own.fire_pool = pool('ShlEm023Firepool', 'ShlActFirepoolBurn', own.spell('fire', 's', { BurningValue = 60 }))

own.rock = shells.setup({
    state('Move') { act('ShlActEm023RockMove', { TurnTo = 'NONE' }), to('Set', 'IsActionEnd'), to('Die', 'IsTimeout') },
    state('Set') {
        act('ShlActEm023RockGround', {
            collision = { strike(acts.attack { kind = 'blunt', weight = 'l', SkillId = own.skills.rock, Range = 'LONG' }, sphere(1.7), 0, 4) },
            Shl = { acts.spawn(own.poison_pool, { CreateType = 'NEVER' }) },
            BodyVfx = { acts.burst('efp_em023_impact') }, SE = { acts.sound('se_explosion') }, Quake = { acts.quake(0.2, 12) },
            Timeout = 6, TurnTo = 'NONE',
        }),
        to('Die', 'IsTimeout'),
    },
    shells.die(),
}, { ClassName = 'ShlEm023Rock' })

local function bolt_collision(radius) return { strike(own.spell('light', 'm'), sphere(radius), 4, 10) } end

own.thunder = shells.setup({
    state('Strike') {
        act('ShlEm023ThunderMove', {
            collision = bolt_collision(1.5), CollisionSequencePool = { acts.collision(bolt_collision(1)) },
            BodyVfx = { acts.burst('efp_em023_bolt') }, SE = { acts.sound('se_thunder') }, Quake = { acts.quake(0.1, 8) },
            Timeout = 24,
        }),
        to('Die', 'IsTimeout'),
    },
    shells.die(),
}, { ClassName = 'ShlEm023Thunder' })

own.laser = shells.setup({
    state('Start') {
        act('ShlEm023FirelaserStart', { ActionVfx = { acts.burst('efp_em023_laser') }, SE = { acts.sound('se_fire') }, Timeout = 24, TurnTo = 'NONE' }),
        to('Move', 'IsActionEnd'),
    },
    state('Move') {
        act('ShlEm023FirelaserMove', {
            physics = { SpeedXZ = 0.2 }, collision = { strike(own.spell('fire', 'm', { BurningValue = 30 }), sphere(0.9)) },
            ActionVfx = { acts.vfx('efp_em023_flame') }, Timeout = 150,
        }),
        to('Die', 'IsActionEnd'),
        to('Die', 'IsTimeout'),
    },
    shells.die { physics = { SpeedXZ = 0 } },
}, { ClassName = 'ShlEm023Firelaser' })

own.fire_burst = shells.blast {
    attack = own.spell('fire', 'l', { BurningValue = 30 }), radius = 3.6, vfx = 'efp_em023_burst_fire', sound = 'se_fire',
    act = 'ShlEm023FireMove',
}

local function ice_body(radius, attributes) return acts.clip(acts.shape(attributes, sphere(radius, nil, { Main = true }))) end

local function shatter(vfx)
    return state('Break') {
        act(nil, { collision = {}, BodyVfx = vfx and { acts.burst(vfx) }, SE = { acts.sound('se_break') }, Timeout = 12, physics = { SpeedXZ = 0 } }),
        to('Die', 'IsTimeout'),
    }
end

local BALL_RADIUS = 0.9

own.ice_ball = shells.setup({
    state('Init') { act('ShlActEm023IceBallInit', { SE = { acts.sound('se_ice') } }), to('Idle') },
    state('Idle') { act('ShlActEm023IceBallIdle', { collision = { ice_body(BALL_RADIUS, 'damage push') }, Busy = false, Timeout = 0, TurnTo = 'NONE' }) },
    state('Move') {
        act('ShlActEm023IceBallMove', {
            collision = {
                ice_body(BALL_RADIUS, 'damage'),
                strike(own.spell('water', 'm', { AttackRate = 70, FreezeValue = 20, BossBlow = 60 }), sphere(BALL_RADIUS)),
            },
            Timeout = 0, TurnTo = 'NONE',
        }),
        to('Idle', 'IsActionEnd'),
    },
    shatter('efp_icicle_01'),
    state('Die') { act('ShlActEm023IceBallDie', { Busy = false }) },
}, { ClassName = 'ShlEm023IceBall', BgCollisionSize = BALL_RADIUS })

own.ice_post = shells.setup({
    state('Stay') {
        act('ShlActEm023IcePostStay', {
            collision = { ice_body(1, 'damage push'), strike(own.spell('water', 'm', { FreezeValue = 30 }), sphere(1.4), 0, 6) },
            SE = { acts.sound('se_ice') }, Busy = false, Timeout = 0, TurnTo = 'NONE',
        }),
    },
    shatter(),
    state('Die') { act('ShlActEm023IcePostDie', { Busy = false }) },
}, { ClassName = 'ShlEm023IcePost' })

return own
