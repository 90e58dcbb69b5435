-- The summoner's shells: the one that rides a thrown skeleton into the players, and the one that rides a skeleton
-- that its sweep sends rolling.
local acts = require('battle.acts')
local flow = require('flow')
local shells = require('battle.shells')

local state, to, act, sphere, strike = flow.state, flow.to, acts.shell_act, acts.sphere, acts.strike
local ENDED = 'IsActionEnd'

local own = {}

-- ENEMY_SKILL01 and on, by what each does.
own.skills = { blow = 'ENEMY_SKILL01', sweep = 'ENEMY_SKILL02', thrown = 'ENEMY_SKILL03', rolling = 'ENEMY_SKILL04', knock = 'ENEMY_SKILL05' }

local function setup(states, fields)
    return obj('ShlSetup', merge({
        FsmFlow = acts.flow(states, { triggers = { 'IsHit', 'IsHitScr', 'IsLimit' }, ints = { 'Level' } }),
        BgCollisionSize = 0.75, BgCollisionOfsZ = 0,
    }, fields))
end

-- A thrown skeleton: a missile of bones that shatters on the first player it meets.
own.thrown = setup({
    state('Fly') {
        act('ShlActEm021ThrowMove', {
            TurnTo = 'NONE', Timeout = 150,
            collision = { strike(acts.attack { kind = 'blunt', weight = 'l', SkillId = own.skills.thrown, Blow = 80, Range = 'LONG' }, sphere(0.8)) },
        }),
        to('Die', ENDED), to('Die', 'IsTimeout'),
    },
    shells.die(),
})

-- A rolling skeleton, bowling over the players it meets.
own.rolling = setup({
    state('Roll') {
        act('ShlActEm021RollSkeletonMove', {
            TurnTo = 'NONE', Timeout = 240,
            collision = { strike(acts.attack { kind = 'blunt', weight = 'm', SkillId = own.skills.rolling, Blow = 50, Range = 'LONG' }, sphere(0.75)) },
        }),
        to('Die', ENDED), to('Die', 'IsTimeout'),
    },
    shells.die(),
})

return own
