-- The basilisk's mushroom: planted small, middle or large, it grows before every players' turn, warns once it is
-- large and then bursts into a cloud of poison that stays until the basilisk inhales it. Set on fire, it blows up and
-- burns enemies too.
local acts = require('battle.acts')
local flow = require('flow')
local motions = require('art.motions')
local objects = require('battle.objects')

local state, to, act = flow.state, flow.to, objects.act
local ENDED = 'IsActionEnd'

local own_motions = motions.set('prop', {
    dm = { like = 'shake', frames = 18, loop = false },
    grow = { like = 'appear', frames = 24, loop = false },
    burst = { like = 'vanish', frames = 20, loop = false },
})
local body = acts.collision { acts.body(0.7) }
local cloud = acts.attack {
    kind = 'wood', weight = 's', SkillId = 'OM_SKILL01', Range = 'LONG', PoisonValue = 40, Blow = 0, ShrinkReaction = 'NONE', BlownReaction = 'NONE', HitStopTimer = 0,
}
local blaze = acts.attack {
    kind = 'fire', weight = 'l', SkillId = 'OM_SKILL01', Range = 'LONG', BurningValue = 40, Blow = 60,
    -- The players are burnt by a milder blast than the enemies.
    AttackParamPool = { acts.attack { kind = 'fire', weight = 'm', SkillId = 'OM_SKILL01', Range = 'LONG', BurningValue = 20, AttackRate = 60 } },
}

-- The exits of a mushroom that still stands: set on fire, struck, or sent away by its boss.
local function standing(...)
    return to('Burn', 'ToBurning'), to('Damage', 'ToDamage'), to('Erase', 'ToDie'), to('Erase', 'IsDead'), ...
end

objects.declare {
    number = 901, class = 'Om0901', prop = 'poison_mushroom', shadow = 1.6,
    setup = {
        Collision = body, PushWeight = 9999, HpGaugeDisp = true,
        -- Its count stands over the cap, grown or not, not on the mushroom.
        UIOffset = 1.5,
        AnimatorController = asset('battle/om/om0901.controller', own_motions.Controller),
        MotionList = asset('battle/om/om0901.motion_list.asset', own_motions.List),
        AdjustParam = obj('Om0901AdjustParam') {
            PoisonScaleS = 0.8, PoisonScaleM = 1.1, PoisonScaleL = 1.5, PoisonShadowScaleS = 1, PoisonShadowScaleM = 1.3, PoisonShadowScaleL = 1.7,
        },
    },
    row = { name = '毒キノコ', hp = 500, atk_pl = 100, atk_em = 100 },
    element = 3,
    flow = acts.flow({
        state('Appear') {
            act('Om0901ActAppear', 'appear', { Busy = true, CollisionSequence = body }),
            to('Explode', ENDED, 'ForceExplosion'), to('Sign', ENDED, 'Mode >= 3'), to('Fw', ENDED),
        },
        state('Fw') { act('Om0901ActFw', 'fw', { CollisionSequence = body }), standing(to('Grow', ENDED)) },
        state('Grow') {
            act('Om0901ActChange', 'grow', { Busy = true, CollisionSequence = body, SE = { acts.sound('se_cast') } }),
            to('Explode', ENDED, 'Mode >= 4'), to('Sign', ENDED, 'Mode == 3'), to('Fw', ENDED),
        },
        state('Sign') { act('Om0901ActSign', 'pulse', { CollisionSequence = body }), standing(to('Explode', ENDED)) },
        state('Damage') {
            act('Om0901ActDamage', 'dm', { CollisionSequence = body }),
            to('Burn', 'ToBurning'), to('Erase', 'IsDead'), to('Erase', 'ToDie'), to('Sign', ENDED, 'Mode == 3'), to('Fw', ENDED),
        },
        state('Explode') {
            act('Om0901ActExplosion', 'burst', { Busy = true, ActionVfx = { acts.burst('efp_em023_burst_wood', 0, { CreateType = 'NEVER' }) }, SE = { acts.sound('se_break') } }),
            to('Cloud', ENDED),
        },
        -- The cloud poisons whoever walks into it, until the basilisk breathes it in.
        state('Cloud') {
            act('Om0901ActWait2', nil, { CollisionSequence = acts.collision { acts.strike(cloud, acts.sphere(1.6)) } }),
            to('Erase', 'IsDead'), to('Erase', 'ToDie'),
        },
        state('Burn') {
            act('Om0901ActBreakFire', nil, {
                Busy = true, CollisionSequence = acts.collision { acts.strike(blaze, acts.sphere(2.6), 0, 8) }, Timeout = 30,
                BodyVfx = { acts.burst('efp_em023_burst_fire', 0) }, SE = { acts.sound('se_explosion') }, Quake = { acts.quake(0.2, 14) },
            }),
            to('End', 'IsTimeout'),
        },
        state('Erase') { act('Om0901ActErase', 'burst', { Timeout = 24 }), to('End', 'IsTimeout') },
        state('End') { act('OmActDefault', nil, { Kill = true }) },
    }, {
        bools = { 'IsMotionEnd', 'IsMotionLoopEnd' }, floats = { 'MotionFrame' },
        triggers = { 'ToWait', 'ForceExplosion', 'ToDamage', 'ToBurning', 'ToDie' }, ints = { 'Mode', 'PoisonLevel' },
    }),
}
