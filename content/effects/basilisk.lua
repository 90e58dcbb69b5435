-- The basilisk's poison and fire: its clouds and smoke, its balls, its flame barrier and the wall of hell fire.
local colors = require('art.colors')
local effects = require('art.effects')

local k, p, following = effects.kinds, effects.parts, effects.following
local t = k.tones

-- A sheet of the wall of flame, as wide as the arena.
local function fire_sheet(rate, size, height, color)
    return {
        p.flow('Flame', color or t.fire.color, rate, size, 0, {
            Shape = 'Box', BoxSize = { 26, 0.2, 0.4 }, StartSpeed = 3.2 * height, Lifetime = 0.55, queue = 'Overlay',
            ColorOverLife = { colors.rgba(t.fire.hot), colors.rgba(t.fire.color), colors.rgba(t.rage.color) },
        }),
    }
end

effects.define {
    poisonsmoke_00 = { k.pool(t.poison, 1.3), k.aura(t.poison, 1.3, 18) },
    poisonsmoke_01 = following(k.aura(t.poison, 1.1)),
    em036_ball = following { k.orb(t.poison, 0.75), k.trail(t.poison, 0.7) },
    -- A gust of the three-way breath, which the basilisk stretches as far as the wall.
    em036_breath = k.breath(t.poison, 3, 0.9),
    basiliskguard_00 = { k.barrier(t.fire, 2.3), k.aura(t.fire, 2, 10) },
    wnd01_62 = k.burst(t.fire, 1.1),
    wnd01_63 = fire_sheet(60, 0.9, 0.6, t.fire.hot),
    wnd01_64 = fire_sheet(140, 1.8, 1),
    wnd01_65 = fire_sheet(90, 1.4, 1.5),
}
