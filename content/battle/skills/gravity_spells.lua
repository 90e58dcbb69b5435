-- The magician's gravity: the black hole that swallows, the wave that drags back, the white hole that bursts on a touch
-- and the walls that stand where they meet the arena's edge.
local acts = require('battle.acts')
local casting = require('battle.casting')
local flow = require('flow')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to = flow.state, flow.to
local blow, spell, released, magic_row = melee.blow, casting.spell, casting.released, casting.magic_row

local DARK, LIGHT = 5, 4
local BLACK_HOLE, GRAVITON_WAVE, WHITE_HOLE, GRAVITON_WALL = 4004, 4005, 4021, 4024

-- Black Hole -----------------------------------------------------------------------------------------------------------

-- The scale of one swallowed or springing body, in the steps that the hole gives it.
local scale = shells.setup({
    state('Scale') { acts.shell_act(nil, { Busy = false, TurnTo = 'NONE', Timeout = 400 }), to('Die', 'IsTimeout') },
    shells.die(),
}, { ClassName = 'ShlChangeScale', AttachParam = { IsAttached = true } })

-- It pulls for a second, swallowing what its core touches, gives one last blow and lets the survivors spring back.
local PULL_FRAMES, PULL_RANGE, HOLE_AHEAD = 60, 6, 5
local vacuum = blow(BLACK_HOLE, 'dark', 's', 4, { AttackName = 'black_hole_vacuum_attack', MultiHit = 8, Blow = 0, NoSmash = true, Orientation = 'WIDE', HitStopTimer = 0 })
local finish = blow(BLACK_HOLE, 'dark', 'l', 100, { AttackName = 'BlackholeFinish', HitDir = 'BLOW_SPREAD', Orientation = 'WIDE' })
local black_hole = shells.setup({
    state('Pull') {
        acts.shell_act('ShlActBlackhole', {
            float0 = PULL_FRAMES, float1 = 0.25, float2 = PULL_RANGE, float3 = 30, TurnTo = 'NONE', Timeout = PULL_FRAMES + 50,
            collision = { acts.strike(vacuum, acts.sphere(1.6), 0, PULL_FRAMES), acts.strike(finish, acts.sphere(3), PULL_FRAMES + 2, PULL_FRAMES + 8) },
            Shl = { acts.spawn(scale, { CreateType = 'NEVER' }) },
            ActionVfx = { acts.vfx('efp_blackhole_00') }, SE = { acts.sound('se_gravity'), acts.sound('se_explosion', PULL_FRAMES + 2) },
            Quake = { acts.quake(0.24, 16, { StartFrame = PULL_FRAMES + 2 }) }, BodyVfx = { acts.burst('efp_blackhole_01', PULL_FRAMES + 2) },
        }),
        to('Close', 'IsTimeout'),
    },
    state('Close') { acts.shell_act('ShlActBlackholeDie', { TurnTo = 'NONE', Timeout = 4 }), to('Die', 'IsTimeout') },
    shells.die(),
}, { BgCollisionSize = 0.5 })

skills.define {
    id = BLACK_HOLE, name = 'ブラックホール', description = '前方に黒い穴を開いて敵を吸い込み、\n最後にまとめて押しつぶす。', emoji = '🕳️', element = DARK, mana = 3, power = 280, range = HOLE_AHEAD + PULL_RANGE,
    row = magic_row,
    flow = { spell('Start', nil, { circle = 'efp_cast_dark', frames = 14, shells = { released(black_hole, 14, { Position = { 0, 0, HOLE_AHEAD }, TurnTo = 'NONE' }) } }) },
}

-- Graviton Wave --------------------------------------------------------------------------------------------------------

-- A wide wave along the flick: whoever it reaches is dragged back towards the caster for half a second.
local wave = shells.setup({
    state('Fly') {
        acts.shell_act('ShlActGravitonWave', {
            physics = { SpeedXZ = 0.4 }, float0 = 0.3, float1 = 30, Timeout = 50,
            collision = { acts.strike(blow(GRAVITON_WAVE, 'dark', 'm', 100, { Blow = 0, NoSmash = true, HitDir = 'BLOW_SPREAD', Orientation = 'WIDE', Range = 'LONG' }), acts.capsule(0.7, { -2, 0, 0 }, { 2, 0, 0 })) },
            ActionVfx = { acts.vfx('efp_gravitonwave_00') }, SE = { acts.sound('se_gravity') },
        }),
        to('Die', 'IsHitScr'), to('Die', 'IsTimeout'),
    },
    shells.die { physics = { SpeedXZ = 0 } },
}, { BgCollisionSize = 0.7 })

skills.define {
    id = GRAVITON_WAVE, name = 'グラビトンウェーブ', description = '重力の波を放ち、\n当たった敵を自分のほうへ引き戻す。', emoji = '🌊', element = DARK, mana = 2, power = 190, range = 18,
    row = magic_row,
    flow = { spell('Start', nil, { circle = 'efp_cast_dark', frames = 10, shells = { released(wave, 10) } }) },
}

-- White Hole -----------------------------------------------------------------------------------------------------------

