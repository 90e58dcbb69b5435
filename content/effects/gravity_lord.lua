-- The gravity boss's pull, black hole, blast, barrier and graviton spheres.
local effects = require('art.effects')

local k, following = effects.kinds, effects.following
local t = k.tones

effects.define {
    -- The pull about its feet and at the hollow in its chest, then the black hole's strike from both.
    em018_002 = following { k.whirlwind(t.dark, 2.4), k.focus(t.dark, 1.6) },
    em018_003 = following { k.orb(t.dark, 0.9), k.aura(t.dark, 0.6, 18) },
    em018_004 = { k.explosion(t.dark, 2.2), k.burst(t.mana, 1.4, 18) },
    em018_005 = { k.ring(t.dark, 6.6), k.explosion(t.dark, 4), k.quake(4) },
    -- Abaddon: the glow that gathers on it, the ground that cracks and the wave that runs out to its reach.
    em018_013 = following { k.aura(t.dark, 1.6, 26), k.lightning(t.dark, 1.2) },
    em018_018 = { k.explosion(t.dark, 5), k.quake(5) },
    em018_020 = { k.ring(t.dark, 7.5), k.ring(t.mana, 6) },
    -- The barrier's shell, the graviton spheres and the wave off the punch.
    em018barrier_00 = following { k.barrier(t.mana, 2.4) },
    em018sphere_00 = following { k.orb(t.dark, 1.2), k.glitter(t.mana.hot, 0.6) },
    em018sphereburst_00 = { k.explosion(t.dark, 2.6), k.ring(t.dark, 3) },
    em018wave_00 = following { k.orb(t.mana, 1), k.trail(t.mana, 1.2) },
    em018dash_00 = following(k.dust_trail(1.4)),
}
