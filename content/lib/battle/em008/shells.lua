-- The crab's shells: its missiles, the barrage that drops them over turns, the volleys that carry them, its prison
-- bubbles, the splash wave, the wood crab's poison pool and mist, its water ball, and the dark crab's drag punch and
-- black hole.
local acts = require('battle.acts')
local flow = require('flow')
local shells = require('battle.shells')

local state, to, act, sphere, strike = flow.state, flow.to, acts.shell_act, acts.sphere, acts.strike
local ENDED, TIMEOUT = 'IsActionEnd', 'IsTimeout'

local own = {}

-- ENEMY_SKILL01 and on, by what each does.
own.skills = {
    punch = 'ENEMY_SKILL01', roll = 'ENEMY_SKILL02', missile = 'ENEMY_SKILL03', splash = 'ENEMY_SKILL04', water_ball = 'ENEMY_SKILL05',
    poison = 'ENEMY_SKILL06', dark_punch = 'ENEMY_SKILL07', black_hole = 'ENEMY_SKILL08', wall = 'ENEMY_SKILL09',
}

local function flow_of(states, bools, ints)
    return acts.flow(states, { bools = bools, triggers = { 'IsHit', 'IsHitScr', 'IsLimit' }, ints = concat({ 'Level' }, ints) })
end
local function setup(states, fields, bools, ints)
    return obj('ShlSetup', merge({ FsmFlow = flow_of(states, bools, ints), BgCollisionSize = 0.3, BgCollisionOfsZ = 0 }, fields))
end
local function later(shell, fields) return acts.spawn(shell, merge({ CreateType = 'NEVER' }, fields)) end

local blast = acts.attack { kind = 'fire', weight = 'm', SkillId = own.skills.missile, Range = 'LONG', Blow = 40, BurningValue = 20 }
local dark_blast = acts.attack { kind = 'dark', weight = 'm', SkillId = own.skills.missile, Range = 'LONG', Blow = 20 }

-- A missile's fall and its blast where it lands.
local function landing(land_class, attack, vfx, fields)
    return {
        state('Drop') { act('ShlActKaniMissileDrop', { physics = { SpeedY = -0.35, Acceleration = -0.04 }, Timeout = 0, TurnTo = 'NONE', ActionVfx = { acts.vfx(vfx) } }), to('Land', ENDED) },
        state('Land') {
            act(land_class, merge({
                collision = { strike(attack, sphere(1.3), 0, 6) }, BodyVfx = { acts.burst(vfx == 'efp_em008darkmissile_00' and 'efp_em008darkblast_00' or 'efp_em008missileblast_00') },
                SE = { acts.sound('se_explosion') }, Timeout = 10, TurnTo = 'NONE',
            }, fields)),
            to('Die', TIMEOUT),
        },
        shells.die(),
    }
end

-- A missile of the barrage: it waits 40 high over its sign for its turn in the drop order, then falls.
own.missile = setup(landing('ShlActKaniMissileDropLand', blast, 'efp_em008missile_00'), { ClassName = 'ShlKaniMissile', BgCollisionSize = 0.4 })

-- A missile of a volley: it waits on the crab, rises when shot, then falls on its aim.
local volley_missile = setup({
    state('Standby') { act('ShlActKaniMissileStandby', { Busy = false, Timeout = 0, TurnTo = 'NONE', float0 = 4, ActionVfx = { acts.vfx('efp_em008missile_00') } }), to('Shoot', ENDED) },
    state('Shoot') { act('ShlActKaniMissileShoot', { physics = { SpeedY = 0.5, Acceleration = -0.025 }, Timeout = 0, TurnTo = 'NONE' }), to('Drop', ENDED) },
    landing('ShlActKaniMissileDropLand', blast, 'efp_em008missile_00'),
}, { ClassName = 'ShlKaniMissile', BgCollisionSize = 0.4 }, { 'IsHuge' })

