-- The knight's command and thrusts, and the warrior's cries and strikes.
local effects = require('art.effects')

local k, following = effects.kinds, effects.following
local p = require('art.effects.parts')
local t = k.tones

effects.define {
    -- Knight
    goreirush_00 = { k.trail(t.light, 1.2), k.dust_trail(1) },
    spikebeat_00 = following(k.trail(t.steel, 1.5)),
    fullarmor_00 = following { k.barrier(t.steel, 1.2), k.trail(t.steel, 1.2) },

    -- Warrior
    warcry_00 = following { k.ring(t.rage, 3), k.burst(t.rage, 1.4) },
    warcry_01 = following { k.ring(t.thunder, 4), k.lightning(t.thunder, 1.2) },
    bloodsucker_00 = following(k.focus(t.rage, 0.9)),
    fullswing_00 = k.slash(t.rage, 2.2),
    blazerush_00 = following { k.flames(t.fire, 1.1), k.trail(t.fire, 1.2) },
    fullmetal_00 = following(k.barrier(t.steel, 1.3)),
    sharedpain_00 = following { k.aura(t.rage, 1.2), k.focus(t.rage, 1) },
    hotswing_00 = following { k.orb(t.fire, 0.5), k.trail(t.fire, 0.6) },
    hitgravity_00 = following { k.ring(t.dark, 1.2), k.symbol('Crescent', t.dark.color, 0.6, 1.6) },
    cyclone_00 = following(k.whirlwind(t.wind, 2.2)),
    cyclone_01 = following { k.trail(t.wind, 0.7), k.orb(t.wind, 0.35) },
    hellimpact_00 = following { k.trail(t.fire, 1.3), k.dust_trail(1.2) },
    demolition_00 = following { k.trail(t.earth, 1.4), k.dust_trail(1.5) },
    excution_02 = following(k.aura(t.rage, 1, 10)),
    excution_03 = following { k.aura(t.rage, 1.3, 18), k.flames(t.fire, 0.9) },
    excution_04 = following { k.aura(t.rage, 1.6, 26), k.flames(t.fire, 1.2), k.lightning(t.thunder, 0.8) },
    burnstrike_02 = following { k.flames(t.fire, 1.1), k.trail(t.fire, 1.3) },
    rushlauncher_00 = following { k.trail(t.rage, 1.2), k.dust_trail(1) },
    twister_00 = following { k.whirlwind(t.wind, 1.5), k.trail(t.wind, 1) },
    ragingheat_00 = following(k.flames(t.fire, 1.3)),
    ragingheat_01 = following(k.trail(t.fire, 1.4)),
    ragingheat_02 = following(k.aura(t.fire, 1.2, 20)),
    ragingheat_03 = k.pool(t.fire, 0.6),
    ragingheat_04 = following(k.barrier(t.fire, 1.1)),
    ragingheat_05 = following(k.burst(t.fire, 1.2)),
    ragingheat_06 = k.explosion(t.fire, 1.6),
    redcross_00 = following { k.trail(t.rage, 1.3), k.dust_trail(1) },
    -- A line on the ground from the effect's place along its +Z, 20 long at scale 1.
    redline_01 = {
        p.lasting('Square', t.rage.color, 1, { Align = 'Local', Stretch = { 0.35, 1, 20 }, Lift = 0.5, queue = 'Ground', alpha = 0.85 }),
        p.lasting('Square', t.rage.hot, 1, { Align = 'Local', Stretch = { 0.12, 1, 20 }, Lift = 0.5, queue = 'Ground', SortingOrder = 1 }),
    },
}
