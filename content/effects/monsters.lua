-- The attacks of enemies.
local props = require('art.props')
local effects = require('art.effects')

local k, p, following = effects.kinds, effects.parts, effects.following
local t = k.tones

local function rock(size) return following { k.model(props.rock(), size, { Spin = 300 }), k.dust_trail(size) } end

effects.define {
    em005guard_00 = { p.flash('Shield', t.steel.color, 1.8, 0.35, { at = { 0, 0.9, 0 } }), k.raised(0.9, k.hit(t.steel, 0.7)) },
    em020fire_00 = k.breath(t.fire, 4.5, 0.7),
    em027_00 = k.breath({ color = 0xC9C24A, hot = 0xF0EBA0 }, 3, 0.35),
    em023_11 = rock(1.2), em023_12 = rock(0.9), em023_13 = rock(0.75), em023_14 = rock(1.05),
    emremainingburning_00 = k.pool(t.fire, 1.3), poisonpool_00 = following(k.pool(t.poison, 1.5)),
    emwnd01_06 = following(k.vanish(t.dark, 0.6)),
    icepuck_00 = k.trail(t.ice, 1.1),
    icicle_00 = k.crystals(t.ice.color, 2.6, 3), icicle_02 = k.glitter(t.ice.color, 1.2),
    icicle_01 = { k.debris('Shard', t.ice.color, 1.5, 14), k.ring(t.ice, 1.8) },
    spider_00 = k.beam({ color = 0xE8E4F5, hot = 0xFFFFFF }, 1, 0.14), spider_01 = k.beam({ color = 0xC9C2E0, hot = 0xFFFFFF }, 1, 0.1),
}
