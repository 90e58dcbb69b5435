-- The poison mage: a blast laser at the nearest player and a frozen arrow at the farthest by turns, and for a player
-- who comes near, poison mist that leaves swamps behind.
local acts = require('battle.acts')
local enemies = require('battle.enemies')
local flow = require('flow')
local shells = require('battle.shells')

local state, to, act, shell_act, sphere, strike, attack = flow.state, flow.to, acts.act, acts.shell_act, acts.sphere, acts.strike, enemies.attack

local ENDED, DONE = 'IsActionEnd', 'IsMotionEnd'
local LASER, ARROW, MIST, SWAMP, ICICLE = 1, 2, 3, 4, 5
local LASER_MOVE, ARROW_MOVE, MIST_MOVE = 1, 2, 3
-- What a follower's over-drive raises its magic by, gentler than its own.
local FOLLOWER_OVERDRIVE = { AtkDamageRate1 = 1.15, AtkDamageRate2 = 1.3, AtkDamageRate3 = 1.5 }

local shots = require('battle.caster_shots') { laser = LASER, mist = MIST }

-- Its laser pushes whoever it strikes aside.
local laser = shells.enemy_setup {
    state('Start') {
        shell_act('ShlActEm012BakuenLaserStart', { ActionPhysicsParam = { SpeedXZ = { Value = 0.6 } }, ActionVfx = { acts.vfx('efp_em012_laser') }, SE = { acts.sound('se_fire') }, Timeout = 24, TurnTo = 'NONE' }),
        to('Move', 'IsTimeout'),
    },
    state('Move') {
        shell_act('ShlActEm052BakuenLaserUpdate', {
            physics = { SpeedXZ = 0.6 }, collision = { strike(attack(LASER, 'wood', 'l', { Range = 'LONG', PoisonValue = 30 }), sphere(0.7)) },
            ActionVfx = { acts.vfx('efp_ball_wood') }, Timeout = 120, TurnTo = 'NONE',
        }),
        to('Die', ENDED), to('Die', 'IsTimeout'),
    },
    state('Die') { shell_act('ShlActEmCommon', { Busy = false, physics = { SpeedXZ = 0 }, BodyVfx = { acts.burst('efp_blast_wood', 0, { CreateType = 'NEVER' }) } }) },
}

-- Its icicle edge: where it strikes, thirteen icicles gather overhead and fall on the spot together.
local ICICLE_RING = 1.2     -- the inner ring's radius; the outer one lies at twice this
local ICICLE_ABOVE_HEAD = 0.6

local icicle = obj('ShlSetup', {
    FsmFlow = acts.flow({
        state('Hover') { shell_act(nil, { physics = { SpeedXZ = 0, Friction = 0 }, TurnTo = 'NONE', Timeout = 300 }), to('Strike', 'CanHit'), to('Die', 'IsActionEnd'), to('Die', 'IsTimeout') },
        state('Strike') {
            shell_act(nil, { collision = { strike(attack(ICICLE, 'water', 's', { Range = 'LONG', FreezeValue = 15, Blow = 0 }), sphere(0.45)) }, TurnTo = 'NONE', Timeout = 120 }),
            to('Die', 'IsActionEnd'), to('Die', 'IsTimeout'),
        },
        shells.die(),
    }, { bools = { 'IsHit', 'IsHitScr', 'CanHit' }, triggers = { 'IsLimit' }, ints = { 'Level' } }),
    ClassName = 'ShlIcicleEdgeDrop', BgCollisionSize = 0.2, BgCollisionOfsZ = 0,
})

local icicle_edge = shells.enemy_setup({
    state('Move') {
        shell_act('ShlActEmCommon', {
            physics = { SpeedXZ = 0.5 }, collision = { strike(attack(ARROW, 'water', 'm', { Range = 'LONG', FreezeValue = 40 }), sphere(0.35)) },
            ActionVfx = { acts.vfx('efp_icepuck_00') }, SE = { acts.sound('se_arrow') }, Timeout = 180,
        }),
        to('Rain', 'IsHit'), to('Die', 'IsActionEnd'), to('Die', 'IsHitScr'), to('Die', 'IsTimeout'),
    },
    state('Rain') {
        shell_act('ShlActEm052IcicleEdgeHit', {
            physics = { SpeedXZ = 0 }, SE = { acts.sound('se_ice') }, float0 = ICICLE_RING, float3 = ICICLE_ABOVE_HEAD,
            Shl = { acts.spawn(icicle, { CreateType = 'NEVER' }) }, TurnTo = 'NONE', Timeout = 120,
        }),
        to('Die', 'IsActionEnd'), to('Die', 'IsTimeout'),
    },
    state('Die') { shell_act('ShlActEmCommon', { Busy = false, physics = { SpeedXZ = 0 }, BodyVfx = { acts.burst('efp_blast_water', 0, { CreateType = 'NEVER' }) } }) },
}, { ClassName = 'ShlIcicleEdge', BgCollisionSize = 0.35 })

