-- The stage objects that defeated enemies leave: coins, orbs, treasure and fruit.
local acts = require('battle.acts')
local flow = require('flow')
local models = require('art.models')
local motions = require('art.motions')
local state, to = flow.state, flow.to

local prop_motions = motions.set('prop')
local controller = asset('battle/om/drop.controller', prop_motions.Controller)
local motion_list = asset('battle/om/drop.motion_list.asset', prop_motions.List)

local function act(class, motion, fields)
    return obj('FsmComponentOm') {
        ActionName = class,
        OmActParam = merge({ Busy = false, Motion0 = motion and { Motion = { MotionName = motion } } }, fields),
    }
end

local function drop_flow(description)
    return acts.flow(description, { bools = { 'IsMotionEnd', 'IsMotionLoopEnd' }, floats = { 'MotionFrame' } })
end

local function declare(number, class, prop, graph, shadow)
    asset(('battle/om/om%04d_om_bundle.asset'):format(number), obj('OmBundle') {
        OmModelSetup = obj('OmModelSetup') {
            Prefab = models.prop(prop).Prefab,
            ShadowType = shadow and 'CIRCLE' or 'NONE', ShadowScaleX = 0.7, ShadowScaleZ = 0.7,
        },
        OmSetup = obj('OmSetup') { ClassName = class, FsmFlow = graph, AnimatorController = controller, MotionList = motion_list },
    })
end

-- A collectible has one act, and the HUD takes it away.
local function collectible(number, class, act_class, prop, motion)
    declare(number, class, prop, drop_flow { state('Move') { act(act_class, motion) } })
end

collectible(101, 'Om0101', 'Om0101ActMove', 'coin')
collectible(300, 'Om0300', 'Om0300ActMove', 'orb', 'drop')
for index, grade in ipairs { 'bronze', 'silver', 'gold', 'rainbow' } do
    collectible(200 + index, 'OmTreasureBox', 'Om0201ActMove', 'chest_' .. grade, 'drop')
end
for index, grade in ipairs { 'bronze', 'silver', 'gold' } do
    collectible(210 + index, 'OmSecretNote', 'Om0211ActMove', 'note_' .. grade, 'drop')
end

local fruit_flow = asset('battle/om/fruit.flow.asset', drop_flow {
    ints = { 'DropType' },
    state('Start') { to('Drop', 'DropType == 0'), to('Appear') },
    state('Drop') { act('Om0401ActMove', 'drop', { Busy = true }), to('Wait', 'IsActionEnd') },
    state('Appear') { act(nil, 'appear'), to('Wait', 'IsMotionEnd') },
    state('Wait') { act('Om0401ActWait', 'float'), to('Assimilate', 'IsActionEnd') },
    state('Assimilate') { act('Om0401ActAssimilate'), to('Eaten', 'IsActionEnd') },
    state('Eaten') { act(nil, nil, { Kill = true }) },
})

for index, prop in ipairs { 'meat_s', 'meat_m', 'meat_l', 'apple_s', 'apple_m', 'apple_l', 'boots' } do
    declare(400 + index, 'Om0400', prop, fruit_flow, true)
end