-- A dark missile: it drags the units nearest its aim as it lands.
local dark_missile = setup({
    state('Standby') { act('ShlActYamiKaniMissileStandby', { Busy = false, Timeout = 0, TurnTo = 'NONE', ActionVfx = { acts.vfx('efp_em008darkmissile_00') } }), to('Shoot', ENDED) },
    state('Shoot') { act('ShlActKaniMissileShoot', { physics = { SpeedY = 0.5, Acceleration = -0.025 }, Timeout = 0, TurnTo = 'NONE' }), to('Drop', ENDED) },
    landing('ShlActYamiKaniMissileDropLand', dark_blast, 'efp_em008darkmissile_00', { float0 = 0.12, float1 = 5, Timeout = 24 }),
}, { ClassName = 'ShlKaniMissile', BgCollisionSize = 0.4 })

-- The barrage: unseen, it keeps the missile set-up for its signs.
own.missile_ctrl = setup({
    state('Wait') { act('ShlActKaniMissileCtrl', { Busy = false, Timeout = 0, TurnTo = 'NONE', Shl = { later(own.missile) } }) },
}, { ClassName = 'ShlKaniMissileCtrl' })

-- The volley on the crab: six missiles in a fan for most crabs, rings of eight for the dark one, five huge missiles on
-- the densest group for the huge one.
own.volley = setup({
    state('Start') {
        act(nil, { Busy = false, Timeout = 0, TurnTo = 'NONE' }),
        to('StandbyHuge', 'IsHuge'), to('StandbyDark', 'ElementId == 5'), to('Standby', '!IsHuge'),
    },
    state('Standby') {
        act('ShlActKaniMissileParentStandby', { Busy = false, Timeout = 0, TurnTo = 'NONE', Shl = map({ 0, 1, 2, 3, 4, 5 }, function() return acts.spawn(volley_missile) end) }),
        to('Wait', ENDED),
    },
    state('StandbyDark') {
        act('ShlActYamiKaniMissileParentStandby', { Busy = false, Timeout = 0, TurnTo = 'NONE', Shl = map({ 0, 1, 2, 3, 4, 5, 6, 7 }, function() return acts.spawn(dark_missile) end) }),
        to('Wait', ENDED),
    },
    state('StandbyHuge') {
        act('ShlActKaniMissileParentStandbyHuge', { Busy = false, Timeout = 0, TurnTo = 'NONE', float0 = 4, Shl = map({ 0, 1, 2 }, function() return acts.spawn(volley_missile) end) }),
        to('Wait', ENDED),
    },
    state('Wait') { act('ShlActKaniMissileParentWaitMissileEnd', { Timeout = 0, TurnTo = 'NONE' }), to('Die', ENDED) },
    shells.die(),
}, { ClassName = 'ShlKaniMissileParent' }, { 'IsHuge' }, { 'ElementId' })

-- A prison bubble: it glides where the crab blew it and floats there until it is sent on, swallows whom it touches and
-- bursts when struck.
own.bubble = setup({
    state('Move') {
        act('ShlActKaniBubbleMove', {
            physics = { SpeedXZ = 0.3 }, Timeout = 120, TurnTo = 'NONE',
            collision = { acts.clip(acts.shape('damage push', sphere(0.9, nil, { Main = true }))), acts.clip(acts.shape('attack', sphere(1)), acts.attack { kind = 'water', weight = 's', SkillId = own.skills.water_ball, Blow = 0 }) },
        }),
        to('Burst', 'IsDead'), to('Wait', ENDED), to('Wait', TIMEOUT),
    },
    state('Wait') {
        act(nil, {
            collision = { acts.clip(acts.shape('damage push', sphere(0.9, nil, { Main = true }))), acts.clip(acts.shape('attack', sphere(1)), acts.attack { kind = 'water', weight = 's', SkillId = own.skills.water_ball, Blow = 0 }) },
            Busy = false, Timeout = 0, TurnTo = 'NONE',
        }),
        to('Burst', 'IsDead'),
    },
    state('Burst') { act(nil, { BodyVfx = { acts.burst('efp_em008bubbleburst_00') }, Timeout = 10, Busy = false, TurnTo = 'NONE' }), to('Die', TIMEOUT) },
    shells.die(),
}, { ClassName = 'ShlKaniBubble', BgCollisionSize = 0.9 }, { 'IsDead' })

