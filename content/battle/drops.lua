-- The stage objects that defeated enemies leave: coins, orbs, treasure and fruit.
local flow = require('flow')
local objects = require('battle.objects')

local state, to, act = flow.state, flow.to, objects.act

-- A collectible has one act, and the HUD takes it away.
local function collectible(number, class, act_class, prop, motion)
    objects.declare { number = number, class = class, prop = prop, flow = objects.flow { state('Move') { act(act_class, motion) } } }
end

collectible(101, 'Om0101', 'Om0101ActMove', 'coin')
collectible(300, 'Om0300', 'Om0300ActMove', 'orb', 'drop')
for index, grade in ipairs { 'bronze', 'silver', 'gold', 'rainbow' } do
    collectible(200 + index, ('Om%04d'):format(200 + index), 'Om0201ActMove', 'chest_' .. grade, 'drop')
end
-- Only the bronze note has a class of its own.
for index, grade in ipairs { 'bronze', 'silver', 'gold' } do
    collectible(210 + index, index == 1 and 'Om0211' or 'OmSecretNote', 'Om0211ActMove', 'note_' .. grade, 'drop')
end

local fruit_flow = asset('battle/om/fruit.flow.asset', objects.flow {
    ints = { 'DropType' },
    state('Start') { to('Drop', 'DropType == 0'), to('Put', 'DropType == 1'), to('Change') },
    state('Drop') { act('Om0401ActMove', 'drop', { Busy = true }), to('Wait', 'IsActionEnd') },
    state('Put') { act('Om0401ActPut', 'appear'), to('Wait', 'IsActionEnd', 'IsMotionEnd') },
    state('Change') { act('Om0401ActChange', 'appear'), to('Wait', 'IsActionEnd', 'IsMotionEnd') },
    state('Wait') { act('Om0401ActWait', 'float'), to('Assimilate', 'IsActionEnd') },
    state('Assimilate') { act('Om0401ActAssimilate'), to('Eaten', 'IsActionEnd') },
    state('Eaten') { act(nil, nil, { Kill = true }) },
})

for index, prop in ipairs { 'meat_s', 'meat_m', 'meat_l', 'apple_s', 'apple_m', 'apple_l', 'boots' } do
    objects.declare { number = 400 + index, class = 'Om0400', prop = prop, flow = fruit_flow, shadow = 0.7 }
end
