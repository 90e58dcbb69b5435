-- What the fire boss breathes, and the fire that it leaves lying.
local acts = require('battle.acts')
local flow = require('flow')
local shells = require('battle.shells')

local state, to, act, sphere, strike = flow.state, flow.to, acts.shell_act, acts.sphere, acts.strike

local own = {}

-- The rows of the enemy skill table that the boss's attacks use.
own.skills = { bite = 'ENEMY_SKILL01', breath = 'ENEMY_SKILL02', pool = 'ENEMY_SKILL03', burst = 'ENEMY_SKILL04' }

local function fire(skill, weight, fields)
    return acts.attack(merge({ kind = 'fire', weight = weight, SkillId = own.skills[skill], Range = 'LONG' }, fields))
end

-- A breath of fire: each puff flies a short way and burns the first one that it meets.
local function breath(kind, vfx)
    return shells.enemy_shot {
        act = 'ShlActEm016Common', speed = 0.28, radius = 0.7, frames = 26, vfx = vfx,
        attack = fire('breath', 's', merge({ BurningValue = 20, Blow = 0, ShrinkReaction = 'NONE', HitStopTimer = 0 }, kind)),
    }
end
own.breath_fire = breath({}, 'efp_em023_flame')
own.breath_light = breath({ kind = 'light' }, 'efp_em016_flame_light')

-- The burst of a pool when the boss sets its fire off.
own.burst = shells.setup({
    state('Burst') {
        act('ShlActEm016Fire', { collision = { strike(fire('burst', 'm', { BurningValue = 40 }), sphere(1.6), 0, 6) }, Busy = false }),
        to('Die', 'IsActionEnd'),
    },
    shells.die(),
})

own.fire_pool = shells.setup({
    state('Stay') {
        act('ShlActFirepoolBurn', {
            collision = { strike(fire('pool', 's', { BurningValue = 60, Blow = 0, ShrinkReaction = 'NONE', BlownReaction = 'NONE', HitStopTimer = 0 }), sphere(1.1)) },
            Busy = false, Timeout = 0, TurnTo = 'NONE',
        }),
        to('Die', 'IsActionEnd'),
    },
    shells.die(),
}, { ClassName = 'ShlEm016Firepool' })

return own
