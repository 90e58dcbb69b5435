-- Ailments, buffs, healing and revival.
local effects = require('art.effects')

local k, p, following = effects.kinds, effects.parts, effects.following
local t = k.tones

local ATTACK, DEFENCE, MAGIC, WEAKENED, BOSS = 0xFF6A4A, 0x5FB8FF, 0xD98AFF, 0x8F8AC8, 2.2

local function buff(symbol, color, size) return following(k.change(symbol, color, 1, size or 1)) end
local function debuff(symbol, size) return following(k.change(symbol, WEAKENED, -1, size or 1)) end
local function shatter(size, count) return { k.debris('Shard', t.ice.color, size, count), k.sparkle(t.ice.hot, size, count // 2) } end
local function wing(size, angle) return { p.lasting('Feather', 0xFFFFFF, size, { StartRotation = angle, Lift = 0.45, Pulse = 0.12, PulseRate = 4 }) } end

effects.define {
    attackup_00 = buff('Sword', ATTACK), attackupboss_00 = buff('Sword', ATTACK, BOSS),
    attackdown_00 = debuff('Sword'), attackdownboss_00 = debuff('Sword', BOSS),
    defup_00 = buff('Shield', DEFENCE), defupfire_00 = buff('Shield', t.fire.color), defuptree_00 = buff('Shield', t.wood.color),
    defdown_00 = debuff('Shield'), defdownboss_00 = debuff('Shield', BOSS),
    magicup_00 = buff('Star', MAGIC), magicdefup_00 = buff('Shield', MAGIC), criticalup_00 = buff('Sparkle', t.light.color),
    gravidown_00 = debuff('Swirl'), legreverseshot_00 = debuff('Anger'),
    godbless_00 = following(k.orbit('Sparkle', t.light.color, 3, 0.8, 0.5, 1)),
    incubation_03 = following(k.orbit('Leaf', t.wood.color, 6, 0.75, 0.7, 0.6)),
    phoenix_02 = following(k.orbit('Feather', 0xFF9A2E, 3, 0.85, 0.7, 1.1)),
    mce01_07 = following(k.barrier(t.water, 1)),
    mce01_11 = following(k.orbit('Glow', t.heal.color, 3, 0.8, 0.55, 0.8)),
    regregene_00 = following(k.orbit('Plus', t.heal.color, 3, 0.8, 0.45, 0.8)),
    itemwing_00 = { wing(1.2, 55), wing(1.2, -55) }, itemwingr_00 = wing(0.5, 60), itemwingl_00 = wing(0.5, -60),

    mce01_02 = following(k.blessing(t.heal, 1)),
    mce01_10 = following(k.blessing(t.heal, 0.75)),
    regregene_01 = following { k.blessing(t.heal, 0.9), k.raised(1, k.sparkle(t.light.color, 1)) },
    healbig_00 = following { k.blessing(t.heal, 1.3), k.pillar(t.heal, 0.7) },
    healboss_00 = following(k.blessing(t.heal, BOSS)),
    mce01_30 = following(k.blessing(t.mana, 1)),
    mce01_26 = following(k.blessing(t.love, 1)),
    cure_01 = following(k.blessing(t.water, 1)),
    resurrection_00 = following(k.raised(1.4, k.flames(t.water, 0.6))),
    resurrection_01 = following(k.raised(0.8, k.burst(t.light, 1))),
    resurrection_02 = following(k.badge('Heart', t.love.color, 0.9, 1.8)),
    resurrection_03 = following { k.pillar(t.light, 1, 0.9), p.rise('Feather', 0xFFFFFF, 16, 0.6, 1, 0.6, { RandomRotation = true, StartSpeed = 3 }) },

    stun_00 = k.orbit('Star', 0xFFD13F, 4, 0.62, 0.42, 0.2),
    poison_00 = following { p.flow('Bubble', t.poison.color, 9, 0.7, 0.5, { at = { 0, 1, 0 }, queue = 'Overlay' }), p.flow('Skull', t.poison.color, 1, 0.6, 0.2, { at = { 0, 1.9, 0 }, StartSpeed = 0.7, Lifetime = 1.1, queue = 'Overlay' }) },
    -- Burning wraps the whole body, so that it reads on the smallest foe too.
    firelite_00 = k.raised(0.5, k.flames(t.fire, 1.5)),
    bfirelite_00 = k.raised(0.5, k.flames(t.dark, 1.5)),
    ice_03 = k.crystals(t.ice.color, 1.1, 5, 0.85), ice_02 = k.crystals(t.ice.color, 1.8, 6, 0.85),
    ice_00 = k.with({ queue = 'Overlay' }, k.crystals(t.ice.color, 2.7, 4, 0.62)),
    ice_04 = { p.flow('Snowflake', t.ice.color, 5, 0.4, 0.8, { StartSpeed = -0.8, at = { 0, 2, 0 }, Spin = 90 }) },
    ice_05 = k.crystals(t.ice.color, 2, 3, 0.75), icelite_05 = k.crystals(t.ice.color, 2, 2, 0.75),
    ice_01 = shatter(1, 12), ice_07 = shatter(1.3, 8), icelite_07 = shatter(1.3, 4),
    spidersthread_04 = following(k.badge('Web', 0xFFFFFF, 2.4, 0.7)),
    spidersthread_10 = { p.flash('Web', 0xFFFFFF, 3, 0.35, { at = { 0, 0.7, 0 } }) },
    spidersthread_11 = { p.flash('Web', t.fire.color, 2.6, 0.5, { at = { 0, 0.7, 0 } }), k.raised(0.7, k.burst(t.fire, 0.9)) },
    stopspell_00 = following(k.focus(t.dark, 0.8)),
    stopspell_02 = { p.lasting('Plus', t.dark.color, 0.8, { StartRotation = 45, at = { 0, 1.2, 0 }, Pulse = 0.1, queue = 'Overlay' }) },
    mce01_13 = following(k.raised(0.2, k.model(require('art.props').meat_l(), 1.2))),
    mce01_22 = k.vanish(t.love, 1),
    -- The anger mark stands at the head's side, clear of the turn count over the head and low enough to stay on its
    -- body when the boss stands under the panels at the top.
    rage_00 = following { k.aura(t.rage, 1.9), k.with({ at = { 1.3, 1.2, 0 } }, k.badge('Anger', t.rage.color, 1.2)) },
    axe01_04 = k.badge('Anger', t.rage.color, 0.8, 1.1),
    ['0020'] = following(k.badge('Skull', t.rage.color, 0.9, 2.7)),
    leaderbuff_00 = k.orbit('Star', t.rage.color, 3, 0.6, 0.4),
    leaderbuff_01 = following(k.orb(t.rage, 0.5)),
    leaderbuff_02 = buff('Star', ATTACK),
}
