-- Shadows, markers, the arena's border, drops and stage objects.
local colors = require('art.colors')
local s = require('art.shapes')
local effects = require('art.effects')

local k, p, following = effects.kinds, effects.parts, effects.following
local t = k.tones

local FENCE, ENEMY, BOSS, TURN = 0x8FE8FF, 0xFF5A6E, 0xD85AFF, 0x5FE8FF
-- The round fence is modelled at this radius; a straight one is 2 long. The battle scales both to the arena.
local FENCE_RADIUS = 7

-- The border's own lines and posts stand on the arena's edge, so the cut that keeps signs inside it leaves them whole.
local function line(width, color, alpha, order)
    return p.lasting('Square', color, 1, { Align = 'Local', Stretch = { width, 1, 2.04 }, alpha = alpha, queue = 'Ground', SortingOrder = order, unbounded = true })
end

local function hot_line(tone) return { line(0.9, tone.color, 0.45, 0), line(0.35, tone.color, 0.9, 1), line(0.08, colors.white, 1, 2) } end

local function pod(sparkles)
    local crystal = s.lathe(FENCE, { 0, 0.15, 0.26, 0.62, 0, 1.25 }, nil, { sides = 4, to = colors.white, bare = true })
    return {
        k.model(crystal, 1, { Spin = 70, SizeOverLife = { 0.2, 1, 1 } }), p.lasting('Glow', FENCE, 1.8, { Align = 'Local', queue = 'Ground', unbounded = true }),
        sparkles and p.flow('Sparkle', FENCE, 3, 0.35, 0.3) or nil,
    }
end

local function arriving_pod(sparkles) return { pod(sparkles), p.wave(FENCE, 1.2, 0.4), k.sparkle(FENCE, 0.8, sparkles and 8 or 3) } end

local function pointer(color, size, order)
    return p.lasting('Arrow', color, size, { StartRotation = 180, Lift = -0.4, Pulse = 0.1, PulseRate = 1.6, queue = 'Overlay', SortingOrder = order })
end

local function confetti(color)
    return p.flow('Square', color, 9, 0.13, 0, {
        Shape = 'Box', BoxSize = { 9, 2, 9 }, at = { 0, 5, 6 }, StartSpeed = -2, Lifetime = 3.5, RandomRotation = true, Spin = 300,
        Stretch = { 0.6, 1, 1 }, SizeOverLife = { 1, 1, 1, 1, 0.5 }, layer = '3DTarget',
    })
end

