-- The magician's ice: the ball that bursts into shards, the blast that grows on its spot, the edge that calls down a
-- ring of icicles, and the diamond dust that hurts the frozen most.
local acts = require('battle.acts')
local casting = require('battle.casting')
local flow = require('flow')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to = flow.state, flow.to
local blow, spell, released, magic_row = melee.blow, casting.spell, casting.released, casting.magic_row

local WATER = 2
local ICE_BALL, ICE_BLAST, ICICLE_EDGE = 4002, 4003, 4012

-- Ice Ball -------------------------------------------------------------------------------------------------------------

-- The ball freezes what it strikes and bursts there into six shards; from the third level on it also bursts at the
-- wall, and its shards fly past the ordinary enemies that it struck, which a block of ice holds meanwhile.
local SHARDS = 6
local shard = shells.shot {
    speed = 0.5, radius = 0.4, frames = 20, vfx = 'efp_iceball_01', end_vfx = 'efp_blast_water',
    attack = blow(ICE_BALL, 'water', 's', 22, { AttackName = 'skill4002_shl_ice_ball_child', FreezeValue = 25, HitDir = 'BLOW_SPREAD', Orientation = 'WIDE' }),
}
local function shards(delay)
    local list = {}
    for index = 0, SHARDS - 1 do
        table.insert(list, acts.spawn(shard, { Delay = delay, Rotation = { 0, index * 360 / SHARDS, 0 }, TurnTo = 'NONE' }))
    end
    return list
end

-- The block stands on a frozen enemy and takes a little of its HP three times, until the caster's next turn.
local ice_block = shells.setup({
    state('Hold') {
        acts.shell_act('ShlActIceBallSubFreeze', { Busy = false, int0 = 3, int1 = 1, float0 = 20, Timeout = 0, TurnTo = 'NONE', ActionVfx = { acts.vfx('efp_iceball_02') } }),
        to('Die', 'IsActionEnd'),
    },
    shells.die(),
}, { ClassName = 'ShlBurn', AttachParam = { IsAttached = true } })

local ball_hit = blow(ICE_BALL, 'water', 'm', 60, { FreezeValue = 100, HitDir = 'BLOW_SPREAD', Range = 'LONG' })
local function flight(class, wall_shards)
    return acts.shell_act(class, {
        physics = { SpeedXZ = 0.42 }, Timeout = 150, collision = { acts.strike(ball_hit, acts.sphere(0.6)) },
        ActionVfx = { acts.vfx('efp_iceball_00') }, SE = { acts.sound('se_ice') },
        Shl = concat({ acts.spawn(ice_block, { CreateType = 'ON_HIT', TurnTo = 'NONE' }) }, wall_shards),
    })
end
local ice_ball = shells.setup({
    state('Start') { to('FlyLv3', 'Level >= 3'), to('Fly') },
    state('Fly') { flight(nil, {}), to('Burst', 'IsHit'), to('Die', 'IsHitScr'), to('Die', 'IsTimeout') },
    -- The wall's shards are made by the act as it meets the wall, never by the state.
    state('FlyLv3') {
        flight('ShlActIceBallMoveLv3Over', map(shards(0), function(entry) return merge(entry, { CreateType = 'NEVER' }) end)),
        to('BurstLv3', 'IsHit'), to('Die', 'IsHitScr'), to('Die', 'IsTimeout'),
    },
    state('Burst') { acts.shell_act(nil, { physics = { SpeedXZ = 0 }, Shl = shards(0), Timeout = 4, BodyVfx = { acts.burst('efp_blast_water') } }), to('Die', 'IsTimeout') },
    state('BurstLv3') {
        acts.shell_act('ShlActIceBallLv3Over', { physics = { SpeedXZ = 0 }, Shl = shards(0), Timeout = 4, BodyVfx = { acts.burst('efp_blast_water') } }),
        to('Die', 'IsTimeout'),
    },
    -- The ball lives on, unseen, until its shards are gone, for it weakens them on the bosses that it struck.
    shells.die { physics = { SpeedXZ = 0 }, Timeout = 30 },
}, { ClassName = 'ShlIceBall', BgCollisionSize = 0.6 })

skills.define {
    id = ICE_BALL, name = 'アイスボール', description = '氷の玉を放ち、当たった敵を凍らせて\n氷のかけらを飛び散らせる。', emoji = '🧊', element = WATER, mana = 2, power = 200, range = 16,
    effects = { 'efp_iceball_02' }, row = magic_row,
    flow = { spell('Start', nil, { circle = 'efp_cast_water', frames = 10, shells = { released(ice_ball, 10) } }) },
}

-- Ice Blast ------------------------------------------------------------------------------------------------------------

