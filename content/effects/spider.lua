-- The spider boss: the eyes that tell its next attack, its threads, its web and its bomb.
local colors = require('art.colors')
local effects = require('art.effects')
local s = require('art.shapes')

local k, p, following = effects.kinds, effects.parts, effects.following
local t = k.tones

local SILK = 0xF4F1FF
-- The eyes' colours by the attack they tell: a punch, the bomb, the catch and the breath.
local EYES = { ['00'] = 0xFFF2D8, ['01'] = 0xFF6A3D, ['02'] = 0x8FE06A, ['03'] = 0x6AC8FF }
-- Where the great web lies before it is turned: its shell's offset from the middle of the arena.
local WEB_AT = { 3.336002, 0.04, 5.060002 }
local WEB_SIZE = 5

local function web_mesh()
    local spoke = s.box(colors.white, { 1, 0.001, 0.018 }, { 0.5, 0, 0 }, { flat = true, bare = true })
    return { p.ring(0.97), s.place(p.ring(0.96), nil, nil, 0.72), s.place(p.ring(0.95), nil, nil, 0.46), s.place(p.ring(0.9), nil, nil, 0.22), s.around(10, spoke) }
end

local defined = {
    -- The silk that gathers at its mouth, the ball of thread before its breath, the thread itself and its snap.
    spidersthread_00 = following { k.glitter(SILK, 0.5), k.aura(t.steel, 0.35, 6) },
    spidersthread_01 = following { k.orb(t.steel, 0.9), k.sparkle(SILK, 0.8, 4) },
    spidersthread_02 = { p.lasting({ s.box(colors.white, { 0.08, 0.08, 1 }, { 0, 0, 0.5 }, { bare = true }) }, SILK, 1, { alpha = 0.9 }) },
    spidersthread_03 = { k.burst(t.steel, 1.1, 10), p.flash('Web', SILK, 2.6, 0.4, { at = { 0, 0.7, 0 } }) },
    spidersthread_07 = { k.hit(t.steel, 1.2), k.debris('Shard', SILK, 1, 8) },
    -- The great web standing, and burning away.
    spidersthread_08 = { k.with({ at = WEB_AT }, { p.lasting(web_mesh(), SILK, WEB_SIZE, { queue = 'Ground', alpha = 0.85 }) }) },
    spidersthread_09 = { k.with({ at = WEB_AT }, { k.flames(t.fire, 2.2), k.explosion(t.fire, 2.4) }) },
    spiderwardoff_00 = { p.flash(nil, SILK, 1, 0.5, { Mesh = s.mesh { s.box(colors.white, { 0.06, 0.06, 1 }, { 0, 0.9, 0.5 }, { bare = true }) }, queue = 'Transparent', SizeOverLife = { 1, 1 } }) },
    spiderchildrengen_00 = following { k.burst(t.steel, 1, 10), k.ring(t.steel, 1.4) },
    spiderbombfire_00 = following { k.flames(t.fire, 1.4), k.aura(t.fire, 1, 10) },
}
for number, color in pairs(EYES) do
    local tone = { color = color, hot = 0xFFFFFF, piece = 'Sparkle' }
    defined['spidereyes_' .. number] = following { k.glitter(color, 0.55), k.aura(tone, 0.35, 8) }
    defined['spidereyesflash_' .. number] = following { k.burst(tone, 0.9, 8) }
    defined['spideroverflash_' .. number] = { p.flash('Sparkle', color, 5, 0.35) }
end
effects.define(defined)

effects.define {
    spiderbreath_00 = following { k.orb(t.steel, 1.1), k.trail(t.steel, 1.1) },
    spideregg_00 = following { k.orb(t.steel, 0.6), k.trail(t.steel, 0.5) },
    spiderbombblast_00 = { k.explosion(t.fire, 4.2), k.debris('Web', SILK, 2.4, 10), k.ring(t.steel, 4.2) },
    spiderbombburn_00 = { k.explosion(t.fire, 2.6), k.flames(t.fire, 1.6) },
    spiderbombbreak_00 = { k.burst(t.steel, 1.8, 16), k.debris('Shard', 0x4C4A66, 1.4, 12) },
}