effects.define {
    shadowfix_00 = { p.lasting({ s.disc(colors.white, 0.7, nil, { flat = true }), s.disc(colors.white, 1, nil, { taper = 0.7, to_alpha = 0, flat = true }) },
        colors.ink, 1.55, { Align = 'Local', alpha = 0.3, queue = 'Ground', Lifetime = 0.1 }) },
    ['0010'] = { k.marker(TURN, 1.15, 3), p.wave(TURN, 1.8, 1, { Loop = true, Duration = 1, Align = 'Local' }) },
    ['0011'] = { pointer(0xFFD13F, 0.8, 1) },
    ['0012'] = { p.lasting('Glow', 0xFFF07A, 1.5, { Lift = 0.2, Pulse = 0.15, PulseRate = 1.6, Glow = 0.6, alpha = 0.6, queue = 'Overlay' }) },
    markercircle_00 = k.marker(ENEMY, 0.95), markercircle_01 = k.marker(ENEMY, 1.45, 6), markercircle_02 = k.marker(ENEMY, 2.3, 8),
    markercircleboss_00 = k.marker(BOSS, 1.05), markercircleboss_01 = k.marker(BOSS, 1.55, 6), markercircleboss_02 = k.marker(BOSS, 2.4, 8),
    markercircle_10 = k.marker(0x7FF08F, 1.05, 3),

    attackrange_00 = k.warning(1),
    -- Four long and two wide.
    squarerange_00 = {
        p.lasting('Square', ENEMY, 1, { Align = 'Local', Stretch = { 4.08, 1, 2.04 }, alpha = 0.3, queue = 'Ground' }),
        p.lasting('Square', ENEMY, 1, { Align = 'Local', Stretch = { 4.08, 1, 0.1 }, at = { 0, 0, 0.95 }, queue = 'Ground' }),
        p.lasting('Square', ENEMY, 1, { Align = 'Local', Stretch = { 4.08, 1, 0.1 }, at = { 0, 0, -0.95 }, queue = 'Ground' }),
    },

    -- A band of the arena, four long and two wide.
    squarerange_01 = { p.lasting('Square', ENEMY, 1, { Align = 'Local', Stretch = { 4, 1, 2 }, alpha = 0.35, queue = 'Ground' }) },

    battlesquare_00 = { line(0.3, FENCE, 0.35, 0), line(0.08, colors.white, 0.9, 1) },
    battlesquare_01 = { line(0.45, FENCE, 0.5, 0), line(0.14, colors.white, 1, 1) },
    damagewall_plain = hot_line(t.plain), damagewall_fire = hot_line(t.fire), damagewall_water = hot_line(t.water),
    damagewall_wood = hot_line(t.wood), damagewall_light = hot_line(t.light), damagewall_dark = hot_line(t.dark),
    circlefence_01 = { p.lasting({ s.disc(FENCE, 14.3, nil, { taper = 0.958, alpha = 0.35, flat = true }), s.disc(colors.white, 14.08, nil, { taper = 0.989, alpha = 0.9, flat = true }) },
        colors.white, FENCE_RADIUS / 7, { queue = 'Ground', unbounded = true }) },
    circlefence_00 = { p.flash('Sparkle', FENCE, 3, 0.35, { at = { 0, 0.7, 0 } }) },
    battlesquarepod_00 = pod(true), battlesquarepod_01 = arriving_pod(true), battlesquarepod_10 = arriving_pod(true),
    battlesquarepodlight_00 = pod(false), battlesquarepodlight_01 = arriving_pod(false), battlesquarepodlight_10 = arriving_pod(false),
    BattleWinConfetti_00 = map({ 0xFF5A6E, 0xFFD13F, 0x5FE88F, 0x5FB8FF, 0xD98AFF }, confetti),

    mce01_28 = k.with({ queue = 'Overlay' }, k.orb(t.mana, 0.16)),
    bossdownsphere_00 = k.with({ queue = 'Overlay' }, k.orb(t.light, 0.9)),
    bossdownsphere_01 = k.burst(t.light, 1.4),

    itemDrop_00 = following(k.trail(t.light, 0.5)),
    itemHP_00 = following(k.glitter(0xFFB57A, 0.8)), itemMANA_00 = following(k.glitter(t.mana.color, 0.8)),
    dropitembanish_00 = k.raised(0.3, k.smoke(0.6, nil, 6)),
    treasuregold_00 = following(k.trail(t.light, 0.7)), treasuregold_01 = following(k.glitter(t.light.color, 1.2)),
    treasurerainbow_00 = following(k.trail(t.love, 0.8)), treasurerainbow_01 = following { k.glitter(t.love.color, 1.3), k.glitter(t.wind.color, 1) },

    woodenbox_00 = { k.debris('Square', colors.wood, 0.7, 12), k.raised(0.4, k.smoke(0.9, nil, 6)) },
    instobjbomb_00 = k.explosion(t.fire, 3),
    wnd01_36 = k.pillar(t.water, 0.8),
    wnd01_39 = { k.model(s.box(ENEMY, { 0.14, 0.14, 12 }, { 0, 1.3, 7 }, { flat = true, bare = true }), 1) },
    wnd01_40 = following(k.magic_circle(t.dark, 1)),
    catapult_01 = { p.wave(t.wind.color, 1.6, 0.25) },
    catapult_02 = following { p.flow('Chevron', t.wind.color, 3, 1.1, 0, { Shape = 'Jet', Align = 'Heading', StartSpeed = 3, Lifetime = 1, Variation = 0, at = { 0, 0.4, 0.6 }, ColorOverLife = p.swell(t.wind.hot) }) },
}

-- The glow of a dropped orb, by its item: five elements in three grades, then the rare kinds.
local orb_glows = {}
local function orb_glow(color, grade) return following { k.glitter(color, 0.7 + 0.2 * grade), p.lasting('Halo', color, 0.85, { at = { 0, 0.42, 0 }, queue = 'Overlay' }) } end
for id = 1, 15 do orb_glows[('om03%02d'):format(id)] = orb_glow(colors.elements[(id - 1) % 5 + 1].glow, (id - 1) // 5) end
for id, color in pairs { [16] = colors.white, [19] = colors.bronze, [20] = colors.steel, [21] = colors.gold } do orb_glows['om03' .. id] = orb_glow(color, 2) end
for index, color in ipairs { 0xFF5A6E, 0x5FB8FF, 0xFF9A2E, 0xD98AFF, 0xFFFBE0, 0x5FE88F, 0x8F8AC8 } do orb_glows['item00' .. 195 + index] = orb_glow(color, 3) end
effects.define(orb_glows)
