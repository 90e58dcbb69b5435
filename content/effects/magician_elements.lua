-- The magician's storms, fire, water and wood.
local effects = require('art.effects')
local props = require('art.props')

local k, p, following = effects.kinds, effects.parts, effects.following
local t = k.tones

effects.define {
    -- A thunder-storm bolt, as wide as its blow.
    thunderstorm_00 = { k.lightning(t.thunder, 1.4), k.ring(t.thunder, 1.6) },
    -- The arc stream, as long and as wide as its reach at full size; its shell scales it as it swells.
    arcstream_00 = following(k.with({ at = { 0, 0.7, 4.7 } }, { k.beam(t.thunder, 8.6, 1.8), k.lightning(t.thunder, 0.8) })),
    deamonsbreath_00 = following { k.flames(t.fire, 1.5), k.whirlwind(t.dark, 1.3) },
    phoenix_01 = following { k.flames(t.fire, 1.8), k.trail(t.fire, 1.8) },
    aquatornado_00 = following { k.whirlwind(t.water, 1.3), k.raised(1.1, k.whirlwind(t.ice, 1.7)) },
    -- The geyser's jet is ten units long at scale 1, from its shell forward; its shell stretches it to the wall.
    aquageyser_00 = k.with({ at = { 0, 0.6, 5 } }, k.beam(t.water, 10, 1.2)),
    aquageyser_01 = { k.pillar(t.water, 1), k.burst(t.water, 1.2) },
    eden_00 = following { k.pool(t.wood, 1.6), k.pillar(t.wood, 1.2), k.orbit('Leaf', t.wood.color, 6, 1.2, 0.5, 1.4) },
    eden_01 = k.burst(t.wood, 1.4),
    edenfruit_00 = following { k.orb(t.mana, 0.45), k.glitter(t.mana.hot, 0.4) },
    leafcutter_00 = following { p.lasting('Crescent', t.wood.color, 1.4, { Align = 'Heading', at = { 0, 0.7, 0 } }), k.orbit('Leaf', t.wood.color, 3, 0.5, 0.4, 0.7) },
    leafcutter_01 = k.burst(t.wood, 0.9),
    -- The sunflower's glow, its beam, the beam's burst on the ground and a falling petal.
    sun_06 = following { k.aura(t.light, 1.4), k.glitter(t.light.hot, 1) },
    sun_11 = k.with({ at = { 0, 0, 0 } }, k.orb(t.light, 0.35)),
    sun_10 = { k.burst(t.light, 1.2), k.ring(t.light, 1.3) },
    sun_12 = following(k.orbit('Leaf', 0xFFD23F, 2, 0.2, 0.35, 0)),
    -- Increase's knives of light as they hang, fly and break, and the mark of the final blow.
    ic_00 = following { k.model(props.knife(), 0.9), k.glitter(t.light.hot, 0.3) },
    ic_02 = following { k.model(props.knife(), 0.9), k.trail(t.light, 0.5) },
    ic_01 = k.burst(t.light, 0.6),
    ic_03 = following { k.focus(t.light, 0.9), k.burst(t.light, 1) },
}
