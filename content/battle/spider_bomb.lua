-- The spider's bomb: it sits in the middle of the arena and goes off at the end of the next players' turn, catching
-- whom it touches in webs and spreading the spider's web; broken first, it takes the web with it.
local acts = require('battle.acts')
local flow = require('flow')
local motions = require('art.motions')
local objects = require('battle.objects')


local state, to, act = flow.state, flow.to, objects.act
local ENDED = 'IsActionEnd'

local own_motions = motions.set('prop', {
    dm = { like = 'shake', frames = 18, loop = false },
    swell = { like = 'pulse', frames = 60, loop = false },
    burst = { like = 'vanish', frames = 40, loop = false },
})
local body = acts.collision { acts.body(1.4) }
local blast = acts.attack { kind = 'blunt', weight = 'l', SkillId = 'OM_SKILL01', Blow = 60, Orientation = 'WIDE', Range = 'LONG' }

objects.declare {
    number = 902, class = 'Om0902', prop = 'spider_bomb', shadow = 2,
    setup = {
        Collision = body, PushWeight = 9999, HpGaugeDisp = true,
        -- Its count stands over the lit fuse, not on the bomb.
        UIOffset = 2,
        AnimatorController = asset('battle/om/om0902.controller', own_motions.Controller),
        MotionList = asset('battle/om/om0902.motion_list.asset', own_motions.List),
    },
    row = { name = 'クモの爆弾', hp = 1, atk_pl = 200, atk_em = 0 },
    flow = acts.flow({
        state('Wait') {
            act('Om0902ActWait', 'fw', { CollisionSequence = body }),
            to('Explode', 'ToExplode'), to('Burn', 'ToBurn'), to('Die', 'IsDead'),
        },
        state('Explode') {
            act('Om0902ActExplode', 'swell', {
                Busy = true, CollisionSequence = acts.collision { acts.strike(blast, acts.sphere(4.2), 26, 34) },
                BodyVfx = { acts.burst('efp_spiderbombblast_00', 26) }, SE = { acts.sound('se_explosion', 26) }, Quake = { acts.quake(0.25, 18, { StartFrame = 26 }) },
            }),
            to('End', ENDED),
        },
        state('Burn') { act('Om0902ActDie', 'burst', { Busy = true, ActionVfx = { acts.burst('efp_spiderbombburn_00', 0, { CreateType = 'NEVER' }) }, SE = { acts.sound('se_explosion') } }), to('End', ENDED) },
        state('Die') { act('Om0902ActDie', 'burst', { Busy = true, ActionVfx = { acts.burst('efp_spiderbombbreak_00', 0, { CreateType = 'NEVER' }) }, SE = { acts.sound('se_break') } }), to('End', ENDED) },
        state('End') { act('OmActDefault', nil, { Kill = true }) },
    }, { bools = { 'IsMotionEnd', 'IsMotionLoopEnd', 'ToExplode', 'ToBurn' }, floats = { 'MotionFrame' }, triggers = { 'ToWait' } }),
}
