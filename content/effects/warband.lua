-- The looks of the giant, the spider, the demon, the monk and the summoner.
local effects = require('art.effects')

local k, p, following = effects.kinds, effects.parts, effects.following
local t = k.tones

local THREAD = { color = 0xE8E4F5, hot = 0xFFFFFF }

effects.define {
    -- A thread one unit long along its Z axis, which the code stretches from the spider to its catch.
    emspider_00 = k.beam(THREAD, 1, 0.12), emspider_01 = k.beam({ color = 0xC9C2E0, hot = 0xFFFFFF }, 1, 0.08),
    -- The monk's glowing fist, its aura, and the crack on whom it strikes.
    bonebreak_00 = following(k.aura(t.steel, 0.6, 10)), aurashot_00 = k.burst(t.steel, 1.2), bonebreak_04 = { k.hit(t.steel, 1.1), k.debris('Shard', t.steel.color, 1) },
    -- The summoner's call, and the demon's bites.
    em049_wave = following { k.smoke(1.6, 0x4A3A6A, 10), k.trail(t.dark, 1.4) },
    em015_beam = following(k.with({ at = { 0, 1.2, 0 } }, k.beam(t.dark, 7, 0.5))),
    sammonsk_00 = { k.magic_circle(t.dark, 1.2), k.pillar(t.dark, 1, 0.8) },
    daemonbitea_00 = following { k.slash(t.rage, 1.6), k.burst(t.rage, 1.2) }, daemonbiteb_00 = following(k.slash(t.rage, 1.2)),
}
