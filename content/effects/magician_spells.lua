-- The magician's ice, gravity, poison and vine spells.
local effects = require('art.effects')

local k, following = effects.kinds, effects.following
local t = k.tones

effects.define {
    -- Ice Ball: the ball, a shard of its burst and the block of ice on whom it froze.
    iceball_00 = following { k.orb(t.ice, 0.8), k.glitter(t.ice.hot, 0.5) }, iceball_01 = following(k.orb(t.ice, 0.35)),
    iceball_02 = following(k.crystals(t.ice.color, 1.3, 6, 0.7)),
    -- Ice Blast: the crystal that grows on its spot, and its burst, as wide as its blow.
    iceblast_00 = { k.crystals(t.ice.color, 1.6, 6), k.magic_circle(t.ice, 1.5) }, iceblast_01 = { k.explosion(t.ice, 3), k.debris('Shard', t.ice.color, 1.6) },
    icicleedge_00 = following { k.trail(t.ice, 0.6), k.crystals(t.ice.color, 0.6, 1) },
    -- Diamond Dust: the storm over the arena and one pillar, one hero wide at scale 1.
    diamonddust_00 = following { k.whirlwind(t.ice, 6), k.glitter(t.ice.hot, 5) }, diamonddust_01 = { k.crystals(t.ice.color, 1.4, 4), k.pillar(t.ice, 0.9) },
    -- Black Hole: the hole that pulls, as wide as its pull, and its last blow.
    blackhole_00 = following { k.orb(t.dark, 1.2), k.whirlwind(t.dark, 3) }, blackhole_01 = k.explosion(t.dark, 3),
    gravitonwave_00 = following { k.whirlwind(t.dark, 2), k.trail(t.dark, 1.4) },
    -- White Hole: the swirl that marks it while it waits, and a burst as wide as its blows.
    wnd01_32 = k.whirlwind(t.light, 1.6), whitehole_00 = { k.explosion(t.light, 2.6), k.ring(t.light, 2.6) },
    -- Graviton Wall: a row of dark orbs as wide as the plain wall's blow.
    gravitonwall_00 = following { k.orbit('Crescent', t.dark.color, 6, 1.6, 0.7, 0.6), k.aura(t.dark, 1.2), k.glitter(t.dark.hot, 1) },
}

effects.define {
    -- Poison Mist: a pool, as wide as its poison, with the mist over it.
    poisonmist_00 = following { k.pool(t.poison, 1.3), k.smoke(1.6, t.poison.color, 6) },
}

effects.define {
    -- Ivy Drain: the coil round a wrapped enemy, and the drained life on its way.
    wnd01_27 = { k.ring(t.wood, 1.2), k.burst(t.wood, 1, 10) }, ivydrain_00 = following { k.orb(t.heal, 0.5), k.glitter(t.heal.hot, 0.4) },
}

effects.define {
    -- Iron Maiden: the two shells that shut it, the cage round the caught body and the mark at its feet.
    ironmaiden_01 = following { k.orb(t.steel, 0.45), k.trail(t.dark, 0.6) },
    wnd01_34 = { k.raised(0.9, k.barrier(t.steel, 0.9)), k.orbit('Sword', t.steel.color, 6, 0.9, 0.7, 0.9) },
    ironmaiden_00 = k.marker(t.dark.color, 1.1, 6),
}