-- A crystal grows on the spot ahead for a moment, then bursts and freezes all round it.
local ICE_BLAST_AHEAD, ICE_BLAST_RADIUS = 5, 3
local ice_blast = shells.setup({
    state('Start') {
        acts.shell_act('ShlActIceBlastStart', { Timeout = 30, TurnTo = 'NONE', ActionVfx = { acts.vfx('efp_iceblast_00') }, SE = { acts.sound('se_ice') } }),
        to('Blast', 'IsTimeout'),
    },
    state('Blast') {
        acts.shell_act(nil, {
            collision = { acts.strike(blow(ICE_BLAST, 'water', 'l', 100, { FreezeValue = 70, HitDir = 'BLOW_SPREAD', Orientation = 'WIDE' }), acts.sphere(ICE_BLAST_RADIUS), 0, 6) },
            BodyVfx = { acts.burst('efp_iceblast_01') }, SE = { acts.sound('se_break') }, Quake = { acts.quake(0.18, 14) }, Timeout = 8,
        }),
        to('Die', 'IsTimeout'),
    },
    shells.die(),
}, { ClassName = 'ShlIceBlast' })

skills.define {
    id = ICE_BLAST, name = 'アイスブラスト', description = '前方に氷の結晶を生み出し、\n砕いて周りの敵を凍らせる。', emoji = '❄️', element = WATER, mana = 3, power = 260, range = ICE_BLAST_AHEAD + ICE_BLAST_RADIUS,
    row = magic_row,
    flow = { spell('Start', nil, { circle = 'efp_cast_water', frames = 14, shells = { released(ice_blast, 14, { Position = { 0, 0, ICE_BLAST_AHEAD } }) } }) },
}

-- Icicle Edge ----------------------------------------------------------------------------------------------------------

-- The edge flies until it strikes; then icicles gather over the point struck, seven or, from the third level, thirteen,
-- and fall on it together. Three icicles of four strike with the smaller pool shape.
local icicle_hit = blow(ICICLE_EDGE, 'water', 's', 14, { FreezeValue = 15, Blow = 0, NoSmash = true, HitDir = 'BLOW_SPREAD', Range = 'LONG' })
local icicle = obj('ShlSetup', {
    FsmFlow = acts.flow({
        state('Hover') { acts.shell_act(nil, { physics = { SpeedXZ = 0, Friction = 0 }, TurnTo = 'NONE', Timeout = 300 }), to('Strike', 'CanHit'), to('Die', 'IsActionEnd'), to('Die', 'IsTimeout') },
        state('Strike') {
            acts.shell_act('ShlActIcicleEdgeDrop', {
                collision = { acts.strike(icicle_hit, acts.sphere(0.55)) }, CollisionSequencePool = { acts.collision { acts.strike(icicle_hit, acts.sphere(0.35)) } },
                TurnTo = 'NONE', Timeout = 120,
            }),
            to('Die', 'IsActionEnd'), to('Die', 'IsTimeout'),
        },
        shells.die(),
    }, { bools = { 'IsHit', 'IsHitScr', 'CanHit' }, triggers = { 'IsLimit' }, ints = { 'Level' } }),
    ClassName = 'ShlIcicleEdgeDrop', BgCollisionSize = 0.2, BgCollisionOfsZ = 0,
})
local icicle_edge = shells.setup({
    state('Fly') {
        acts.shell_act(nil, {
            physics = { SpeedXZ = 0.55 }, Timeout = 150, collision = { acts.strike(blow(ICICLE_EDGE, 'water', 'm', 40, { FreezeValue = 30, Range = 'LONG' }), acts.sphere(0.45)) },
            ActionVfx = { acts.vfx('efp_icicleedge_00') }, SE = { acts.sound('se_arrow') },
        }),
        to('Rain', 'IsHit'), to('Die', 'IsHitScr'), to('Die', 'IsTimeout'),
    },
    state('Rain') {
        acts.shell_act('ShlActIcicleEdgeHit', {
            physics = { SpeedXZ = 0 }, float0 = 1.2, float3 = 0.6, SE = { acts.sound('se_ice') }, TurnTo = 'NONE', Timeout = 150,
            Shl = { acts.spawn(icicle, { CreateType = 'NEVER' }) },
        }),
        to('Die', 'IsActionEnd'), to('Die', 'IsTimeout'),
    },
    shells.die { physics = { SpeedXZ = 0 } },
}, { ClassName = 'ShlIcicleEdge', BgCollisionSize = 0.35 })

skills.define {
    id = ICICLE_EDGE, name = 'アイシクルエッジ', description = '氷の刃を放ち、当たった敵の頭上から\nつららの雨を降らせる。', emoji = '🗡️', element = WATER, mana = 3, power = 250, range = 16,
    effects = { 'efp_iceedge_02', 'efp_iceedge_03' }, row = magic_row,
    flow = { spell('Start', nil, { circle = 'efp_cast_water', frames = 12, shells = { released(icicle_edge, 12) } }) },
}

