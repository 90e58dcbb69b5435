-- The golem's shells: its land mines, the beam that sweeps the arena, the hammers that fall on marked spots, the wave
-- of its punch and the thunder balls that an angry pile sends out.
local acts = require('battle.acts')
local flow = require('flow')
local shells = require('battle.shells')

local state, to, act, sphere, strike = flow.state, flow.to, acts.shell_act, acts.sphere, acts.strike
local ENDED, ABORTED, TIMEOUT = 'IsActionEnd', 'IsActionAbort', 'IsTimeout'

local own = {}

-- ENEMY_SKILL01 and on, by what each does.
own.skills = {
    punch = 'ENEMY_SKILL01', drill = 'ENEMY_SKILL02', pile = 'ENEMY_SKILL03', mine = 'ENEMY_SKILL04', beam = 'ENEMY_SKILL05',
    hammer = 'ENEMY_SKILL06', thunder = 'ENEMY_SKILL07', limb = 'ENEMY_SKILL08',
}

local function setup(states, fields)
    return obj('ShlSetup', merge({
        FsmFlow = acts.flow(states, { triggers = { 'IsHit', 'IsHitScr', 'IsLimit' }, ints = { 'Level' } }),
        BgCollisionSize = 0.3, BgCollisionOfsZ = 0,
    }, fields))
end

-- A mine: buried, then armed; who walks onto it, or the golem's next turn once it shows its range, sets it off.
local blast = acts.attack { kind = 'fire', weight = 'l', SkillId = own.skills.mine, Blow = 90, Range = 'LONG' }
own.mine = setup({
    state('Idle') { act('ShlActEm022LandMineIdle', { Busy = false, TurnTo = 'NONE', ActionVfx = { acts.vfx('efp_em022landmine_00') } }), to('Wait', TIMEOUT) },
    state('Wait') {
        act('ShlActEm022LandMineWait', {
            Busy = false, TurnTo = 'NONE', Timeout = 0, ActionVfx = { acts.vfx('efp_em022landmine_01') },
            collision = { acts.clip(acts.shape('kantsu_check damage', sphere(0.6))) },
        }),
        to('Explode', ENDED), to('Fizzle', ABORTED),
    },
    state('Explode') {
        act(nil, {
            TurnTo = 'NONE', Timeout = 16, collision = { strike(blast, sphere(1.7), 1, 6) },
            BodyVfx = { acts.burst('efp_em022landmineblast_00', 0) }, SE = { acts.sound('se_explosion', 0) }, Quake = { acts.quake(0.2, 14) },
        }),
        to('Die', TIMEOUT),
    },
    state('Fizzle') { act(nil, { Busy = false, TurnTo = 'NONE', Timeout = 4, BodyVfx = { acts.burst('efp_em022landmineblast_01', 0) } }), to('Die', TIMEOUT) },
    shells.die(),
}, { ClassName = 'ShlEm022LandMine', BgCollisionSize = 0.5 })

-- The beam: it waits at its first point, then sweeps the whole zigzag, striking and shaking the ground as it goes.
local ray = acts.attack { kind = 'light', weight = 'l', SkillId = own.skills.beam, Blow = 70, Range = 'LONG', HitStopTimer = 3 }
own.beam = setup({
    state('Sweep') {
        act('ShlActEm022BeamMove', {
            TurnTo = 'NONE', float0 = 24, float1 = 150, float2 = 12, Quake = { acts.quake(0.12, 8) },
            CollisionSequencePool = { acts.collision { strike(ray, sphere(1.1)) } },
        }),
        to('Die', ENDED),
    },
    shells.die(),
}, { ClassName = 'ShlEm022Beam', BgCollisionSize = 0.1 })

-- A hammer: it waits for its place in the volley, then falls.
local hammer = acts.attack { kind = 'blunt', weight = 'l', SkillId = own.skills.hammer, Blow = 60, Range = 'LONG' }
own.hammer = setup({
    state('Wait') { act('ShlActEm022DawnHammerWait', { TurnTo = 'NONE', float0 = 10 }), to('Fall', TIMEOUT) },
    state('Fall') {
        act(nil, {
            TurnTo = 'NONE', Timeout = 24, collision = { strike(hammer, sphere(1.25), 8, 14) },
            BodyVfx = { acts.burst('efp_em022thorshammer_00', 0) }, SE = { acts.sound('se_down', 8) }, Quake = { acts.quake(0.15, 10, { StartFrame = 8 }) },
        }),
        to('Die', TIMEOUT),
    },
    shells.die(),
}, { ClassName = 'ShlEm022DawnHammer', BgCollisionSize = 0.1 })

-- The punch's wave rolls out from the fist; an angry golem's is wider.
local wave = acts.attack { kind = 'blunt', weight = 'm', SkillId = own.skills.punch, Blow = 50 }
own.punch = setup({
    state('Move') {
        act('ShlActEm022PunchMove', {
            physics = { SpeedXZ = 0.3 }, TurnTo = 'NONE', Timeout = 30, ActionVfx = { acts.vfx('efp_em022punchwave_00') },
            collision = { strike(wave, sphere(0.8)) },
            CollisionSequencePool = { acts.collision { strike(wave, sphere(1.3)) } },
        }),
        to('Die', TIMEOUT), to('Die', 'IsHitScr'),
    },
    shells.die(),
})

-- A thunder ball of the angry pile's ring.
local spark = acts.attack { kind = 'light', weight = 's', SkillId = own.skills.thunder, Blow = 30, Range = 'LONG' }
own.thunder_ball = setup({
    state('Move') {
        act('ShlActEm022TunderBallMove', {
            physics = { SpeedXZ = 0.22 }, TurnTo = 'NONE', Timeout = 50, ActionVfx = { acts.vfx('efp_em022thunderball_00') },
            collision = { strike(spark, sphere(0.6)) },
        }),
        to('Die', TIMEOUT), to('Die', 'IsHit'), to('Die', 'IsHitScr'),
    },
    shells.die(),
})

return own
