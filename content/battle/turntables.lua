-- The objects that swing round between turns: the catapult and the shooters.
local acts = require('battle.acts')
local flow = require('flow')
local objects = require('battle.objects')
local shells = require('battle.shells')

local state, to, act = flow.state, flow.to, objects.act

local NO_ELEMENT = 0
local BY_CODE = { CreateType = 'NEVER' }

local function attack(fields) return acts.attack(merge({ kind = 'blunt', SkillId = 'OM_SKILL01', Orientation = 'WIDE' }, fields)) end

-- Catapult -------------------------------------------------------------------------------------------------------------

-- The act reverses the hit's direction, so a backward hit flings the way the arrow points.
local fling = attack { weight = 'l', AttackRate = 0, Blow = 1000, BlownReaction = 'ROLLING_BLOWN', HitDir = 'BLOW_FORWARD', HitAngle = 180 }
local pad = acts.collision { acts.strike(fling, acts.sphere(0.5)) }
local catapult_effects = { acts.vfx('efp_catapult_01', 0, BY_CODE), acts.vfx('efp_catapult_02', 0, BY_CODE) }
local rider = shells.setup {
    state('Ride') {
        acts.shell_act('Om0907ShlActMove', { collision = { acts.strike(attack { weight = 'l' }, acts.sphere(0.9)) }, Timeout = 300 }),
        to('Die', 'IsActionEnd'),
        to('Die', 'IsTimeout'),
    },
    shells.die(),
}

objects.declare {
    number = 907, class = 'Om0907', prop = 'catapult', element = NO_ELEMENT, setup = { Collision = pad, UnBreakable = true },
    row = { name = 'カタパルト', hp = 1, atk_pl = 0, atk_em = 700 },
    flow = objects.flow {
        state('Active') {
            act('Om0907ActActive', nil, { CollisionSequence = pad, ActionVfx = catapult_effects, Shl = { acts.spawn(rider, BY_CODE) } }),
            to('Wait', 'ToWait'),
            to('Rotate', 'IsActionEnd'),
        },
        state('Wait') { act(nil, nil, { CollisionSequence = acts.collision {} }), to('Rotate', 'IsActionEnd') },
        state('Rotate') {
            act('Om0907ActRotate', nil, { Busy = true, CollisionSequence = acts.collision {}, ActionVfx = catapult_effects, float0 = 20, float1 = 90 }),
            to('Active', 'IsActionEnd'),
        },
    },
}

-- Shooters -------------------------------------------------------------------------------------------------------------

local body = acts.collision { acts.clip(acts.shape('damage push rebound', acts.sphere(0.6, nil, { Main = true, ReboundType = 1 }))) }
local bolt = shells.shot { class = 'ShlSensorRayArrow', attack = attack { kind = 'pierce', weight = 's' }, vfx = 'efp_flyingarrow_00', sound = 'se_arrow', speed = 0.6 }

local function shooter(number, name, sensor_class, sensor_radius, sensor_effect, angle)
    local line = acts.strike(attack { HitCheck = true }, acts.capsule(sensor_radius, { 0, 0, 1 }, { 0, 0, 13 }))
    local effects = { acts.vfx(sensor_effect, 0, BY_CODE), acts.vfx('efp_axe01_04', 0, BY_CODE) }
    local sensor = shells.setup({ state('Watch') { acts.shell_act(nil, { Busy = false, collision = { line }, ActionVfx = effects }) } }, { ClassName = sensor_class })
    local breaks = to('Break', 'IsActionEnd')
    objects.declare {
        number = number, class = 'Om0909', prop = 'turret', shadow = 1, element = NO_ELEMENT,
        row = { name = name, hp = 1, atk_pl = 250, atk_em = 500 },
        setup = { Collision = body, PushWeight = 100000, AdjustParam = obj('Om0909AdjustParam') { Angle = angle } },
        flow = objects.flow {
            state('Wait') { act('Om0909ActWait', 'fw', { CollisionSequence = body, Shl = { acts.spawn(sensor, BY_CODE) } }), breaks, to('Shot', 'IsMotionEnd') },
            state('Shot') {
                act('Om0909ActShot', 'fw', { CollisionSequence = body, Shl = { acts.spawn(bolt, BY_CODE) }, float0 = 50 }),
                breaks,
                to('Wait', 'IsMotionEnd'),
            },
            state('Break') { act('Om0909ActBreak', nil, { Timeout = 20, BodyVfx = { acts.burst('efp_instobjbomb_00') } }), to('Drop', 'IsTimeout') },
            state('Drop') { act('Om0909ActDropItem', nil, { Kill = true }) },
        },
    }
end

shooter(909, 'シューター', 'ShlSensorRay', 0.5, 'efp_squarerange_00', 0)
shooter(919, 'ビームシューター', 'ShlSensorRayAttack', 0.1, 'efp_wnd01_39', 0)
