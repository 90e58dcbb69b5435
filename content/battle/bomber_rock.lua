-- The basilisk's bomber rock: it counts down after every players' turn, warns at one and explodes at none. A blow sets
-- it rolling off the walls and the other rocks until it runs into someone standing; water cools it for a turn. In its
-- frenzy the basilisk lays an arc of rocks, wakes them, marks some and launches them.
local acts = require('battle.acts')
local flow = require('flow')
local motions = require('art.motions')
local objects = require('battle.objects')

local state, to, act = flow.state, flow.to, objects.act
local ENDED, ABORTED = 'IsActionEnd', 'IsActionAbort'

local own_motions = motions.set('prop', {
    roll = { like = 'turn', frames = 40 },
    burst = { like = 'vanish', frames = 20, loop = false },
})
local RADIUS = 0.9
local body = acts.collision { acts.body(RADIUS) }
-- Whom a rolling rock runs into: it breaks there.
local bump = acts.attack { kind = 'blunt', weight = 's', SkillId = 'OM_SKILL01', AttackRate = 10, Blow = 20 }
-- The blast; the players take the entry of the pool, the boss and the other rocks the whole of it.
local blast = acts.attack {
    kind = 'fire', weight = 'l', SkillId = 'OM_SKILL01', Range = 'LONG', AttackName = 'bomber_rock', BurningValue = 30, Blow = 80,
    AttackParamPool = { acts.attack { kind = 'fire', weight = 'l', SkillId = 'OM_SKILL01', Range = 'LONG', AttackName = 'bomber_rock', AttackRate = 70, Blow = 80 } },
}
local function exploding(class)
    return act(class, 'burst', {
        Busy = true, CollisionSequence = acts.collision { acts.strike(blast, acts.sphere(2.6), 0, 8) }, Timeout = 30,
        BodyVfx = { acts.burst('efp_em023_burst_fire', 0) }, SE = { acts.sound('se_explosion') }, Quake = { acts.quake(0.25, 16) },
    })
end

objects.declare {
    number = 903, class = 'Om0903', prop = 'bomber_rock', shadow = 1.8,
    setup = {
        -- The wall turns a rolling rock back and stops one that is pushed, as it does the heroes.
        Collision = body, PushWeight = 300, PushScr = true, BgCollisionSize = RADIUS, BgCollisionOfsZ = 0, HpGaugeDisp = true,
        -- Its count stands over the rock's glowing top, not on the rock.
        UIOffset = 1.4,
        AnimatorController = asset('battle/om/om0903.controller', own_motions.Controller),
        MotionList = asset('battle/om/om0903.motion_list.asset', own_motions.List),
    },
    row = { name = '爆弾岩', hp = 2, atk_pl = 100, atk_em = 100 },
    element = 1,
    flow = acts.flow({
        state('Init') { act('Om0903ActInit', 'fw', { Busy = false }), to('Appear', ENDED), to('Disappear', 'ToDisappear') },
        state('Appear') {
            act('Om0903ActAppear', 'appear', { Busy = true, CollisionSequence = body, SE = { acts.sound('se_land') } }),
            to('FwFrensy', ENDED, 'IsFrensy'), to('Fw', ENDED),
        },
        state('Fw') {
            act('Om0903ActFw', 'roll', { CollisionSequence = body }),
            to('Disappear', 'ToDisappear'), to('Roll', 'ToRoll'), to('Sign', 'ToSign'),
        },
        state('Sign') {
            act('Om0903ActSign', 'pulse', { CollisionSequence = body }),
            to('Disappear', 'ToDisappear'), to('Explosion', 'ToExplosion'), to('Fw', 'ToCooldown'),
        },
        state('Roll') {
            act('Om0903ActRoll', 'roll', {
                Busy = true, CollisionSequence = acts.collision { acts.body(RADIUS), acts.strike(bump, acts.sphere(1)) },
                float0 = 0.45, float1 = 0.006, float2 = 0.55, float3 = 2.2, Timeout = 600,
            }),
            to('Disappear', 'ToDisappear'), to('Explosion', 'ToExplosion'), to('ExplosionFrensy', 'ToFrensy'), to('Fw', ABORTED),
            to('Explosion', 'IsTimeout'),
        },
        state('FwFrensy') {
            act('Om0903ActFwFrensy', 'roll', { CollisionSequence = body }),
            to('Disappear', 'ToDisappear'), to('Roll', 'ToRoll'), to('SignFrensy', 'ToSign'),
        },
        state('SignFrensy') {
            act('Om0903ActSignFrensy', 'pulse', { CollisionSequence = body }),
            to('Disappear', 'ToDisappear'), to('Roll', 'ToRoll'), to('ExplosionFrensy', 'ToExplosion'), to('FwFrensy', 'ToCooldown'),
        },
        state('Explosion') { exploding('Om0903ActExplosion'), to('die', 'IsTimeout') },
        state('ExplosionFrensy') { exploding('Om0903ActExplosionFrensy'), to('die', 'IsTimeout') },
        state('Disappear') { act('Om0903ActDisappear', 'burst', { Timeout = 20 }), to('die', 'IsTimeout') },
        state('die') { act('OmActDefault', nil, { Kill = true }) },
    }, {
        bools = { 'IsMotionEnd', 'IsMotionLoopEnd', 'IsFrensy', 'ToDisappear' }, floats = { 'MotionFrame' },
        triggers = { 'ToWait', 'ToRoll', 'ToSign', 'ToCooldown', 'ToExplosion', 'ToFrensy' },
    }),
}
