-- The magician's fire: Demon's Breath, Hell Fire's sweeping wall and the Phoenix.
local acts = require('battle.acts')
local casting = require('battle.casting')
local flow = require('flow')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to = flow.state, flow.to
local blow, spell, released = melee.blow, casting.spell, casting.released

local FIRE = 1
local DEMONS_BREATH, HELL_FIRE, PHOENIX = 4015, 4016, 4025

-- Demon's Breath --------------------------------------------------------------------------------------------------------

-- A slow cloud of black fire rolls ahead and scorches each enemy that stood before it at most three times; the
-- legendary breath rolls out three ways.
local scorch = blow(DEMONS_BREATH, 'fire', 's', 30, { MultiHit = 10, Blow = 15, NoSmash = true, BurningValue = 25, HitDir = 'BLOW_SPREAD', Orientation = 'WIDE', Range = 'LONG' })
local breath = shells.setup({
    state('Roll') {
        acts.shell_act(nil, {
            physics = { SpeedXZ = 0.16 }, Timeout = 64, collision = { acts.strike(scorch, acts.sphere(1.5)) },
            ActionVfx = { acts.vfx('efp_deamonsbreath_00') }, SE = { acts.sound('se_fire'), acts.sound('se_fire', 30) },
        }),
        to('Die', 'IsTimeout'), to('Die', 'IsHitScr'),
    },
    shells.die { physics = { SpeedXZ = 0 }, ActionVfx = { acts.burst('efp_blast_fire') } },
}, { ClassName = 'ShlDeamonsBreath', BgCollisionSize = 0.8 })

local BREATH_FRAMES = 12
skills.define {
    id = DEMONS_BREATH, name = 'デーモンブレス', description = '黒い炎の息を吐き、\n前にいる敵をそれぞれ三度まで焼く。', emoji = '👿', element = FIRE, mana = 2, power = 220, range = 9,
    effects = { 'efp_deamonsbreath_00' }, row = casting.magic_row,
    flow = {
        state('Start') { to('Three', 'Effect1'), to('One') },
        spell('One', nil, { circle = 'efp_cast_fire', frames = BREATH_FRAMES, release_se = 'se_fire', shells = { released(breath, BREATH_FRAMES) } }),
        spell('Three', nil, {
            circle = 'efp_cast_fire', frames = BREATH_FRAMES, release_se = 'se_fire',
            shells = map({ -25, 0, 25 }, function(angle) return released(breath, BREATH_FRAMES, { Rotation = { 0, angle, 0 } }) end),
        }),
    },
}

-- Hell Fire -------------------------------------------------------------------------------------------------------------

-- A wall of fire rises across the middle of the arena and stands there while it gathers heat; then it sweeps back from
-- the far side of the flick over the whole arena, and sets on fire all it passes. The legendary wall strikes harder.
local WALL_HALF = 14
local function wall(rate)
    local hit = shells.setup({
        state('Burn') { acts.shell_act('ShlActHellFireHit', { Timeout = 30, Busy = false }), to('Die', 'IsTimeout') },
        shells.die(),
    })
    local fire = blow(HELL_FIRE, 'fire', 'l', rate, { BurningValue = 100, HitDir = 'BLOW_FORWARD', Orientation = 'WIDE', Range = 'LONG' })
    return shells.setup({
        state('Go') { acts.shell_act('ShlActHellFireGo', { SE = { acts.sound('se_fire') } }), to('Return', 'IsActionEnd') },
        state('Return') {
            acts.shell_act('ShlActHellFireReturn', {
                collision = { acts.strike(fire, acts.capsule(1.2, { -WALL_HALF, 0, 0 }, { WALL_HALF, 0, 0 })) },
                Shl = { acts.spawn(hit, { CreateType = 'ON_HIT' }) }, SE = { acts.sound('se_fire'), acts.sound('se_explosion', 40) },
                Quake = { acts.quake(0.1, 30) },
            }),
            to('Die', 'IsActionEnd'),
        },
        shells.die(),
    }, { ClassName = 'ShlHellFire', BgCollisionSize = 0.3 })
end

