-- The lights of an evolution: power gathering round the old form, the flash that hides the change, and the glow that
-- greets the new form.
local effects = require('art.effects')

local k = effects.kinds
local t = k.tones

effects.define {
    eve01_00 = { k.aura(t.light, 1.4, 1.5), k.raised(1, k.glitter(t.light.hot, 1.3)) },
    eve01_01 = { k.raised(1, k.burst(t.light, 2.4, 40)), k.pillar(t.light, 1.3, 0.9), k.ring(t.plain, 2.6) },
    eve01_02 = { k.blessing(t.light, 1.4), k.raised(1.2, k.sparkle(t.light.hot, 1.6, 30)) },
}