-- Diamond Dust ---------------------------------------------------------------------------------------------------------

-- A storm of ice over the middle of the arena: its dust strikes all round three times, and it raises an ice pillar over
-- every enemy, as large as the enemy's body, which strikes that enemy alone, a boss with a blow of its own. Every blow
-- is the harder, the more frozen its target.
local DIAMOND_DUST = 4031
local STORM_FRAMES = 84
local dust_blow = blow(DIAMOND_DUST, 'water', 'm', 30, { FreezeValue = 6, Blow = 10, NoSmash = true, HitDir = 'BLOW_SPREAD', Orientation = 'WIDE', HitStopTimer = 2 })
local pillar_blow = blow(DIAMOND_DUST, 'water', 'l', 70, {
    FreezeValue = 10, HitDir = 'BLOW_SPREAD', Orientation = 'WIDE',
    AttackParamPool = { blow(DIAMOND_DUST, 'water', 'l', 70, { FreezeValue = 10 }), blow(DIAMOND_DUST, 'water', 'l', 100, { FreezeValue = 5, Blow = 0, NoSmash = true }) },
})
local ARENA_REACH = 9
local dust = shells.setup({
    state('Strike') {
        acts.shell_act('ShlActDiamondDustHitMove', { TurnTo = 'NONE', Timeout = 8, collision = { acts.strike(dust_blow, acts.sphere(ARENA_REACH), 0, 4) } }),
        to('Die', 'IsTimeout'),
    },
    shells.die(),
})
local pillar = shells.setup({
    state('Rise') {
        acts.shell_act('ShlActDiamondDustChildMove', {
            TurnTo = 'NONE', Timeout = 40, BodyVfx = { acts.burst('efp_diamonddust_01') }, SE = { acts.sound('se_ice') },
            collision = { acts.strike(pillar_blow, acts.capsule(1, 0, { 0, 3, 0 }), 12, 18) },
        }),
        to('Die', 'IsTimeout'),
    },
    shells.die(),
}, { ClassName = 'ShlDiamondDustChild' })
local pillar_check = shells.setup({
    state('Seek') {
        acts.shell_act('ShlActDiamondDustHitCheckMove', {
            TurnTo = 'NONE', Timeout = 6, Shl = { acts.spawn(pillar, { CreateType = 'NEVER' }) },
            collision = { acts.strike(obj('AttackParam') { HitCheck = true, MultiHit = -1, AttackRate = 0, Orientation = 'WIDE' }, acts.sphere(ARENA_REACH)) },
        }),
        to('Die', 'IsTimeout'),
    },
    shells.die(),
})
local storm = shells.setup({
    state('Storm') {
        acts.shell_act('ShlActDiamondDustMove', {
            TurnTo = 'NONE', Timeout = STORM_FRAMES, ActionVfx = { acts.vfx('efp_diamonddust_00') }, SE = { acts.sound('se_blizzard') },
            Shl = { acts.spawn(dust, { Delay = 10, TurnTo = 'NONE' }), acts.spawn(dust, { Delay = 30, TurnTo = 'NONE' }), acts.spawn(dust, { Delay = 50, TurnTo = 'NONE' }), acts.spawn(pillar_check, { Delay = 56, TurnTo = 'NONE' }) },
        }),
        to('Die', 'IsTimeout'),
    },
    shells.die(),
}, { ClassName = 'ShlDiamondDust' })

skills.define {
    id = DIAMOND_DUST, name = 'ダイヤモンドダスト', description = '氷の嵐で敵全体を打ち、氷の柱を立てる。\n凍っている敵ほど大きなダメージ。', emoji = '💎', element = WATER, mana = 4, power = 300, range = 30,
    effects = { 'efp_diamonddust_00' }, row = magic_row,
    adjust = obj('DiamondDustAdjustParam') {
        -- Freeze is counted to 10000, where the body freezes.
        DamageUpFreezeThresholdMin = 2000, DamageUpRatioMin = 1, DamageUpFreezeThresholdMax = 8000, DamageUpRatioMax = 2,
        IcePillarScale = { { ModelSize = 'SMALL', IcePillarSize = 1 }, { ModelSize = 'LARGE', IcePillarSize = 1.5 }, { ModelSize = 'BOSS', IcePillarSize = 2.4 } },
        IcePillarDefaultScale = 1,
    },
    flow = {
        spell('Start', 'PlActDiamondDustMove', {
            circle = 'efp_cast_water', frames = 20, release_se = 'se_blizzard', shells = { released(storm, 20, { Position = { 0, 0, 0 }, TurnTo = 'NONE' }) },
            -- The cast never ends itself: the flow leaves it once the end motion is over.
            fields = { Timeout = casting.cast_frames(20) }, exits = { to('End', 'IsTimeout') },
        }),
    },
}
