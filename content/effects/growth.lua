-- The light of an awakening: the glow about each card, the flash of the change and the burst that shows the new form.
local effects = require('art.effects')

local k, p = effects.kinds, effects.parts
local t = k.tones

effects.define {
    eve01_brave_00 = k.aura(t.light, 0.4, 8),
    eve01_brave_01 = { k.sparkle(t.light.hot, 0.6, 14), p.flash('Ring', t.light.color, 1.4, 0.35) },
    eve01_brave_02 = { k.blessing(t.light, 0.5), p.flash('Halo', t.light.hot, 2, 0.5), k.sparkle(0xFFD13F, 0.7, 16) },
}

-- The smith's forge: the sparks of a blow on the anvil, and the flash of the finished piece.
effects.define {
    smith_00 = { p.streaks(0xFFB52E, 10, 0.18, 4, 0.3, { Shape = 'Dome', Gravity = 10 }), p.flash('Halo', 0xFFD27A, 0.4, 0.2) },
    smith_01 = { k.burst(t.light, 0.45, 16), p.flash('Halo', t.light.hot, 0.9, 0.45), k.sparkle(0xFFD13F, 0.22, 12) },
}
