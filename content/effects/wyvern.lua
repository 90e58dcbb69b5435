-- The wyvern: the wind of its rush, its bite by element, and its five breaths with the thunder and poison of two.
local effects = require('art.effects')

local k, following = effects.kinds, effects.following
local t = k.tones

-- The tone of each element, by its number: none, fire, water, wood, light, dark.
local TONES = { [0] = t.steel, t.fire, t.water, t.wood, t.light, t.dark }

local defined = {
    em003rush_00 = { k.dust(1.2), k.trail(t.wind, 1.2) },
    em003breath_02 = following { k.orb(t.water, 1.4), k.trail(t.water, 1.2) },
    em003breathwater_00 = { k.explosion(t.water, 3.6), k.ring(t.water, 4.2) },
    em003breathfire_00 = following(k.with({ at = { 0, 1.2, 0.6 } }, k.breath(t.fire, 7, 1.2))),
    em003breathdark_00 = following(k.with({ at = { 0, 1.2, 0.6 } }, k.breath(t.dark, 7, 1.2))),
    em003thunder_00 = { k.lightning(t.thunder, 1.6), k.ring(t.thunder, 1.6) },
    em003poison_00 = following { k.orb(t.poison, 0.7), k.trail(t.poison, 0.6) },
    em003poisonpool_00 = { k.pool(t.poison, 1.3), k.burst(t.poison, 1.2, 10) },
    em003spin_00 = { k.whirlwind(t.wind, 3) },
}
for element = 0, 5 do
    defined[('em003bite_%02d'):format(element)] = { k.slash(TONES[element], 1.4), k.burst(TONES[element], 1.1, 8) }
end
effects.define(defined)
