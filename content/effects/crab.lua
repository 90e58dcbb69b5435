-- The crab boss: the spin of its roll, the markers of its missiles, its bubbles, its splash wave, its poison and its
-- black hole.
local colors = require('art.colors')
local effects = require('art.effects')

local k, p, following = effects.kinds, effects.parts, effects.following
local t = k.tones

-- A sheet of the splash wave, as wide as the arena.
local function water_sheet(rate, size, height, color)
    return {
        p.flow('Bubble', color or t.water.color, rate, size, 0, {
            Shape = 'Box', BoxSize = { 26, 0.2, 0.4 }, StartSpeed = 3 * height, Lifetime = 0.6, queue = 'Overlay',
            ColorOverLife = { colors.rgba(t.water.hot), colors.rgba(t.water.color), colors.rgba(t.water.color, 0.4) },
        }),
    }
end

effects.define {
    -- The roll's spin and the missile signs: red falls on the next player turn, yellow later.
    em008spin_00 = following { k.whirlwind(t.steel, 1.6) },
    attackrangered_00 = k.warning(1, 0xFF3D4F),
    attackrangeyellow_00 = k.warning(1, 0xFFD13F),
    em008missile_00 = following { k.orb(t.fire, 0.45), k.trail(t.fire, 0.4) },
    em008missileblast_00 = { k.explosion(t.fire, 1.6), k.dust(1.2, 6) },
    em008darkmissile_00 = following { k.orb(t.dark, 0.45), k.trail(t.dark, 0.4) },
    em008darkblast_00 = { k.explosion(t.dark, 1.6), k.ring(t.dark, 2.6) },
    -- The bubbles, the water ball and the splash wave.
    bigbubble_01 = following { p.lasting('Bubble', t.water.color, 2.2, { alpha = 0.55, Pulse = 0.05, PulseRate = 2 }), k.sparkle(t.water.hot, 0.9, 3) },
    em008bubbleburst_00 = { k.burst(t.water, 1.6, 14), k.ring(t.water, 1.6) },
    em008waterball_00 = following { k.orb(t.water, 1.3), k.trail(t.water, 1.1) },
    em008splash_00 = water_sheet(140, 1.8, 1),
    em008splash_01 = water_sheet(90, 1.4, 1.6),
    em008splash_02 = water_sheet(60, 0.9, 0.6, t.water.hot),
    -- The wood crab's poison: its pools, its breath and its mist.
    em008poisonpool_00 = { k.pool(t.poison, 1.4) },
    em008poisonbreath_00 = k.breath(t.poison, 4, 0.8),
    em008poisonmist_00 = { k.aura(t.poison, 1.6, 24), k.explosion(t.poison, 4) },
    em008poisoncharge_00 = following { k.aura(t.poison, 1.2, 16) },
    -- The dark crab's punch shell and black hole.
    em008darkpunch_00 = following { k.orb(t.dark, 0.8), k.trail(t.dark, 0.7) },
    em008blackhole_00 = following { k.whirlwind(t.dark, 2.2), k.orb(t.dark, 0.9) },
}