local swamp = shells.setup({
    state('Lie') {
        shell_act('ShlActEm052PoisonMistSwampUpdate', {
            CollisionSequencePool = { acts.collision { strike(attack(SWAMP, 'wood', 's', { PoisonValue = 60, Blow = 0, ShrinkReaction = 'NONE', BlownReaction = 'NONE', HitStopTimer = 0 }), sphere(1.2)) } },
            Busy = false, Timeout = 0, TurnTo = 'NONE',
        }),
        to('Die', ENDED),
    },
    shells.die(),
}, { ClassName = 'ShlEm052PoisonMistSwamp', BgCollisionSize = 1.2 })

local function swamp_at(angle, delay) return acts.spawn(swamp, { Delay = delay, Position = { 2 * math.sin(math.rad(angle)), 0, 2 * math.cos(math.rad(angle)) }, TurnTo = 'NONE' }) end

enemies.family {
    number = 52, name = 'ポイズンメイジ', description = '近づく者には毒霧を浴びせ、\n足もとに毒の沼を残す。', race = 'HUMAN', species = 'SORCERER',
    stats = { hp = 420, atk = 150, magic = 240, defence = 35, magic_defence = 70 }, kinds = { enemies.PLAIN, enemies.ELITE },
    skills = { { magic = 140 }, { magic = 110 }, { magic = 35 }, { magic = 30 }, { magic = 45 } },
    parameters = { ints = { 'MovementType' } },
    motions = {
        cast = { like = 'cast', frames = 44 }, shoot = { like = 'shoot', frames = 32 },
        raise = { like = 'raise', frames = 44 }, atk03_s = { like = 'cast_s', frames = 16 }, atk03_l = { like = 'cast_l', frames = 50 }, atk03_e = { like = 'cast_e', frames = 34 },
    },
    effects = { 'efp_em012_laser', 'efp_wnd01_06', 'efp_poisonpool_00', 'efp_em012_mist', 'efp_blast_wood', 'efp_blast_water', 'efp_iceedge_02', 'efp_iceedge_03', 'efp_overdrive_lv1', 'efp_overdrive_lv2', 'efp_overdrive_lv3', 'efp_cast_plain' },
    bundle = { OptionalAssets = { swamp } },
    setup = { AdjustParam = obj('Em052AdjustParam') { overdrive = obj('OverdriveAdjustParam') { lv1 = FOLLOWER_OVERDRIVE } } },
    turn = function()
        local function movement(value) return ('MovementType == %d'):format(value) end
        return {
            -- An elite raises its own over-drive a level at the start of each of its turns.
            state('Think') { act('EmActStandby'), to('OverDrive', ('EnemyTypeId == %d'):format(enemies.ELITE)), to('Choose') },
            state('OverDrive') {
                act('Em052ActOverDrive', {
                    motion = { 'raise', vfx = { acts.vfx('efp_cast_plain', 0) }, se = { acts.sound('se_buff', 16) } },
                    Shl = { acts.spawn(shells.over_drive(), { CreateType = 'NEVER' }) },
                }),
                to('Choose', DONE),
            },
            state('Choose') { act('Em052ActThink'), to('AimLaser', movement(LASER_MOVE)), to('AimArrow', movement(ARROW_MOVE)), to('MistFire', movement(MIST_MOVE)), to('End', ENDED) },
            state('AimLaser') { act('EmActTurnToTarget', { Timeout = 30 }), to('Laser', ENDED), to('Laser', 'IsTimeout') },
            state('Laser') {
                act('EmActNormalAttack', {
                    motion = { 'cast', vfx = { acts.vfx('efp_cast_wood', 0) }, se = { acts.sound('se_cast', 4) } },
                    Shl = { acts.spawn(laser, { Delay = 18, Joint = 'R_Hand', TurnTo = 'NONE' }) }, Timeout = 100,
                }),
                to('End', 'IsTimeout'),
            },
            state('AimArrow') { act('EmActTurnToTarget', { Timeout = 30 }), to('Arrow', ENDED), to('Arrow', 'IsTimeout') },
            state('Arrow') {
                act('EmActNormalAttack', { motion = { 'shoot', se = { acts.sound('se_ice', 12) } }, Shl = { acts.spawn(icicle_edge, { Delay = 13, Joint = 'Chest', TurnTo = 'NONE' }) }, Timeout = 50 }),
                to('End', 'IsTimeout'),
            },
            state('MistFire') {
                act('Em052ActPoisonMistFire', {
                    motion = { 'atk03_s', se = { acts.sound('se_debuff', 4) } }, Shl = { acts.spawn(shots.mist, { CreateType = 'NEVER' }) },
                    float0 = 1.2, float1 = 0.25, int0 = 1, int1 = 80, int2 = 0, Timeout = 80,
                }),
                to('MistSwamp', 'IsTimeout'),
            },
            state('MistSwamp') {
                act('Em052ActPoisonMistSetSwamp', {
                    motion = 'atk03_l', Timeout = 40, Shl = { swamp_at(-50, 4), swamp_at(0, 10), swamp_at(50, 16) },
                }),
                to('End', ENDED),
            },
        }
    end,
}
