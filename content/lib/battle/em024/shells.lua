-- What the light dragon fires: light that falls on its marks, homing shots from its mouth and the shells of its beam.
local acts = require('battle.acts')
local flow = require('flow')
local shells = require('battle.shells')

local state, to, act, sphere, strike = flow.state, flow.to, acts.shell_act, acts.sphere, acts.strike

local own = {}

-- The rows of the enemy skill table that the dragon's attacks use.
own.skills = { bite = 'ENEMY_SKILL01', fall = 'ENEMY_SKILL02', homing = 'ENEMY_SKILL03', beam = 'ENEMY_SKILL04', flash = 'ENEMY_SKILL05' }

function own.magic(skill, weight, fields)
    return acts.attack(merge({ kind = 'light', weight = weight, SkillId = own.skills[skill], Range = 'LONG' }, fields))
end

local function dark(fields) return merge({ kind = 'dark' }, fields) end

-- Light that falls where a mark was, a moment after it appears.
local function fall(kind, vfx)
    return shells.blast { attack = own.magic('fall', 'm', kind), radius = 1.6, vfx = vfx, first = 20, sound = 'se_thunder' }
end
own.fall_light = fall({}, 'efp_em024_fall_light')
own.fall_dark = fall(dark(), 'efp_em024_fall_dark')

-- A homing shot: it leaves the mouth along its launch, bends to where its target stood and bursts there.
local function homing(kind, vfx, end_vfx)
    return shells.enemy_setup({
        state('Move') {
            act('ShlActEm024Sp01HomingMove', {
                physics = { SpeedXZ = 0.2 }, collision = { strike(own.magic('homing', 's', kind), sphere(0.6)) },
                ActionVfx = { acts.vfx(vfx) }, Timeout = 120,
            }),
            to('Burst', 'IsActionEnd'),
            to('Burst', 'IsTimeout'),
        },
        state('Burst') {
            act('ShlActEm024Sp01Move', {
                physics = { SpeedXZ = 0 }, collision = { strike(own.magic('homing', 's', kind), sphere(1.2), 0, 4) },
                BodyVfx = { acts.burst(end_vfx) }, Timeout = 8, TurnTo = 'NONE',
            }),
            to('Die', 'IsTimeout'),
        },
        shells.die(),
    }, { BgCollisionSize = 0.6 })
end
own.homing_light = homing({}, 'efp_em024_homing_light', 'efp_em024_03')
own.homing_dark = homing(dark(), 'efp_em024_homing_dark', 'efp_em024_03')

-- A shell of the beam breath: it flies along the boss's facing and bursts on the first one that it meets.
local function beam(kind, vfx)
    return shells.enemy_shot {
        act = 'ShlActEm024Common', speed = 0.4, radius = 0.8, frames = 40, vfx = vfx, end_vfx = 'efp_em024_03',
        attack = own.magic('beam', 's', merge({ Blow = 0, ShrinkReaction = 'NONE', HitStopTimer = 0 }, kind)),
    }
end
own.beam_light = beam({}, 'efp_em024_breath_light')
own.beam_dark = beam(dark(), 'efp_em024_breath_dark')

return own
