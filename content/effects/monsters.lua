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
    em023_impact = k.quake(1.9), em023_bolt = { k.lightning(t.thunder, 1.5), k.ring(t.thunder, 1.7) },
    em023_bite = k.with({ at = { 0, 1, 1.2 } }, k.slash(t.plain, 2.6)),
    em023_laser = { p.flash('Glow', t.fire.hot, 3, 0.4, { at = { 0, 1, 0 } }), k.breath(t.fire, 10, 0.35) },
    em023_flame = following { k.flames(t.fire, 1.4), k.trail(t.fire, 1.4) },
    em016_flame_light = following { k.flames(t.light, 1.4), k.trail(t.light, 1.4) },
    -- The fire wyrm's flame, as the development scenes' effect check shows it.
    em016_03 = following { k.flames(t.fire, 1.4), k.trail(t.fire, 1.4) },
    em016_aura_fire = following(k.aura(t.fire, 1.6)), em016_aura_light = following(k.aura(t.light, 1.6)),
    em023_burst_fire = k.explosion(t.fire, 4), em023_burst_water = k.explosion(t.ice, 4.5), em023_burst_wood = k.explosion(t.poison, 4.5),
    em038_cyclone = following(k.whirlwind(t.wind, 3)),
    emwnd01_06 = k.burst(t.fire, 1),
    icepuck_00 = { k.crystals(t.ice.color, 0.75, 5), k.trail(t.ice, 0.6) },
    icicle_00 = k.crystals(t.ice.color, 2.6, 3), icicle_02 = k.glitter(t.ice.color, 1.2),
    icicle_01 = { k.debris('Shard', t.ice.color, 1.5, 14), k.ring(t.ice, 1.8) },
    em025_pool_fire = k.pool(t.fire, 1), em025_pool_water = k.pool(t.ice, 1), em025_pool_wood = k.pool(t.poison, 1),
    em025_pool_light = k.pool(t.light, 1), em025_pool_dark = k.pool(t.dark, 1),
    em012_laser = k.beam(t.fire, 10, 0.5), em012_graviball = following { k.orb(t.dark, 1.1), k.whirlwind(t.dark, 1.2) },
    em012_thunder = following { k.orb(t.thunder, 0.8), k.lightning(t.thunder, 0.6) }, em012_tesla = following { k.lightning(t.thunder, 1.4), k.aura(t.thunder, 1) },
    em012_ivy = following { k.trail(t.wood, 1), k.orb(t.wood, 0.5) }, em012_mist = following(k.smoke(1.4, 0x9CCB5A)),
    em012_heal = following(k.orb(t.love, 0.6)), em012_iceblast = { k.crystals(t.ice.color, 2.2, 6), k.ring(t.ice, 2.4) },
    em012_graviton = { k.whirlwind(t.dark, 3), k.ring(t.dark, 3.2) }, overdrive_01 = following(k.aura(t.rage, 1.4)),
    emwnd01_47 = { k.lightning(t.thunder, 0.8), k.hit(t.thunder, 0.8) },
    em047_seal = { k.magic_circle(t.dark, 1.1), k.symbol('Swirl', t.dark.hot, 0.7, 1.2) },
    emwnd01_26 = following { k.trail(t.wood, 1.2), k.orb(t.wood, 0.6) }, emwnd01_27 = { k.ring(t.wood, 1.2), k.burst(t.poison, 1, 10) },
    em004ice_00 = following { k.smoke(2.6, t.ice.color, 3), k.glitter(t.ice.color, 1.6) },
    gravitonsphere_00 = following { k.orb(t.dark, 1.9), k.whirlwind(t.dark, 1.3) },
    em004_ring = { k.ring(t.dark, 8.2), k.whirlwind(t.dark, 3) },
    spider_00 = k.beam({ color = 0xE8E4F5, hot = 0xFFFFFF }, 1, 0.14), spider_01 = k.beam({ color = 0xC9C2E0, hot = 0xFFFFFF }, 1, 0.1),
}
