-- The shield knight's glows, sparks and thunder.
local effects = require('art.effects')

local k, following = effects.kinds, effects.following
local t = k.tones

effects.define {
    em007head_00 = following(k.aura(t.dark, 0.5, 8)), em007headangry_00 = following(k.aura(t.rage, 0.7, 16)),
    em007eyes_00 = following(k.glitter(t.dark.hot, 0.5)), em007eyes_04 = following(k.glitter(t.light.hot, 0.5)),
    em007swordlight_00 = following(k.aura(t.dark, 0.45, 10)), em007swordlight_04 = following(k.aura(t.light, 0.45, 10)),
    em007headthunder_04 = following { k.aura(t.thunder, 0.5, 10), k.sparkle(t.thunder.hot, 0.5, 4) },
    em007shieldthunder_00 = following { k.aura(t.thunder, 0.8, 16) }, em007swordthunder_00 = following { k.aura(t.thunder, 0.6, 18) },
    em007bodythunder_00 = following { k.aura(t.thunder, 1.4, 22), k.sparkle(t.thunder.hot, 1.2, 6) },
    em007guard_00 = k.hit(t.steel, 0.9), em007shieldbreak_00 = { k.hit(t.steel, 1.6), k.debris('Shard', t.steel.color, 1.4, 12) },
    em007break_00 = k.burst(t.thunder, 1.2), em007break_01 = { k.explosion(t.thunder, 3), k.lightning(t.thunder, 1.2) },
    em007thundercircle_00 = { k.ring(t.thunder, 3), k.lightning(t.thunder, 1.4), k.burst(t.thunder, 2.5, 20) },
    em007charge_00 = following { k.aura(t.thunder, 1.1, 24), k.lightning(t.thunder, 0.9) },
    em007swordspin_00 = following { k.whirlwind(t.dark, 1.1) }, em007swordspin_04 = following { k.whirlwind(t.light, 1.2), k.aura(t.thunder, 0.6, 12) },
    em007shieldspin_00 = following { k.trail(t.steel, 1.2) }, em007shieldfall_00 = following { k.trail(t.steel, 0.9) },
    em007wave_00 = following { k.orb(t.thunder, 1.1), k.trail(t.thunder, 1.2) },
    em007thunderfall_00 = { k.lightning(t.thunder, 0.9), k.ring(t.thunder, 1.2) },
}
