-- The spider's shells: its catch thread, its webbing breath, its eggs, its great web and the fires that the burnt web
-- leaves.
local acts = require('battle.acts')
local flow = require('flow')
local shells = require('battle.shells')

local state, to, act, sphere, strike = flow.state, flow.to, acts.shell_act, acts.sphere, acts.strike
local ENDED = 'IsActionEnd'

local own = {}

-- ENEMY_SKILL01 and on, by what each does.
own.skills = { punch = 'ENEMY_SKILL01', catch = 'ENEMY_SKILL02', breath = 'ENEMY_SKILL03', blast = 'ENEMY_SKILL04', fire = 'ENEMY_SKILL05', egg = 'ENEMY_SKILL06' }

local function setup(states, fields, bools)
    return obj('ShlSetup', merge({
        FsmFlow = acts.flow(states, { bools = bools, triggers = { 'IsHit', 'IsHitScr', 'IsLimit' }, ints = { 'Level' } }),
        BgCollisionSize = 0.3, BgCollisionOfsZ = 0,
    }, fields))
end

-- The thread flies at the spider's target, catches it and is reeled in with it.
own.thread = setup({
    state('Shoot') {
        act('ShlActEm019SpiderCatchShoot', {
            physics = { SpeedXZ = 0.55 }, Timeout = 45, TurnTo = 'NONE',
            collision = { strike(acts.attack { kind = 'blunt', weight = 'm', SkillId = own.skills.catch, Blow = 40, BlownReaction = 'BODY_BLOWN', Range = 'LONG' }, sphere(0.5)) },
        }),
        to('Return', ENDED),
    },
    state('Return') {
        act('ShlActEm019SpiderCatchReturn', { physics = { SpeedXZ = 0.16, Acceleration = 0.02 }, Timeout = 240, TurnTo = 'NONE' }),
        to('Die', ENDED), to('Die', 'IsTimeout'),
    },
    shells.die(),
}, { ClassName = 'ShlEm019SpiderCatch', BgCollisionSize = 0.45 })

-- A gob of webbing that binds whom it touches.
own.breath = setup({
    state('Spit') {
        act('ShlActDefault', {
            physics = { SpeedXZ = 0.32 }, Timeout = 42, TurnTo = 'NONE', ActionVfx = { acts.vfx('efp_spiderbreath_00') },
            collision = { strike(acts.attack { kind = 'water', weight = 's', SkillId = own.skills.breath, Blow = 0, Range = 'LONG' }, sphere(1.1)) },
        }),
        to('Die', 'IsTimeout'), to('Die', 'IsHitScr'),
    },
    shells.die(),
}, { ClassName = 'ShlEm019Breath', BgCollisionSize = 0.9 })

-- An egg, lobbed onto its landing point, where a child hatches.
own.egg = setup({
    state('Fly') {
        act('ShlActEm019EggMove', {
            float0 = 0.9, float1 = -12, Timeout = 0, TurnTo = 'NONE', ActionVfx = { acts.vfx('efp_spideregg_00') },
            collision = { strike(acts.attack { kind = 'blunt', weight = 's', SkillId = own.skills.egg, Blow = 10 }, sphere(0.5)) },
        }),
        to('Born', ENDED),
    },
    state('Born') { act('ShlActEm019EggBorn', { ActionVfx = { acts.burst('efp_spiderchildrengen_00') }, Timeout = 4 }), to('Die', 'IsTimeout') },
    shells.die(),
}, { ClassName = 'ShlEm019Egg', BgCollisionSize = 0.5 })

-- The great web: hidden until the bomb's blast, then standing until fire or the bomb's breaking ends it.
own.web = setup({
    state('Idle') { act('ShlActEm019SpiderWebIdle', { Busy = false, Timeout = 0 }), to('Appear', ENDED) },
    state('Appear') {
        act('ShlActEm019SpiderWebAppear', {
            Busy = false, Timeout = 0, Shl = { acts.spawn(own.egg, { CreateType = 'NEVER' }) },
            collision = { acts.clip(acts.shape('damage', sphere(3.2))) },
        }),
        to('Burn', 'ToBurn'),
    },
    state('Burn') { act('ShlActEm019SpiderWebBurn', { float0 = 50, Timeout = 0, SE = { acts.sound('se_explosion') } }), to('Die', ENDED) },
    shells.die(),
}, { ClassName = 'ShlEm019SpiderWeb', BgCollisionSize = 0.1 }, { 'ToBurn' })

-- One fire of the ring: it burns who touches it and goes out, until the spider lights it again.
own.fire = setup({
    state('Wait') {
        act('ShlActDefault', {
            Busy = false, Timeout = 0, ActionVfx = { acts.vfx('efp_spiderbombfire_00') },
            collision = { strike(acts.attack { kind = 'fire', weight = 's', SkillId = own.skills.fire, BurningValue = 40, Blow = 0, ShrinkReaction = 'NONE' }, sphere(0.9)) },
        }),
        to('Out', ENDED),
    },
    state('Out') { act('ShlActDefault', { Busy = false, Timeout = 0 }) },
}, { ClassName = 'ShlEm019Fire', BgCollisionSize = 0.5 })

return own
