-- The wyvern's shells: the blast of its fire, water and dark breaths over the warned circle, the thunder that falls
-- round it and the poison that it spits over the arena.
local acts = require('battle.acts')
local flow = require('flow')
local shells = require('battle.shells')

local state, to, act, sphere, strike = flow.state, flow.to, acts.shell_act, acts.sphere, acts.strike
local ENDED = 'IsActionEnd'

local own = {}

-- ENEMY_SKILL01 and on, by what each does.
own.skills = { bite = 'ENEMY_SKILL01', rush = 'ENEMY_SKILL02', spin = 'ENEMY_SKILL03', breath = 'ENEMY_SKILL04', thunder = 'ENEMY_SKILL05', poison = 'ENEMY_SKILL06' }

-- The element names of the attack kinds, by element number.
own.KINDS = { [0] = 'blunt', 'fire', 'water', 'wood', 'light', 'dark' }

-- A breath over the whole warned circle, of radius 8.
function own.breath(kind, vfx, fields)
    return shells.blast {
        act = 'ShlActDefault', radius = 8, first = 0, last = 10, vfx = vfx, sound = 'se_explosion',
        attack = acts.attack(merge({ kind = kind, weight = 'l', SkillId = own.skills.breath, Range = 'LONG', Blow = 60 }, fields)),
    }
end

-- A bolt that waits out the time-out its wyvern gives it, then strikes as the wyvern: one bolt's victim the others pass.
own.thunder = shells.setup({
    state('Wait') { act('ShlActDefault', { TurnTo = 'NONE', Timeout = 0 }), to('Strike', 'IsTimeout') },
    state('Strike') {
        act('ShlActEm003Thunder', {
            TurnTo = 'NONE', Timeout = 14, BodyVfx = { acts.burst('efp_em003thunder_00') }, SE = { acts.sound('se_thunder') },
            collision = { strike(acts.attack { kind = 'light', weight = 'm', SkillId = own.skills.thunder, Range = 'LONG', Blow = 30 }, sphere(1.3), 0, 6) },
        }),
        to('Die', 'IsTimeout'),
    },
    shells.die(),
})

-- A gob of poison lobbed onto its place about the middle of the arena, where it lies a moment.
own.poison = shells.setup({
    state('Fly') {
        act('ShlActEm003PoisonMove', { physics = { SpeedY = 0.3 }, TurnTo = 'NONE', Timeout = 60, ActionVfx = { acts.vfx('efp_em003poison_00') } }),
        to('Pool', ENDED),
    },
    state('Pool') {
        act('ShlActDefault', {
            TurnTo = 'NONE', Timeout = 30, BodyVfx = { acts.burst('efp_em003poisonpool_00') }, SE = { acts.sound('se_bubble') },
            collision = { strike(acts.attack { kind = 'wood', weight = 's', SkillId = own.skills.poison, Range = 'LONG', PoisonValue = 40, Blow = 10 }, sphere(1.3), 0, 20) },
        }),
        to('Die', 'IsTimeout'),
    },
    shells.die(),
})

return own
