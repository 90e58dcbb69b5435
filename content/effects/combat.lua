-- Hits, movement, smashes and defeat.
local props = require('art.props')
local effects = require('art.effects')

local k, p, following = effects.kinds, effects.parts, effects.following
local t = k.tones

effects.define {
    hit_20 = k.hit(t.plain, 0.8),
    hit_21 = { k.hit(t.plain, 1.25), p.flash('Ring', t.plain.hot, 3.6, 0.22) },
    hit_22 = k.cut(t.steel, 0.9, -32),
    hit_23 = { k.cut(t.steel, 1.3, -38), k.cut(t.steel, 1.3, 38) },
    hit_24 = { p.flash('Sparkle', t.steel.hot, 2.8, 0.2), p.flash('Ring', t.steel.color, 1.7, 0.2) },
    hit_25 = { p.flash('Sparkle', t.steel.hot, 4.2, 0.24), p.flash('Ring', t.steel.color, 2.8, 0.24), p.streaks(t.steel.color, 6, 1.4, 16, 0.25) },
    hit_26 = k.burst(t.mana, 0.7, 5),
    hit_27 = k.burst(t.mana, 1.15, 9),
    hit_30 = { p.spray('Star', 0xFFD13F, 3, 0.5, 8, 0.45, { queue = 'Overlay' }) },
    hit_40 = { p.spray('Star', 0xFFD13F, 6, 0.8, 12, 0.55, { queue = 'Overlay' }) },
    hit_50 = k.hit(t.rage, 1.3),
    hit_51 = { p.flash('Halo', t.light.color, 4.2, 0.3), k.sparkle(t.light.color, 1.3) },
    skillhit01 = k.burst(t.steel, 1), skillhit02 = k.burst(t.fire, 1), skillhit03 = k.burst(t.water, 1),
    skillhit04 = k.burst(t.wood, 1), skillhit05 = k.burst(t.light, 1), skillhit06 = k.burst(t.dark, 1),
    s_armorhit = { p.flash('Shield', 0xFFB52E, 1.5, 0.3), p.streaks(0xFFB52E, 6, 0.9, 12, 0.25) },
    spark_00 = { p.streaks(0xFFB52E, 6, 0.7, 10, 0.3, { Shape = 'Dome', Gravity = 12 }) },
    wingbootshit_00 = { p.spray('Feather', 0xFFFFFF, 8, 0.7, 7, 0.7, { Gravity = 3 }) },

    -- The sweep of a weapon, for motions to play.
    swing_slash = following(k.slash(t.steel, 1.7)),
    swing_heavy = following(k.slash(t.plain, 2.1)),
    swing_thrust = following(k.thrust(t.steel, 2.4)),
    swing_claw = following(k.slash(t.rage, 1.5)),
    -- The glow of a top-grade weapon: sparkles rising off the blade, fewer of them at the lower graphics level.
    weaponaura_00 = following { p.flow('Sparkle', t.light.hot, 14, 0.5, 0.3, { StartSpeed = 0.5, Lifetime = 0.7, queue = 'Overlay', at = { 0, 0.5, 0 } }) },
    weaponaura_low_00 = following { p.flow('Sparkle', t.light.hot, 5, 0.5, 0.3, { StartSpeed = 0.5, Lifetime = 0.7, queue = 'Overlay', at = { 0, 0.5, 0 } }) },
    swing_trail = following { p.wake('Glow', t.steel.color, 7, 0.7, { at = { 0, 0.7, 0 }, Lifetime = 0.18, StartSpeed = 0, Radius = 0, Glow = 0.5, SizeOverLife = p.SHRINK }) },

    dash_00 = following(k.trail(t.plain, 0.9)),
    dashadd_00 = following(k.dust_trail(1)),
    dash_01 = following(k.dust(1, 7)),
    dash_02 = following(k.dust(0.8, 5)),
    dash_03 = following(k.dust(0.55, 4)),
    footstamp_03 = k.dust(0.55, 4),
    footstamp_10 = k.dust(1.1, 8),
    wnd01_24 = { k.dust(1.1, 8), p.wave(t.wind.color, 1.4, 0.3) },
    dbuttobi_00 = k.smoke(0.9, nil, 2),
    tractorsmoke_00 = following(k.dust_trail(1.1)),
    tractorsmokeboss_00 = following(k.dust_trail(2.2)),
    bossbackward_00 = following(k.dust(2.2, 10)),
    bombsmoke_00 = k.smoke(1.1, 0x8D8496),
    down_00 = k.dust(1.1),
    down_01 = { k.dust(1.6, 12), p.wave(t.earth.hot, 2, 0.35) },
    down_03 = k.quake(2.2),
    emstamp_001 = following(k.quake(4)),
    em004downfw_00 = following { p.flow('Puff', 0xB8B0C4, 4, 1, 0.3, { Lifetime = 1.2, StartSpeed = 1.3, RandomRotation = true }) },

    wall_refrect = { p.flash('Sparkle', t.water.hot, 1, 0.3, { Align = 'Local', Stretch = { 4.5, 1, 0.9 }, ColorOverLife = p.fade(t.water.hot, t.water.color) }) },
    normalwallimpact_00 = { p.streaks(t.water.color, 6, 1, 14, 0.28, { Shape = 'Jet', Spread = 60 }), p.flash('Ring', t.water.hot, 1.8, 0.22) },
    wallrefrect_00 = { k.hit(t.earth, 1), k.smoke(0.8, nil, 5) },
    smashwallimpact_00 = { k.hit(t.rage, 2), k.debris('Shard', t.earth.color, 1.2, 12) },
    arrowrefrect_00 = k.hit(t.steel, 0.5),

    smashlight_00 = k.focus(t.light, 1.3),
    smashray_00 = { k.thrust(t.water, 4), k.hit(t.water, 1.2) },
    smashray_01 = { k.thrust(t.light, 5.5), k.hit(t.light, 1.6) },
    smashray_02 = { k.thrust(t.rage, 7.5), k.hit(t.rage, 2.2), p.flash('Ring', t.rage.hot, 8, 0.35) },
    chainsmash_00 = following(k.ring(t.plain, 2)),
    chainsmash_01 = following(k.blessing(t.light, 1)),
    bosssmashthree_00 = k.explosion(t.light, 4.5),

    dead_00 = k.vanish({ color = 0xFFD13F, hot = 0xF0E8FF, piece = 'Star' }, 1),
    firedead_00 = k.vanish({ color = t.fire.color, hot = 0x6F6478, piece = 'Flame' }, 1),
    bfiredead_00 = k.vanish({ color = t.dark.color, hot = 0x463F63, piece = 'Flame' }, 1),
    icedead_010 = { k.debris('Shard', t.ice.color, 1.2, 14), k.smoke(0.9, t.ice.hot, 6) },
    icedead_011 = { k.debris('Shard', t.ice.color, 2, 20), k.smoke(1.7, t.ice.hot, 8) },
    bossdeaddown_00 = { k.quake(4.5), k.with({ Delay = 0.2 }, k.explosion(t.plain, 4)) },
    -- A boss's barrier shattering, whichever boss raised it.
    barrierbreak_00 = { k.debris('Shard', t.plain.color, 2.4, 18), p.flash('Halo', t.plain.hot, 7, 0.4), k.ring(t.plain, 5) },

    arrow3d_00 = { k.model(props.arrow(), 1.3), p.wake('Glow', t.wind.color, 4, 0.5, { Lifetime = 0.2, Radius = 0, StartSpeed = 0 }) },
    arrow3d_01 = k.model(props.arrow(), 1),
    flyingarrow_00 = { k.model(props.arrow(), 1.2), p.wake('Glow', t.plain.hot, 4, 0.4, { Lifetime = 0.16, Radius = 0, StartSpeed = 0 }) },
    arrow_10 = { k.model(props.arrow(), 1.3), p.wake('Sparkle', t.light.color, 2, 0.5) },
}
