-- What falls in battle and flies to the HUD, and what the items used at a quest's start give.
local colors = require('art.colors')
local shapes = require('art.shapes')

-- `weight` is in thousandths of the defeats.
local function fruit(weight, effect)
    return merge({ DropRatio = weight, Speed = 0.03, SuckDistance = 1.5, SuckDistanceStand = 0.75, DecTurn = 3 }, effect)
end

asset('battle/common/fruit_setup.asset', obj('FruitSetup') {
    NikuS = fruit(110, { RecoveryHpRatio = 20 }),
    NikuM = fruit(45, { RecoveryHpRatio = 45 }),
    NikuL = fruit(10, { RecoveryHpRatio = 35, TargetAll = true }),
    AppleS = fruit(110, { RecoveryManaValue = 1 }),
    AppleM = fruit(40, { RecoveryManaValue = 2 }),
    AppleL = fruit(10, { RecoveryManaValue = 2, TargetAll = true }),
    MoveUp = fruit(25, { MoveUp = 3 }),
    MaxNum = 5, BossDropRatioInit = 0, BossDropRatioAdd = 0.03,
})

local coin = shapes.mesh {
    shapes.cylinder(0x9A5A14, { 0.4, 0.04 }),
    shapes.cylinder(colors.lighter(colors.gold, 0.15), { 0.34, 0.08 }),
    shapes.slab(colors.lighter(colors.gold, 0.8), shapes.star(5, 0.13, 0.06), 0.12, nil, { rot = { 90, 0, 0 }, bare = true }),
}

-- The burst itself emits the coins, sizes them and steers them.
template('battle/common/coin.prefab', node('Coin') {
    obj('DropCoin') {},
    obj('ParticleSystem') {
        PlayOnEnable = false, WorldSpace = true, Shape = 'Fountain', Spread = 28, Radius = 0.3,
        StartSpeed = 11, Variation = 0.35, Gravity = 55, Drag = 0.8, Lifetime = 10, Spin = 540, RandomRotation = true,
    },
    obj('ParticleRenderer') { Mesh = coin },
})

template('battle/common/chain_mana.prefab', node('ChainMana') { obj('ChainMana') {} })
template('battle/common/knock_down_sphere.prefab', node('KnockDownSphere') { obj('KnockDownSphere') {} })

asset('battle/common/raid_item_param.asset', obj('RaidItemParam') {
    AttackPowerAddValue = 150, AttackMagicAddValue = 150, DamageCutRate = 0.25, RecoveryMana = 3,
})
