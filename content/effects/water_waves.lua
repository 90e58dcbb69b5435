-- The water waves of the warrior's Wave Rider and the magician's Splash Press: each is three sheets as wide as the
-- arena, a low surge, the crest and its spray.
local colors = require('art.colors')
local effects = require('art.effects')

local k, p = effects.kinds, effects.parts
local t = k.tones

local function sheet(rate, size, height, color, fade)
    return {
        p.flow('Bubble', color or t.water.color, rate, size, 0, {
            Shape = 'Box', BoxSize = { 26, 0.2, 0.4 }, StartSpeed = 3 * height, Lifetime = 0.6, queue = 'Overlay',
            ColorOverLife = { colors.rgba(t.water.hot), colors.rgba(color or t.water.color), colors.rgba(t.water.color, fade or 0.4) },
        }),
    }
end

effects.define {
    waverider03 = sheet(150, 1.9, 1.1),
    waverider02 = sheet(100, 1.5, 1.9, t.ice.color),
    waverider01 = sheet(70, 0.9, 0.7, t.water.hot, 0.2),
    wnd01_22 = sheet(140, 1.8, 1),
    wnd01_52 = sheet(90, 1.4, 1.6),
    wnd01_23 = sheet(60, 0.9, 0.6, t.water.hot),
}