-- The splash wave and its hit, which carries whom it strikes.
local wave_hit = setup({
    state('Hit') {
        act('ShlActKaniSplashPressHit', {
            collision = { strike(acts.attack { kind = 'water', weight = 'm', SkillId = own.skills.splash, Range = 'LONG', Blow = 30 }, acts.capsule(1.2, { -13, 0, 0 }, { 13, 0, 0 })) },
            Timeout = 210, TurnTo = 'NONE',
        }),
        to('Die', TIMEOUT),
    },
    shells.die(),
}, { ClassName = 'ShlEmCommon', BgCollisionSize = 0.1 })
own.splash = setup({
    state('Go') {
        act('ShlActKaniSplashPressGo', { Timeout = 0, TurnTo = 'NONE', Shl = { acts.spawn(wave_hit) }, SE = { acts.sound('se_bubble') } }),
        to('Die', ENDED),
    },
    shells.die(),
}, { ClassName = 'ShlKaniSplashPress', BgCollisionSize = 0.1 })

-- The water ball: a ball of water that flies at the crab's target.
own.water_ball = shells.shot {
    attack = acts.attack { kind = 'water', weight = 'm', SkillId = own.skills.water_ball, Range = 'LONG', Blow = 30 },
    vfx = 'efp_em008waterball_00', sound = 'se_bubble', speed = 0.5, radius = 1.4, frames = 120, end_vfx = 'efp_em008bubbleburst_00',
}

-- The wood crab's poison pool: it poisons who stands in it for two of the crab's turns.
own.poison_pool = setup({
    state('Pool') {
        act(nil, {
            collision = { strike(acts.attack { kind = 'wood', weight = 's', SkillId = own.skills.poison, PoisonValue = 20, Blow = 0, ShrinkReaction = 'NONE' }, sphere(1.2)) },
            BodyVfx = { acts.vfx('efp_em008poisonpool_00') }, Busy = false, Timeout = 0, TurnTo = 'NONE',
        }),
        to('Die', ENDED),
    },
    shells.die(),
}, { ClassName = 'ShlEm008Poisonpool', BgCollisionSize = 1.2 })

-- The poison breath.
own.poison_breath = shells.shot {
    attack = acts.attack { kind = 'wood', weight = 'm', SkillId = own.skills.poison, Range = 'LONG', PoisonValue = 40, Blow = 10 },
    vfx = 'efp_em008poisonbreath_00', sound = 'se_bubble', speed = 0.35, radius = 1.2, frames = 40, pierce = true,
}

-- The dark crab's drag punch: a dark blow that flies from its arm and drags whom it strikes behind the crab.
own.dark_punch = setup({
    state('Fly') {
        act('ShlActYamiKaniPunch', {
            physics = { SpeedXZ = 0.4 }, float0 = 0.35, float1 = 20, Timeout = 30, TurnTo = 'NONE',
            collision = { strike(acts.attack { kind = 'dark', weight = 'm', SkillId = own.skills.dark_punch, Blow = 0 }, sphere(1.3)) },
            ActionVfx = { acts.vfx('efp_em008darkpunch_00') },
        }),
        to('Die', TIMEOUT), to('Die', 'IsHitScr'),
    },
    shells.die(),
}, { ClassName = 'ShlEmCommon', BgCollisionSize = 0.6 })

-- The dark crab's black hole: it glides to the roll's target and draws in every unit but the crab.
own.black_hole = setup({
    state('Move') { act('ShlActKaniBlackHoleMove', { Timeout = 0, TurnTo = 'NONE', ActionVfx = { acts.vfx('efp_em008blackhole_00') } }), to('Stay', ENDED) },
    state('Stay') {
        act('ShlActKaniBlackHoleStay', {
            collision = { strike(acts.attack { kind = 'dark', weight = 's', SkillId = own.skills.black_hole, Blow = 0, ShrinkReaction = 'NONE' }, sphere(0.8)) },
            ActionVfx = { acts.vfx('efp_em008blackhole_00') }, Timeout = 150, TurnTo = 'NONE', Busy = false,
        }),
        to('Die', TIMEOUT),
    },
    shells.die(),
}, { ClassName = 'ShlKaniBlackHole', BgCollisionSize = 0.5 })

return own