-- It opens ahead, and waits; whoever touches it sets off a burst of up to seventeen blows, and it waits again, until
-- its third wait is over.
local WHITE_AHEAD, WHITE_TOUCH = 3, 1.6
local burst_hit = blow(WHITE_HOLE, 'light', 's', 10, { MultiHit = 17, Blow = 8, NoSmash = true, HitDir = 'BLOW_SPREAD', Orientation = 'WIDE', HitStopTimer = 2 })
local white_hole = shells.setup({
    state('Start') { acts.shell_act('ShlActWhiteHoleStart', { Timeout = 20, TurnTo = 'NONE', SE = { acts.sound('se_warp') } }), to('Stay', 'IsTimeout') },
    state('Stay') {
        acts.shell_act('ShlActWhiteHole', { Busy = false, Timeout = 0, TurnTo = 'NONE', collision = { acts.strike(obj('AttackParam') { HitCheck = true, MultiHit = -1, AttackRate = 0, Orientation = 'WIDE' }, acts.sphere(WHITE_TOUCH)) } }),
        to('Burst', 'IsActionEnd'),
    },
    state('Burst') {
        acts.shell_act('ShlActWhiteHoleAttack', {
            Timeout = 60, TurnTo = 'NONE', collision = { acts.strike(burst_hit, acts.sphere(2.6)) },
            BodyVfx = { acts.burst('efp_whitehole_00') }, SE = { acts.sound('se_explosion') }, Quake = { acts.quake(0.16, 12) },
        }),
        to('Die', 'IsActionEnd', 'Count >= 3'), to('Die', 'IsTimeout', 'Count >= 3'), to('Stay', 'IsActionEnd'), to('Stay', 'IsTimeout'),
    },
    shells.die(),
    ints = { Count = 0 },
}, { ClassName = 'ShlWhiteHole', BgCollisionSize = 0.6 })

skills.define {
    id = WHITE_HOLE, name = 'ホワイトホール', description = '光の穴を開いて待ち受け、\n触れた敵に光を何度も浴びせる。', emoji = '⚪', element = LIGHT, mana = 3, power = 240, range = WHITE_AHEAD + WHITE_TOUCH,
    effects = { 'efp_wnd01_32' }, row = magic_row,
    flow = { spell('Start', nil, { circle = 'efp_cast_light', frames = 12, shells = { released(white_hole, 12, { Position = { 0, 0, WHITE_AHEAD }, TurnTo = 'NONE' }) } }) },
}

-- Graviton Wall --------------------------------------------------------------------------------------------------------

-- A wall slides along the flick, the faster the stronger the flick, striking what it passes, and stands where it meets
-- the arena's edge; the first blow that it lands there breaks it, and so does its caster's third turn. The legendary
-- wall stands twice as wide.
local wall_hit = blow(GRAVITON_WALL, 'dark', 'l', 100, { HitDir = 'BLOW_SPREAD', Orientation = 'WIDE' })
local slide_hit = blow(GRAVITON_WALL, 'dark', 'm', 60, { HitDir = 'BLOW_SPREAD', Orientation = 'WIDE' })
local function wall_shape(half) return acts.capsule(0.6, { -half, 0, 0 }, { half, 0, 0 }) end
local graviton_wall = shells.setup({
    state('Slide') {
        acts.shell_act('ShlActGravitonWallMove', {
            physics = { SpeedXZ = 0.5, Friction = 0 }, Timeout = 120, TurnTo = 'NONE', collision = { acts.strike(slide_hit, wall_shape(1.6)) },
            ActionVfx = { acts.vfx('efp_gravitonwall_00') }, SE = { acts.sound('se_gravity') },
        }),
        to('Wait', 'IsActionEnd'), to('Wait', 'IsTimeout'),
    },
    state('Wait') {
        acts.shell_act('ShlActGravitonWallWait', {
            Busy = false, Timeout = 0, TurnTo = 'NONE', physics = { SpeedXZ = 0 },
            collision = { acts.strike(wall_hit, wall_shape(1.6)) }, CollisionSequencePool = { acts.collision { acts.strike(wall_hit, wall_shape(3.2)) } },
            ActionVfx = { acts.vfx('efp_gravitonwall_00') },
        }),
        to('Die', 'IsActionEnd'),
    },
    -- A broken wall lies until the turn changes, when a guest may still hear from the host that it stands.
    state('Die') { acts.shell_act(nil, { Busy = false, Kill = true, Timeout = 0, TurnTo = 'NONE', BodyVfx = { acts.burst('efp_blast_dark') }, SE = { acts.sound('se_break') } }) },
}, { ClassName = 'ShlGravitonWall', BgCollisionSize = 0.6 })

skills.define {
    id = GRAVITON_WALL, name = 'グラビトンウォール', description = '重力の壁を飛ばし、\n端で止まった壁に触れた敵を打つ。', emoji = '🧱', element = DARK, mana = 2, power = 220, range = 20,
    row = magic_row,
    flow = { spell('Start', 'PlActGravitonWall', { circle = 'efp_cast_dark', frames = 10, shells = { released(graviton_wall, 10) } }) },
}
