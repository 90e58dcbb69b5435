-- The skills of the jobs.
local props = require('art.props')
local effects = require('art.effects')

local k, p, following = effects.kinds, effects.parts, effects.following
local t = k.tones

local function charge(tone, size) return following { k.aura(tone, size, 10 * size), p.streaks(tone.color, nil, 0.8, -6, 0.3, { Loop = true, Rate = 14 * size, Radius = 2, FromRim = true, Drag = 0, at = { 0, 0.9, 0 } }) } end
local function ball(tone) return following(k.orb(tone, 0.7)) end
local function cross(tone, size) return k.raised(0.8, { k.cut(tone, size, 45), k.cut(tone, size, -45) }) end

-- For each element: a magic circle to cast on, a ball to throw, its blast, and the trail of a dash.
for name, tone in pairs { plain = t.plain, fire = t.fire, water = t.ice, wood = t.wood, light = t.light, dark = t.dark } do
    effects.define {
        ['cast_' .. name] = following(k.magic_circle(tone, 1.3)), ['ball_' .. name] = ball(tone),
        ['blast_' .. name] = k.explosion(tone, 2), ['rush_' .. name] = following(k.trail(tone, 1.3)),
    }
end

effects.define {
    -- Fencer
    wheelwindinhale_00 = following(k.whirlwind(t.wind, 3)),
    mirageedge_01 = cross(t.water, 1.1), mirageedge_04 = cross(t.dark, 1.4),
    swd01_18 = following(k.orbit('Sword', t.steel.color, 3, 0.95, 0.8, 0.9)),
    fc_02 = { k.raised(0.9, k.hit(t.light, 1.8)), k.ring(t.light, 2.5) },
    crossrevolver_00 = following(k.whirlwind(t.steel, 1.2)),
    -- Soul break: the check's first touch, the blows, the small marks that stay on the body and the last burst.
    soulbreak_02 = following(k.aura(t.dark, 0.9)), soulbreak_04 = k.hit(t.dark, 0.9),
    soulbreak_08 = following(k.orb(t.dark, 0.25)), soulbreak_09 = k.explosion(t.dark, 2.2),
    -- The soul in the hand and in flight, and the flash as it leaves the hand.
    soulbreak_07 = following(k.orb(t.dark, 0.5)), soulbreak_01 = k.burst(t.dark, 0.8),
    -- The thrusts: Stinger's point and the dust of its run, Ice Stinger's cold point and its burst.
    stinger_00 = following(k.trail(t.steel, 0.8)), stinger_01 = k.dust(0.8, 4),
    icestinger_00 = following(k.trail(t.ice, 1.1)), icestinger_01 = k.explosion(t.ice, 2),
    -- Flare Ride's wings of fire and the blaze where the legendary ride lands; Lethal Strike's leap.
    flareride_01 = following { k.aura(t.fire, 1.1, 20), k.flames(t.fire, 1.2) }, flareride_02 = k.explosion(t.fire, 2.4),
    lethalstrike_00 = following(k.trail(t.dark, 1.2)),
    -- The roses: the mark over a head, its bloom and its burst, the petals round the fencer's last slash, and the
    -- whirl of Valse de Rose.
    rose_00 = k.badge('Heart', t.love.color, 0.7), rose_01 = k.burst(t.love, 0.9), rose_02 = k.explosion(t.love, 1.3),
    rose_04 = following(k.orbit('Heart', t.love.color, 8, 1.4, 0.35, 0.8)), valsederose_00 = following(k.whirlwind(t.love, 2.2)),
    -- Red Line's cut and the glow of its stance.
    redline_00 = k.slash(t.rage, 3.5), redline_02 = following(k.aura(t.rage, 0.9)),
    -- June Blade: one hovering blade and the glow about it. They stay where the blades' shell places them.
    juneblade_05 = { p.lasting('Sword', t.steel.color, 0.9) },
    juneblade_04 = { p.lasting('Glow', t.light.color, 1, { alpha = 0.5, Pulse = 0.1, PulseRate = 4 }) },
    -- Flying blades and the blade storm, as wide as what they strike.
    sonicblade_00 = following { p.lasting('Crescent', t.steel.color, 1.4, { Align = 'Heading', at = { 0, 0.7, 0 } }), k.trail(t.steel, 0.7) },
    sonicwave_00 = following { p.lasting('Crescent', t.wind.color, 2.6, { Align = 'Heading', at = { 0, 0.7, 0 } }), k.trail(t.wind, 1.3) },
    bladestorm_00 = following(k.whirlwind(t.steel, 1.8)),
    -- Land Breaker's crack, as wide as its blow.
    swd01_26 = k.pool(t.earth, 3.2), swd01lite_26 = k.pool(t.earth, 2.4),
    burnstrike_00 = following(k.trail(t.fire, 1.5)), burnstrike_01 = following(k.trail(t.wind, 1.2)),
    hw_01 = following(k.slash(t.wind, 1.2)), ad_03 = following(k.whirlwind(t.wind, 1.6)),
    rc_06 = k.pillar(t.rage, 0.8), rc_03 = k.pillar(t.water, 0.8), rc_08 = k.pillar(t.light, 0.8),
    rc_07 = following(k.aura(t.rage, 1)), rc_05 = following(k.aura(t.water, 1)), rc_09 = following(k.aura(t.light, 1)),

    -- Knight
    chargelancewait_00 = charge(t.water, 0.9), chargelancewait_01 = charge(t.light, 1.15), chargelancewait_02 = charge(t.rage, 1.4),
    chargelanceshadow_00 = following(k.trail(t.steel, 1.7)),
    lnc01_03 = following { k.barrier(t.light, 1.1), k.orbit('Shield', t.light.color, 3, 1.1, 0.65, 0.9) },
    firestinger_00 = following { k.trail(t.fire, 1.2), k.raised(0.4, k.flames(t.fire, 1.2)) },
    judgementblow_00 = k.pillar(t.light, 0.9), judgementblowboss_00 = k.pillar(t.light, 1.7),
    judgementclash_00 = k.lightning(t.light, 1), judgementclashboss_00 = k.lightning(t.light, 1.7),
    -- The guard circles are one unit wide and scaled by their reach; the dandelion's wall is sized by its record.
    cutcirclefire_00 = following(k.magic_circle(t.fire, 1)), cutcircleice_00 = following(k.magic_circle(t.ice, 1)),
    cutcircletree_00 = following(k.magic_circle(t.wood, 1)), cutcirclelight_00 = following(k.magic_circle(t.light, 1)),
    dandelion_00 = following { k.barrier(t.plain, 0.45), k.orbit('Leaf', t.wood.color, 6, 0.8, 0.35, 0.5) },
    dandelion_04 = following { k.pool(t.plain, 1.6), k.orbit('Sparkle', t.plain.hot, 8, 1.5, 0.3, 0.8) },
    -- Gisei's ring is one unit wide and scaled by its reach.
    recoverrange_00 = following { k.magic_circle(t.love, 1), k.orbit('Heart', t.love.color, 5, 0.9, 0.35, 0.5) },
    -- Rosen Silt's shield over the knight, and its ball of roses.
    rozenschild_02 = following { k.barrier(t.love, 1.3), k.orbit('Heart', t.love.color, 6, 1.2, 0.4, 0.9) },
    rozenschild_03 = following(k.orb(t.love, 0.6)),
    -- The stances: an aura around the knight while it holds them.
    kourinnojin_00 = following { k.magic_circle(t.light, 1.6), k.orbit('Shield', t.light.color, 4, 1.2, 0.5, 0.8) },
    masyounojin_00 = following { k.magic_circle(t.mana, 1.6), k.orbit('Star', t.mana.hot, 5, 1.2, 0.5, 0.9) },
    fortress_00 = following { k.barrier(t.steel, 1.3), k.ring(t.rage, 7) },
    -- The lance dashes: Slaster's glint on the lance, Spinning Fang's whirl and drain, Lunatic Thrust's taunting aura.
    lnc01_01 = following { k.trail(t.steel, 1.4), k.raised(0.7, k.thrust(t.light, 1.6)) },
    kaitengeki_00 = following(k.whirlwind(t.steel, 2)),
    fangdrain_00 = following(k.aura(t.heal, 1)), drain_00 = following(k.focus(t.heal, 0.7)),
    lunaticaura_00 = { k.ring(t.rage, 4), k.aura(t.rage, 1.4) },
    -- The javelin that falls onto the aimed point; its impacts are the archer's bursts below.
    javelinthrow_02 = { k.model(props.javelin(), 1.4), k.trail(t.steel, 0.5) },
    deaddive_00 = { k.ring(t.steel, 1.8), k.dust(1.3) },
    -- Giga Spiral's spiral reaches ten ahead at scale 1, and is stretched to the arena by its act.
    gigaspiral_03 = following(k.with({ at = { 0, 0.7, 5 } }, { k.beam(t.wind, 10, 1.6), k.whirlwind(t.wind, 1.2) })),
    -- Shining Stage: the stage, as wide as it reaches, and the knight's finishing pose on it.
    shiningstage_00 = following { k.magic_circle(t.light, 5.1), k.orbit('Note', t.love.color, 8, 4.6, 0.5, 0.4) },
    shiningstage_03 = { k.burst(t.light, 1.4), k.ring(t.love, 2.2) },
    -- Cold Rain: the ice lance thrown ahead, each falling drop and its splash.
    coldrain_00 = { k.model(props.javelin(), 1.2), k.trail(t.ice, 0.8) },
    coldrain_01 = following { k.crystals(t.ice.color, 0.6, 1), k.trail(t.ice, 0.4) }, coldrain_02 = k.hit(t.ice, 0.9),

    -- Warrior
    berserker_00 = following(k.aura(t.rage, 0.9, 8)), berserker_01 = following(k.aura(t.rage, 1.1)), berserker_02 = following(k.aura(t.rage, 1.35, 24)),
    excution_05 = following(k.focus(t.rage, 1)),

    -- Magician
    overdrive_lv1 = following(k.aura(t.mana, 0.9, 8)), overdrive_lv2 = following(k.aura(t.mana, 1.15)),
    overdrive_lv3 = following { k.aura(t.mana, 1.4, 24), k.lightning(t.mana, 0.9) },
    wnd01_06 = following(k.vanish(t.fire, 0.5)),
    wnd01_26 = following { k.trail(t.wood, 1.2), k.orb(t.wood, 0.6) },
    aquagaither_00 = k.pillar(t.water, 0.6, 0.4), babbleball_04 = k.burst(t.water, 1.3, 14),
    iceedge_02 = following(k.crystals(t.ice.color, 2, 1)), iceedge_03 = { k.debris('Shard', t.ice.color, 1.1), k.ring(t.ice, 1.5) },
    groundthunder_00 = k.magic_circle(t.thunder, 1.5),
    drainhands_01 = following(k.orb(t.dark, 0.8)), drainhands_02 = following(k.pool(t.dark, 1)),
    drainhands_03 = following(k.focus(t.dark, 0.8)), drainhandswhite_03 = following(k.focus(t.light, 0.8)),
    drainhands_00 = following { k.orb(t.dark, 0.45), k.trail(t.dark, 0.6) }, -- A drain hand as it sweeps.
    -- The laser is ten units long at scale 1, from its shell forward; its shell stretches it to the wall.
    bakuenlaser_00 = k.with({ at = { 0, 0.7, 5 } }, k.beam(t.fire, 10, 0.9)),
    poisonball_00 = ball(t.poison), poisonball_01 = k.burst(t.poison, 1.2),
    graviball_00 = following { k.orb(t.dark, 1.1), k.whirlwind(t.dark, 1.2) }, graviball_01 = k.explosion(t.dark, 2.2),
    thunderball_00 = ball(t.thunder), thunderball_01 = { k.lightning(t.thunder, 1.2), k.ring(t.thunder, 3.5) },
    -- The gamma ray's burn, as long and as wide as its blow.
    gammaray_00 = k.with({ at = { 0, 0.7, 7 } }, k.beam(t.dark, 12, 1.6)),
    tesla_00 = following { k.orb(t.thunder, 0.6), k.lightning(t.thunder, 0.6) }, tesla_01 = k.magic_circle(t.thunder, 2.4),
    babbleball_00 = following(k.orb(t.water, 1.3)),
    blizzard_00 = following(k.whirlwind(t.ice, 1.2)), blizzard_01 = k.burst(t.ice, 1.1),
    -- Snow in front of the camera for as long as the blizzard blows.
    wnd01_21 = following(p.flow('Shard', t.ice.hot, 40, 0.28, 7, { StartSpeed = 2.5, Lifetime = 1.6, Drag = 0, queue = 'Overlay', at = { 0, 0, 9 } })),
    kakusei_00 = following { k.aura(t.mana, 1.2), k.orbit('Star', t.mana.hot, 5, 0.9, 0.4, 1) }, manabreak_00 = k.explosion(t.mana, 3.2),
    yamabiko_00 = following { k.orbit('Note', t.love.color, 5, 1, 0.55, 1.3), k.ring(t.love, 1.6) },

    -- Monk
    mce01_00 = ball(t.heal), mce01_08 = ball(t.steel), mce01_09 = ball(t.rage), cure_00 = ball(t.water),
    criticalupball_00 = ball(t.light), godbless_01 = ball(t.love),
    godbless_02 = following(k.blessing(t.light, 1.1)), mce01_12 = following(k.blessing(t.fire, 1)), mce01_19 = following(k.blessing(t.plain, 0.9)),
    mce01_01 = k.magic_circle(t.heal, 2.5), mce01_27 = k.magic_circle(t.love, 2.5), healfieldadd_00 = k.orbit('Heart', t.love.color, 6, 2, 0.5, 0.6),
    mce01_17 = k.magic_circle(t.light, 2.5),
    firehydra_00 = following { k.pool(t.water, 2.2), k.whirlwind(t.water, 1.4), k.pillar(t.water, 0.7) },
    -- Bone Break's aura and burst in their legendary gold.
    bonebreak_02 = following(k.aura(t.light, 0.7, 12)), aurashot_02 = k.burst(t.light, 1.4),
    -- The party heal: wings of light on the monk's back, a glow around it, petals before the camera and a flower of
    -- light that opens over the middle of the arena.
    hm_03 = following { k.aura(t.love, 1), k.orbit('Feather', t.light.hot, 6, 0.8, 0.6, 1.2) }, hm_00 = following(k.blessing(t.heal, 1.2)),
    hm_01 = following(p.flow('Heart', t.love.hot, 24, 0.3, 5, { StartSpeed = 1.5, Lifetime = 1.4, Drag = 0, queue = 'Overlay', at = { 0, 0, 8 } })),
    hm_02 = { k.magic_circle(t.heal, 4), k.orbit('Heart', t.love.color, 8, 3.2, 0.7, 0.6), k.pillar(t.heal, 1.6, 1) },
    bumper_08 = k.burst(t.plain, 1), -- The hawk's push on a stage object.
    regenelege_00 = following(k.orbit('Plus', t.heal.hot, 3, 0.9, 0.35, 1.1)), -- The legendary regeneration's companion.
    manashield_00 = ball(t.mana), manashield_01 = following { k.barrier(t.mana, 1.1), k.ring(t.mana, 1.2) },
    mce01_18 = { p.flow('Beam', t.light.hot, 4, 14, 5, { Stretch = { 0.1, 1, 1 }, StartRotation = 20, StartSpeed = 0, Lifetime = 1.4, Glow = 1, ColorOverLife = p.swell(t.light.color, 0.3), SizeOverLife = { 1 }, queue = 'Overlay' }) },
    shiningstage_04 = { k.hit(t.light, 1.4), p.spray('Note', t.love.color, 5, 0.7, 8, 0.6, { RandomRotation = false, Spin = 0, queue = 'Overlay' }) },
    phoenix_00 = following { k.orb(t.fire, 1), k.orbit('Feather', t.fire.hot, 4, 0.9, 0.8) },
    sun_02 = k.pillar(t.fire, 0.8),
    -- The element shields: the ball in flight and the barrier that wraps the ally.
    fireshield_00 = ball(t.fire), fireshield_01 = following { k.barrier(t.fire, 1.1), k.ring(t.fire, 1.2) },
    iceshield_00 = ball(t.ice), iceshield_01 = following { k.barrier(t.ice, 1.1), k.ring(t.ice, 1.2) },
    leafshield_00 = ball(t.wood), leafshield_01 = following { k.barrier(t.wood, 1.1), k.ring(t.wood, 1.2) },
    -- God Hammer: the hammer raised over the monk, and where it lands, plainly and as the legend's wider ring.
    godhammer_00 = following(k.raised(2.4, k.model(props.hammer(), 1.6))),
    godhammer_01 = { k.explosion(t.light, 1.8), k.debris('Shard', t.light.color, 1) },
    godhammer_02 = { k.explosion(t.light, 2.6), k.ring(t.light, 2.8), k.debris('Shard', t.light.hot, 1.3) },
    -- Big Chef: the fork and the knife in flight, the same stuck where they landed, and the flash on their target.
    mce01_15 = following(k.model(props.fork(), 1.1)), mce01_16 = following(k.model(props.knife(), 1.1)),
    mce01_23 = following(k.model(props.fork(), 1.1)), mce01_24 = following(k.model(props.knife(), 1.1)),
    mce01_25 = k.hit(t.plain, 1.2),
    -- Perfect Service: the dish on the monk's hand, the trail of its dash, and the three servings.
    perfectservice_00 = following(k.model(props.dish_feast(), 0.45)), perfectservice_01 = following(k.trail(t.love, 1.2)),
    perfectservice_02 = k.burst(t.water, 1.2), perfectservice_03 = k.burst(t.rage, 1.2), perfectservice_04 = k.burst(t.steel, 1.2),
    -- Rescue Anchor: the rope, one unit long along +Z and stretched by its shell, the rope that winds back, the
    -- anchor itself and the aura of the monk's heal.
    rescueanchor_00 = k.with({ at = { 0, 0, 0.5 } }, k.beam(t.earth, 1, 0.08)), rescueanchor_01 = k.with({ at = { 0, 0, 0.5 } }, k.beam(t.light, 1, 0.06)),
    rescueanchor_02 = following(k.model(props.anchor(), 1)), rescueanchor_04 = following { k.aura(t.heal, 2.4), k.orbit('Plus', t.heal.hot, 4, 2.2, 0.8, 2) },

    -- Archer
    bow01_23 = following(k.trail(t.wind, 1.4)), bow01_24 = following(k.trail(t.fire, 0.7)),
    bow01_26 = k.beam(t.earth, 1, 0.1), bow01_27 = following(k.focus(t.wind, 0.7)),
    -- Spiral Shock's rope: one length, along the heading that its act turns by 250 degrees, 22 long at scale 1. It
    -- is scaled whole, so it is drawn thick enough to show at a tenth of that.
    spiralshock_00 = k.with({ at = { 10.34, 0, -3.76 }, rot = { 0, -250, 0 } }, { table.unpack(k.beam(t.earth, 22, 1.6), 1, 2) }),
    -- Black Rain: the line along which a rain shell dives, and the bursts where it lands, plain and legendary.
    blackrain_04 = following(k.beam(t.dark, 2.4, 0.18)),
    javelinthrow_03 = k.burst(t.dark, 1), javelinthrow_05 = k.burst(t.dark, 1.4), javelinthrow_06 = { k.burst(t.dark, 1.3), k.ring(t.dark, 1.8) },
    counterarrow_00 = { k.model(props.arrow(), 1.1), k.glitter(t.wind.color, 0.5) },
    thunderbreak_00 = { k.model(props.arrow(), 1.6), k.trail(t.thunder, 0.8) }, thunderbreak_01 = following(k.lightning(t.thunder, 0.8)),
    thunderbreak_02 = following(k.burst(t.thunder, 1)), thunderbreak_07 = following(k.aura(t.thunder, 0.7)), thunderbreak_08 = following(k.pool(t.thunder, 1.5)),

    -- Thief
    knf01_12 = following(k.orbit('Crescent', t.dark.color, 3, 0.9, 0.7, 0.9)),
    -- Bomb: the bomb that rides on its carrier, the skull above the carrier's head and the blast.
    knf01_00 = following { k.model(props.hand_bomb(), 0.9), k.flames(t.fire, 0.25) },
    knf01_06 = following(k.badge('Skull', t.fire.color, 0.7, 0.4)),
    knf01_07 = k.explosion(t.fire, 2.4), knf01_08 = k.explosion(t.fire, 3),
    -- Booby Trap: the snare on the floor, its spring, its hold and the taunt. Mine Trap: the mine and its blast.
    knf01_20 = { k.marker(0xE8A23A, 0.9, 4), k.badge('Web', 0xFFF3D6, 0.9, 0.15) }, knf01_21 = k.burst(t.steel, 1.2), knf01_22 = { k.marker(0xE8A23A, 1.1, 4), k.orbit('Web', 0xFFF3D6, 3, 0.8, 0.5, 0.6) },
    knf01_23 = following(k.badge('Anger', t.fire.color, 0.9, 2.2)),
    knf01_30 = { k.model(props.hand_bomb(), 0.6), k.marker(t.fire.color, 0.6, 3) }, knf01_31 = k.explosion(t.fire, 1.8),
    -- Fox Hunt: the stand-by's plain and strong glow, the heart on the whip's tip and the heart that breaks.
    fh_00 = following { k.aura(t.rage, 1.1, 18), k.orbit('Heart', t.love.color, 3, 0.9, 0.4, 1.2) }, fh_01 = following(k.aura(t.dark, 0.9, 8)),
    fh_02 = following(k.badge('Heart', t.love.color, 0.8, 0.3)), fh_04 = { k.raised(0.8, k.burst(t.love, 1.2)), k.badge('Heart', t.love.hot, 1.2, 1.4) },
    -- Exchange: the flying charm, and the swirl on each of the two who change places.
    swap_00 = following { k.orb(t.dark, 0.45), k.glitter(t.dark.hot, 0.4) },
    swap_01 = following { k.vanish(t.dark, 0.9), k.whirlwind(t.dark, 0.8) }, swap_02 = following { k.vanish(t.dark, 0.9), k.whirlwind(t.dark, 0.8) },
    -- Balloon Bomb: the fuse on the carrier, the balloon above its head (scaled as it swells), and the bursts.
    balloonbomb_00 = following { k.flames(t.fire, 0.18), k.glitter(t.fire.hot, 0.3) },
    balloonbomb_01 = following(k.model(props.balloon_bomb(), 1)),
    balloonbomb_02 = { k.explosion(t.fire, 2.6), k.burst(t.fire, 1.4) }, balloonbomb_03 = { k.explosion(t.fire, 3.4), k.ring(t.rage, 3.6) },
    -- Trick Accel: the streak round the leaping thief, the whirl on a spinning victim and the cut that ends it.
    trickaxel_01 = following { k.trail(t.dark, 0.9), k.glitter(t.dark.hot, 0.4) },
    trickaxel_02 = following(k.whirlwind(t.dark, 0.9)), trickaxel_03 = cross(t.dark, 1.2),
    airkilling_00 = { k.vanish(t.dark, 0.9), cross(t.dark, 1) },
    -- Miracle Shoot: the rolling eye.
    beholdan_00 = following(k.model(props.beholdan(), 1)),
    -- Cat Fever: the bumper standing, its spring at a bump and the spark; the glow of the attack it gives, by stage.
    bumper_00 = k.model(props.cat_bumper(), 1), bumper_07 = k.ring(t.love, 1.4), bumper_09 = k.raised(0.5, k.burst(t.love, 0.8)),
    catfeverup_00 = following(k.aura(t.love, 0.8, 6)), catfeverup_01 = following(k.aura(t.love, 1, 12)),
    catfeverup_02 = following { k.aura(t.rage, 1.2, 20), k.orbit('Heart', t.love.color, 3, 0.8, 0.35, 1.2) },
}

-- Fox Hunt's whip, 3.6 long ahead at waist height, with its tip marked for the heart that hangs on it.
effects.define_marked('fh_03', following(k.raised(0.8, k.beam(t.dark, 3.6, 0.12))), { wp_15 = { 0, 0.8, 3.6 } })
