-- The light dragon: its barrier and its flash, the shadows and the ring that tell whom the flash reaches, its beams,
-- and the light that falls where its marks were. The spark of a blow on a barrier is the basilisk's too.
local colors = require('art.colors')
local effects = require('art.effects')
local s = require('art.shapes')

local k, p, following = effects.kinds, effects.parts, effects.following
local t = k.tones

local HOLY = { color = 0xFFE27A, hot = 0xFFFFF0, piece = 'Sparkle' }
local SHADOW_RED = 0xFF3D4F

effects.define {
    em024_03 = { k.hit(HOLY, 1.1), p.flash('Halo', HOLY.hot, 2.4, 0.25) },
    -- The flash bursts as it strikes, half a second after it starts.
    em024_07 = {
        p.flash('Glow', HOLY.hot, 18, 0.6, { Delay = 0.45 }), p.flash('Halo', HOLY.color, 26, 0.7, { Delay = 0.45 }),
        p.wave(HOLY.color, 14, 0.6, { Delay = 0.45 }), p.spray('Sparkle', HOLY.hot, 24, 0.9, 14, 0.7, { Delay = 0.45, queue = 'Overlay' }),
    },
    em024_09 = { k.barrier(HOLY, 2.2), k.orbit('Sparkle', HOLY.hot, 6, 2.6, 0.5, 1.6) },
    em024shine_00 = { p.lasting('Glow', HOLY.hot, 1.4, { Pulse = 0.2, PulseRate = 3, queue = 'Overlay' }), k.sparkle(HOLY.hot, 0.8, 3) },
    -- The beams of its breath, calm and angry, and the light gathering at its mouth before the falling light.
    dragonbeam_00 = k.beam(HOLY, 12, 1.4), dragonbeam_10 = k.beam(t.dark, 12, 1.4),
    dragonbeam_01 = { k.orb(HOLY, 0.9), k.sparkle(HOLY.hot, 1.2, 6) }, dragonbeam_11 = { k.orb(t.dark, 0.9), k.sparkle(t.dark.hot, 1.2, 6) },
    -- Its calm and angry glow while it holds a sign.
    em024_aura_light = following(k.aura(HOLY, 1.6)), em024_aura_dark = following(k.aura(t.dark, 1.6)),
    -- The light that falls on a mark, calm and angry; the homing shots; the breath.
    em024_fall_light = { k.pillar(HOLY, 1.6, 0.6), k.ring(HOLY, 1.8) }, em024_fall_dark = { k.pillar(t.dark, 1.6, 0.6), k.ring(t.dark, 1.8) },
    em024_homing_light = following { k.orb(HOLY, 0.7), k.trail(HOLY, 0.7) }, em024_homing_dark = following { k.orb(t.dark, 0.7), k.trail(t.dark, 0.7) },
    em024_breath_light = following { k.orb(HOLY, 0.8), k.trail(HOLY, 1) }, em024_breath_dark = following { k.orb(t.dark, 0.8), k.trail(t.dark, 1) },
}

-- An effect whose parts an animator of its own switches: `looks` maps a part's name to its emitter, and `states` lists
-- { state, { part = shown, ... }, conditions } in the order in which they are tried from any state.
local function switched(name, parameters, looks, states)
    local parts = {}
    for part, emitter in pairs(looks) do parts[#parts + 1] = p.node(part, emitter, obj('VfxSubSystem') {}) end
    table.sort(parts, function(a, b) return a.Name < b.Name end)
    local function clip(shown)
        local tracks = {}
        for part in pairs(looks) do
            tracks[#tracks + 1] = { Node = part, Component = 'ParticleRenderer', Property = 'Enabled', Keys = { 0, shown[part] and 1 or 0 }, Ease = 'Step' }
        end
        table.sort(tracks, function(a, b) return a.Node < b.Node end)
        return obj('AnimationClip') { Length = 0.1, Loop = true, Tracks = tracks }
    end
    local animator_states, from_any = {}, {}
    for _, entry in ipairs(states) do
        animator_states[#animator_states + 1] = { Name = entry[1], Clip = clip(entry[2]) }
        from_any[#from_any + 1] = { To = entry[1], Conditions = entry[3], ToSelf = false }
    end
    template('vfx_object/prefabs/' .. name .. '.prefab', node(name) {
        obj('VfxObject') {},
        node('Switch') {
            obj('Animator') {
                Controller = obj('AnimatorController') {
                    Parameters = map(parameters, function(parameter) return { Name = parameter, Type = 'Bool' } end),
                    States = animator_states, AnyStateTransitions = from_any,
                },
            },
            parts,
        },
    })
end

local function when(parameter, mode) return { Parameter = parameter, Mode = mode or 'If' } end

-- A player's shadow, cast away from the boss: dark while the player's back is turned, red while it looks at the boss.
-- It is a long solid blot from the player's feet, so that it stands out from the player's own ring and the floor, and the
-- red one throbs: it is the one warning that tells a player which way to turn before the flash. The dark one is nearly
-- black, for a dark floor and the seams of its stones are nearly as dark as a thin shadow; both are rimmed with the
-- flash's own light, which keeps their shape plain on any floor.
local SHADOW_DARK = 0x0B0814
local function shadow(color, alpha, changes)
    local size, centre = { 0.5, 1.15 }, { 0, 0, -0.58 }
    local rim = s.disc(HOLY.hot, { size[1] + 0.09, size[2] + 0.09 }, centre, { taper = 0.86, alpha = 0.9, to_alpha = 0.2, flat = true })
    local cast = s.disc(color, size, centre, { alpha = 1, to_alpha = 0.55, flat = true })
    return p.lasting({ rim, cast }, colors.white, 2.4, merge({ Align = 'Local', alpha = alpha, queue = 'Ground', Lifetime = 0.2 }, changes))
end
switched('efp_em024_04', { 'IsActive', 'IsRed' }, {
    Dark = shadow(SHADOW_DARK, 0.85), Red = shadow(SHADOW_RED, 0.95, { Pulse = 0.08, PulseRate = 3 }),
}, {
    { 'Hidden', {}, { when('IsActive', 'IfNot') } },
    { 'Red', { Red = true }, { when('IsActive'), when('IsRed') } },
    { 'Dark', { Dark = true }, { when('IsActive'), when('IsRed', 'IfNot') } },
})

-- The ring of the flash, exactly its reach, shown only while the flash is coming.
switched('efp_em024_08', { 'IsActive' }, {
    Ring = p.lasting({ p.ring(0.97), s.disc(colors.white, 1, nil, { alpha = 0.06, to_alpha = 0.18, flat = true }) }, HOLY.color, 60, { queue = 'Ground' }),
}, {
    { 'Hidden', {}, { when('IsActive', 'IfNot') } },
    { 'Shown', { Ring = true }, { when('IsActive') } },
})
