-- The slime mother's eggs and its rush.
local effects = require('art.effects')

local k, following = effects.kinds, effects.following
local t = k.tones

effects.define {
    spiderchildren_02 = k.burst(t.poison, 0.9, 10),
    em004rush_00 = k.dust(0.9, 4),
    em028egg_00 = following { k.orb(t.poison, 0.7), k.trail(t.poison, 0.7) },
    em028hatch_00 = { k.burst(t.poison, 1.1), k.ring(t.poison, 1.2) },
}
