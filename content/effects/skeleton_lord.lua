-- The skeleton lord: the strength it draws from an eaten skeleton, and the glow on its blade after an elite.
local effects = require('art.effects')

local k, following = effects.kinds, effects.following
local t = k.tones

effects.define {
    em021eatup_00 = following { k.aura(t.rage, 1.4, 12), k.burst(t.rage, 1.6, 14), k.ring(t.rage, 1.8) },
    em021eatup_01 = following { k.aura(t.dark, 1.6, 16), k.burst(t.dark, 2, 18), k.ring(t.dark, 2.2), k.pillar(t.dark, 1.2, 1) },
    em021sword_00 = following { k.aura(t.dark, 0.8, 14), k.glitter(t.dark.color, 0.6) },
}
