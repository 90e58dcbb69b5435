-- The helmet crab: the circle in which a minion of its is about to climb out of the sand, and the blast of its head
-- strike on the arena floor.
local effects = require('art.effects')

local k = effects.kinds
local t = k.tones

effects.define {
    em046call_00 = { k.magic_circle(t.water, 0.9), k.dust(0.8, 6), k.ring(t.water, 1) },
    em046head_00 = { k.explosion(t.earth, 3.5), k.quake(3), k.debris('Shard', t.earth.color, 1.2) },
}