-- The flame that spins up about the caster while it calls the wall.
local flame = shells.setup({
    state('Grow') { acts.shell_act('ShlActHellFire', { ActionVfx = { acts.vfx('efp_firelite_00') }, Busy = false }), to('Die', 'IsTimeout') },
    shells.die(),
})

local HELL_FRAMES = 30
local function calling(name, rate)
    return spell(name, nil, {
        circle = 'efp_cast_fire', frames = HELL_FRAMES, release_se = 'se_explosion',
        shells = { acts.spawn(flame, { Delay = casting.WIND_UP, TurnTo = 'NONE' }), released(wall(rate), HELL_FRAMES, { Position = { 0, 0, 0 } }) },
    })
end

skills.define {
    id = HELL_FIRE, name = 'ヘルファイア', description = '闘技場に炎の壁を立て、\nしばらくして端から端まで焼き払う。', emoji = '🔥', element = FIRE, mana = 3, power = 280, range = 20,
    effects = { 'efp_wnd01_62', 'efp_wnd01_63', 'efp_wnd01_64', 'efp_wnd01_65', 'efp_firelite_00' }, row = casting.magic_row,
    flow = { state('Start') { to('Fierce', 'Effect1'), to('Wall') }, calling('Wall', 100), calling('Fierce', 130) },
}

-- Phoenix ---------------------------------------------------------------------------------------------------------------

-- The firebird rises behind the caster and flies over the field along the flick, burning all in its way; the legendary
-- phoenix also blesses its caster to rise again once if it falls in the next three turns.
local wing = blow(PHOENIX, 'fire', 'm', 40, { MultiHit = 12, BurningValue = 30, HitDir = 'BLOW_SPREAD', Orientation = 'WIDE', Range = 'LONG' })
local phoenix = shells.setup({
    state('Go') {
        acts.shell_act('ShlActPhoenixGo', {
            physics = { SpeedXZ = 0.3 }, Timeout = 80, collision = { acts.strike(wing, acts.sphere(1.8)) },
            ActionVfx = { acts.vfx('efp_phoenix_01') }, SE = { acts.sound('se_fire'), acts.sound('se_beam', 20) },
        }),
        to('Hit', 'IsActionEnd'),
    },
    state('Hit') {
        acts.shell_act('ShlActPhoenixHit', {
            physics = { SpeedXZ = 0 }, Timeout = 10, collision = { acts.strike(blow(PHOENIX, 'fire', 'l', 100, { HitDir = 'BLOW_SPREAD', Orientation = 'WIDE', BurningValue = 40 }), acts.sphere(2.6), 0, 6) },
            BodyVfx = { acts.burst('efp_blast_fire') }, SE = { acts.sound('se_explosion') }, Quake = { acts.quake(0.18, 14) },
        }),
        to('Die', 'IsTimeout'),
    },
    shells.die(),
}, { ClassName = 'ShlPhoenix', BgCollisionSize = 0.2 })

local PHOENIX_FRAMES = 20
skills.define {
    id = PHOENIX, name = 'フェニックス', description = '不死鳥を呼び、\nフリックした方向の敵を焼き払う。', emoji = '🐦‍🔥', element = FIRE, mana = 3, power = 300, range = 16,
    effects = { 'efp_phoenix_00', 'efp_phoenix_01', 'efp_phoenix_02' }, row = casting.magic_row,
    flow = {
        spell('Start', nil, {
            circle = 'efp_cast_fire', frames = PHOENIX_FRAMES, release_se = 'se_fire', shells = { released(phoenix, PHOENIX_FRAMES) },
            exits = { to('Rebirth', 'IsActionEnd', 'Effect1'), to('End', 'IsActionEnd') },
        }),
        state('Rebirth') {
            acts.act('PlActPhoenixBuff', { motion = melee.motion('raise', nil, { vfx = { acts.vfx('efp_phoenix_02') }, se = { acts.sound('se_buff') } }), physics = { SpeedXZ = 0 }, Timeout = 60 }),
            to('End', 'IsMotionEnd'), to('End', 'IsTimeout'),
        },
    },
}
