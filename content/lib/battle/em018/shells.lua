-- What the gravity boss makes: its black hole, the holder of its Abaddon blast, its barrier, the keeper of its
-- graviton spheres and the spheres themselves, and the wave off its punch.
local acts = require('battle.acts')
local flow = require('flow')
local shells = require('battle.shells')

local state, to, act, sphere, strike = flow.state, flow.to, acts.shell_act, acts.sphere, acts.strike
local ENDED, ABORTED, TIMEOUT = 'IsActionEnd', 'IsActionAbort', 'IsTimeout'

local own = {}

-- The rows of the enemy skill table that the boss's attacks use.
own.skills = {
    punch = 'ENEMY_SKILL01', black_hole = 'ENEMY_SKILL02', abaddon = 'ENEMY_SKILL03', sphere = 'ENEMY_SKILL04',
    tackle = 'ENEMY_SKILL05', wave = 'ENEMY_SKILL06', barrier = 'ENEMY_SKILL07', counter = 'ENEMY_SKILL08',
}

local function gravity(skill, weight, fields)
    return acts.attack(merge({ kind = 'dark', weight = weight, SkillId = own.skills[skill], Range = 'LONG' }, fields))
end
own.gravity = gravity

-- The black hole's reach is its marker's: 6 across at scale 1.1 while it waits; the very hard boss's reaches further.
local BLACK_HOLE_REACH, BLACK_HOLE_REACH_VH = 6.6, 8
own.black_hole = shells.setup({
    state('Wait') { act('ShlActEm018BlackHoleWait', { Busy = false, TurnTo = 'NONE' }), to('Attack', ENDED), to('End', ABORTED) },
    state('Attack') {
        act('ShlActEm018BlackHoleAttack', {
            TurnTo = 'NONE', Timeout = 40,
            collision = { strike(gravity('black_hole', 'l', { Blow = 40 }), sphere(BLACK_HOLE_REACH), 2, 10) },
            CollisionSequencePool = { acts.collision { strike(gravity('black_hole', 'l', { Blow = 40 }), sphere(BLACK_HOLE_REACH_VH), 2, 10) } },
        }),
        to('End', TIMEOUT),
    },
    state('End') { act('ShlActEm018BlackHoleEnd', { Busy = false, TurnTo = 'NONE' }) },
}, { ClassName = 'ShlEm018BlackHole', BgCollisionSize = 0.5 })

-- Abaddon: the blast about the boss, out to its marker; the very hard boss's reaches its wider marker.
own.abaddon = shells.setup({
    state('Attack') {
        act('ShlActEm018AbaddonAttack', {
            TurnTo = 'NONE', Timeout = 40,
            collision = { strike(gravity('abaddon', 'l', { Blow = 140 }), sphere(7.5), 4, 14) },
            CollisionSequencePool = { acts.collision { strike(gravity('abaddon', 'l', { Blow = 140 }), sphere(10), 4, 14) } },
        }),
        to('End', TIMEOUT),
    },
    state('End') { act('ShlActEm018AbaddonEnd', { Busy = false }) },
}, { ClassName = 'ShlEm018Abaddon', BgCollisionSize = 0.5 })

-- The barrier: a shell of light round the boss that holds by gravity whoever runs into it.
own.barrier = shells.setup({
    state('Stand') {
        act('ShlActEm018ChoJyuBarrierMove', {
            Busy = false, TurnTo = 'NONE', ActionVfx = { acts.vfx('efp_em018barrier_00', 0, { CreateType = 'NEVER' }) },
            collision = { strike(gravity('barrier', 's', { Blow = 0, HitStopTimer = 0, AttackRate = 10 }), sphere(2.4)) },
        }),
        to('Die', ENDED),
    },
    shells.die(),
}, { ClassName = 'ShlEm018ChoJyuBarrier', BgCollisionSize = 0.5 })

-- A graviton sphere: it waits, takes blows, goes off, or flies home; then it fades and is gone.
own.sphere = shells.setup({
    state('Move') {
        act('ShlActEm018GravitonSphereMove', {
            Busy = false, TurnTo = 'NONE', ActionVfx = { acts.vfx('efp_em018sphere_00') },
            collision = {
                acts.clip(acts.shape('damage', sphere(0.7, nil, { Main = true }))),
                strike(gravity('sphere', 's', { Blow = 0, HitStopTimer = 0, AttackRate = 10 }), sphere(0.7)),
            },
        }),
        to('Attack', ENDED),
        to('Vacuum', ABORTED),
    },
    state('Attack') {
        act('ShlActEm018GravitonSphereAttack', {
            TurnTo = 'NONE', Timeout = 24, BodyVfx = { acts.burst('efp_em018sphereburst_00') },
            collision = { strike(gravity('sphere', 'm', { Blow = 60 }), sphere(3), 2, 8) },
        }),
        to('Wait', TIMEOUT),
    },
    state('Vacuum') {
        act('ShlActEm018GravitonSphereVacuum', { Busy = false, TurnTo = 'NONE', ActionVfx = { acts.vfx('efp_em018sphere_00') }, Timeout = 240 }),
        to('Wait', ENDED),
        to('Wait', TIMEOUT),
    },
    state('Wait') { act('ShlActEm018GravitonSphereWait', { Busy = false, TurnTo = 'NONE', Timeout = 120 }), to('Die', ENDED), to('Die', TIMEOUT) },
    shells.die(),
}, { ClassName = 'ShlEm018GravitonSphere', BgCollisionSize = 0.7 })

-- The keeper of the spheres, which lays out those that its boss asks for.
own.sphere_ctrl = shells.setup({
    state('Watch') {
        act('ShlActEm018GravitonSphereCtrlMove', { Busy = false, TurnTo = 'NONE', Shl = { acts.spawn(own.sphere, { CreateType = 'NEVER' }) } }),
    },
}, { ClassName = 'ShlEm018GravitonSphereCtrl', BgCollisionSize = 0.1 })

-- The wave off the sphere kind's punch: it runs ahead and throws back whoever it strikes.
own.wave = shells.setup({
    state('Fly') {
        act('ShlActEm018GravitonWave', {
            physics = { SpeedXZ = 0.4 }, TurnTo = 'NONE', Timeout = 36, ActionVfx = { acts.vfx('efp_em018wave_00') },
            collision = { strike(gravity('wave', 'm', { Blow = 40 }), sphere(1.2)) }, float0 = 0.2, float1 = 15,
        }),
        to('Die', TIMEOUT),
        to('Die', 'IsHitScr'),
    },
    shells.die(),
}, { BgCollisionSize = 0.6 })

return own
