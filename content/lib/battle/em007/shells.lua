-- What the shield knight throws and leaves behind: its sword, its shield in flight and broken, and the light knight's
-- thunder.
local acts = require('battle.acts')
local flow = require('flow')
local shells = require('battle.shells')

local state, to, act, sphere, strike = flow.state, flow.to, acts.shell_act, acts.sphere, acts.strike
local ENDED = 'IsActionEnd'

local own = {}

-- The rows of the enemy skill table that the knight's attacks use.
own.skills = {
    strike = 'ENEMY_SKILL01', sword = 'ENEMY_SKILL02', shield = 'ENEMY_SKILL03', wave = 'ENEMY_SKILL04',
    trail = 'ENEMY_SKILL05', circle = 'ENEMY_SKILL06', guard = 'ENEMY_SKILL07', thrust = 'ENEMY_SKILL08',
}

function own.thunder(skill, weight, fields)
    return acts.attack(merge({ kind = 'light', weight = weight, SkillId = own.skills[skill], Range = 'LONG' }, fields))
end

-- The sword flies out and back, spinning, and strikes again every few frames; charged, it reaches wider.
local function sword_state(name, radius, vfx)
    local blade = acts.attack { kind = 'slash', weight = 'm', SkillId = own.skills.sword, Blow = 20, HitStopTimer = 2 }
    return state(name) {
        act('ShlActEm007swordmove', {
            collision = { strike(blade, sphere(radius)) }, ActionVfx = { acts.vfx(vfx) }, TurnTo = 'NONE', Timeout = 240,
        }),
        to('Die', ENDED),
        to('Die', 'IsTimeout'),
    }
end

own.sword = shells.setup({
    ints = { 'ElementId', 'ThunderLevel' },
    state('Start') {
        act(nil, { TurnTo = 'NONE', Timeout = 0 }),
        to('Move_LV3', 'ThunderLevel == 3'), to('Move_LV2', 'ThunderLevel == 2'), to('Move_LV1', 'ThunderLevel == 1'), to('Move'),
    },
    sword_state('Move', 1.3, 'efp_em007swordspin_00'),
    sword_state('Move_LV1', 1.4, 'efp_em007swordspin_04'),
    sword_state('Move_LV2', 1.7, 'efp_em007swordspin_04'),
    sword_state('Move_LV3', 2.1, 'efp_em007swordspin_04'),
    shells.die(),
}, { ClassName = 'ShlEm007Sword', BgCollisionSize = 0.6 })

-- The shield leaves the hand, rebounds from the walls, striking afresh after each, and flies home.
local shield_blow = acts.attack { kind = 'blunt', weight = 'm', SkillId = own.skills.shield, Blow = 80 }
own.thrown_shield = shells.setup({
    state('Hold') { act('ShlActEm007ShieldInit', { Timeout = 2 }), to('Fly', 'IsTimeout') },
    state('Fly') {
        act('ShlActEm007ShieldMove', {
            physics = { SpeedXZ = 0.62 }, collision = { strike(shield_blow, sphere(1.1)) },
            ActionVfx = { acts.vfx('efp_em007shieldspin_00') }, SE = { acts.sound('se_swing_l', 0) }, Timeout = 900,
        }),
        to('Return', ENDED),
        to('Return', 'IsTimeout'),
    },
    state('Return') {
        act('ShlActEm007ShieldReturn', { collision = { strike(shield_blow, sphere(1.1)) }, ActionVfx = { acts.vfx('efp_em007shieldspin_00') }, Timeout = 300 }),
        to('Die', ENDED),
        to('Die', 'IsTimeout'),
    },
    shells.die(),
}, { ClassName = 'ShlEm007Shield', BgCollisionSize = 0.9 })

-- The broken shield: hidden until it breaks, then it flies off and lies where it lands until it is taken up.
local function resting(name, class) return state(name) { act(class, { Busy = false, TurnTo = 'NONE', Timeout = 0 }) } end
own.dropped_shield = shells.setup({
    resting('NOTHING', 'ShlActEm007ShieldIdle'),
    state('Move') {
        act('ShlActEm007ShieldBrokenMove', { TurnTo = 'NONE', Timeout = 0, ActionVfx = { acts.vfx('efp_em007shieldfall_00') } }),
        to('Ground', ENDED),
    },
    resting('Ground', 'ShlActEm007ShieldGround'),
    resting('Idle', 'ShlActEm007ShieldIdle'),
}, { ClassName = 'ShlEm007BrokenShield', BgCollisionSize = 0.6 })

-- The light strike's wave: it grows as it flies, wider at the highest level.
local function wave_state(name, radius, growth)
    return state(name) {
        act('ShlActEm007LightAtkMove', {
            physics = { SpeedXZ = 0.36 }, collision = { strike(own.thunder('wave', 'm'), sphere(radius)) },
            ActionVfx = { acts.vfx('efp_em007wave_00', 0, { CreateType = 'NEVER' }) }, float0 = growth, Timeout = 45,
        }),
        to('Die', 'IsTimeout'),
        to('Die', 'IsHitScr'),
    }
end
own.wave = shells.setup({
    ints = { 'ThunderLevel' },
    state('Fork') { act('ShlActEm007LightAtkFork', { Timeout = 0 }), to('Move_LV3', ENDED, 'ThunderLevel == 3'), to('Move', ENDED) },
    wave_state('Move', 1, 0.012),
    wave_state('Move_LV3', 1.4, 0.02),
    shells.die(),
})

-- A bolt that falls where the running light knight has been.
own.trail = shells.enemy_shot {
    speed = 0, radius = 1.2, frames = 36, vfx = 'efp_em007thunderfall_00',
    attack = own.thunder('trail', 's', { Blow = 10, HitStopTimer = 2 }),
}

return own
