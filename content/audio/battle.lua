-- The sounds of a battle: blows, movement, magic, ailments, drops and announcements.
local banks = require('audio.banks')
local synth = require('audio.synth')
local hit, run = synth.hit, synth.run

-- Blows: a body whose weight is heard, under the colour of the weapon or element.
local WEIGHTS = { s = { pitch = 62, length = 0.6, loudness = 0.2 }, m = { pitch = 55, length = 1, loudness = 0.26 }, l = { pitch = 48, length = 1.6, loudness = 0.32 } }

local COLOURS = {
    slash = function(length) return { hit('slice', nil, { Decay = 0.22 * length }), hit('clang', 'a6', { gain = 0.2, Decay = 0.15 }) } end,
    blunt = function(length) return { hit('rumble', nil, { Decay = 0.2 * length }), hit('knock', 'e4') } end,
    pierce = function(length) return { hit('snap', nil, { Decay = 0.08 * length }), hit('knock', 'e6', { Slide = -18 }) } end,
    fire = function(length) return { hit('flame', nil, { Decay = 0.35 * length }), run('tick', '60 60 60', 0.07, { at = 0.05 }) } end,
    water = function(length) return { run('bubble', 'c5 g5 e5 b5', 0.04 * length), hit('slice', nil, { gain = 0.5 }) } end,
    wood = function(length) return { run('knock', 'a5 e5 c6', 0.035), hit('whoosh', nil, { Decay = 0.25 * length, gain = 0.6 }) } end,
    light = function(length) return { run('bell', 'e6 b6 e7', 0.025, { Decay = 0.3 * length, gain = 0.5 }), hit('snap') } end,
    dark = function(length) return { hit('growl', 'd3', { length = 0.2 * length, Attack = 0.005, Slide = -10 }), hit('snap', nil, { gain = 0.5 }) } end,
}

local function blow(colour, weight)
    local body = WEIGHTS[weight]
    return { hit('thump', body.pitch, { Decay = 0.16 * body.length }), COLOURS[colour](body.length), loudness = body.loudness, vary = 1.2 }
end

for colour in pairs(COLOURS) do
    for weight in pairs(WEIGHTS) do banks.effects { [('hit_%s_%s'):format(colour, weight)] = blow(colour, weight) } end
end

local function swing(length, top) return { hit('whoosh', nil, { Decay = length, LowPassEnd = top }), loudness = 0.14, vary = 1.5 } end
local function explosion(length) return { hit('rumble', nil, { Decay = length }), hit('thump', 46, { Decay = length / 2 }), hit('snap'), loudness = 0.32, vary = 1 } end

banks.effects {
    hit_magical_01 = blow('light', 'm'),
    hit_water_01 = blow('water', 's'),
    ['hit_water_03 cast_em_008_bubbleball_damage_02 cast_skill_4026_aquatornado_01'] = blow('water', 'l'),
    attack_em_gravity_hit_02 = blow('dark', 'l'),
    attack_hit_critical = { hit('clang', 'e6'), hit('slice'), hit('thump', 52), echo = 0.2, loudness = 0.3 },
    ['hit_arrow_wall_01 hit_arrow_wall_02'] = { hit('knock', 'a4'), hit('spring', 'a3', { Slide = 0, gain = 0.5 }), loudness = 0.15, vary = 1 },
    ['hit_skill_5006_bigchef_01 hit_skill_5006_bigchef_02 hit_skill_5006_bigchef_03 cast_skill_5006_bigchef_02'] = { hit('clang', 'g4', { Decay = 0.6 }), hit('thump', 55), vary = 2 },
    ['se_bounce move_dashbound hit_skill_7009_catbumperbounce_01 hit_skill_7009_catbumperbounce_02'] = { hit('spring', 'g3', { length = 0.18 }), hit('knock', 'c4'), vary = 1.5 },
    ['collide_wall_01 collide_wall_11'] = { hit('thump', 57, { Decay = 0.12 }), hit('knock', 'g4'), hit('snap', nil, { gain = 0.4, Decay = 0.06 }), loudness = 0.2, vary = 1.5 },
    ['se_land collide_floor_41 se_down'] = { hit('thump', 48), hit('rumble', nil, { Decay = 0.25, gain = 0.6 }), loudness = 0.22, vary = 1 },
    se_guard = { hit('clang', 'c6'), hit('knock', 'c5'), vary = 0.5 },
    se_smash = { hit('thump', 55, { Decay = 0.3 }), hit('snap'), hit('clang', 'g5'), hit('rise', 'g5', { at = 0.04, length = 0.16 }), echo = 0.2, loudness = 0.32 },
    ['se_break cast_em_022_break_01'] = { run('knock', 'e4 b4 g4 d5 a4', 0.035), hit('rumble', nil, { Decay = 0.3 }), vary = 1.5 },
    se_explosion = explosion(0.8),

    se_swing_s = swing(0.16, 7000), se_swing_m = swing(0.24, 4500), se_swing_l = swing(0.4, 2400),
    ['move_dash_01 se_dash'] = swing(0.25, 3500),
    -- The crab's roll, its bubbles caught and burst.
    ['sc_crabroll_1 sc_crabroll_2'] = { hit('whoosh', nil, { Decay = 0.6 }), hit('thump', 50, { at = 0.05 }), loudness = 0.2 },
    behit_em_008_bubbleball_01 = { hit('bubble', 'g4'), hit('bubble', 'c5', { at = 0.06, gain = 0.7 }), loudness = 0.18 },
    ['move_dash_02 move_dash_11 cast_em_008_rolling_04'] = { hit('whoosh'), hit('rise', 'c4', { length = 0.14, gain = 0.3 }), loudness = 0.18 },
    move_dash_03 = { hit('whoosh', nil, { Decay = 0.5, LowPassEnd = 8000 }), hit('rise', 'g4', { length = 0.2, gain = 0.4 }), hit('thump', 55), loudness = 0.22 },
    ['move_dashstop_01 move_dashstop_02 move_dashstop_03'] = { hit('slice', nil, { LowPass = 3000, LowPassEnd = 500, HighPass = 200 }), loudness = 0.09, vary = 2 },
    ['se_jump cast_skill_7011_trickaccel_jump_01'] = { hit('spring', 'c4', { length = 0.2, Vibrato = 0 }), loudness = 0.16, vary = 1 },
    ['se_warp cast_skill_7011_trickaccel_return_01 effect_state_hide_01'] = { hit('rise', 'c5', { length = 0.2 }), hit('fall', 'g6', { at = 0.2, length = 0.2 }), echo = 0.3, loudness = 0.18 },
    ['se_shot cast_shoot_11'] = { hit('zap', 'c6', { length = 0.16, Vibrato = 0 }), hit('snap', nil, { gain = 0.5 }), loudness = 0.18, vary = 1 },
    ['se_bubble cast_em_025_spit_01'] = { hit('bubble', 'c5'), hit('bubble', 'g5', { at = 0.05, gain = 0.6 }), loudness = 0.16, vary = 1 },
    ['se_arrow cast_skill_6015_accelarrow_02'] = { hit('pluck', 'e3', { length = 0.1 }), hit('slice', nil, { at = 0.02, gain = 0.7 }), loudness = 0.17, vary = 1 },
    ['se_roar effect_exec_berserk_01 cast_em_019_modechange_01 cast_em_022_modechange_01'] = { run('growl', 'e2 b2', 0), hit('flame', nil, { gain = 0.3 }), loudness = 0.3, voices = 1 },
    ['cast_gimmick_01 cast_gimmick_02'] = { run('knock', 'c5 g4', 0.07), hit('clang', 'c5', { at = 0.14, Decay = 0.15 }), loudness = 0.18 },
}

-- Magic and ailments
local function gain_of(pitches) return { run('chime', pitches, 0.06), hit('rise', 'g4', { length = 0.25, gain = 0.4 }), echo = 0.2 } end

banks.effects({
    ['se_cast cast_magical_02 cast_em_021_summon_01 cast_skill_1008_rose_01'] = { hit('rise', 'e4', { length = 0.4 }), run('bell', 'b5 e6 f#6 b6', 0.08, { gain = 0.4 }), echo = 0.25 },
    ['se_fire cast_em_036_fireaura_01 effect_dstate_burn_01 vanish_dead_em_fire'] = { hit('flame'), run('tick', '60 60 60 60', 0.09) },
    ['se_thunder'] = { hit('zap', 'e6'), hit('snap'), hit('rumble', nil, { at = 0.06 }), loudness = 0.3, vary = 1 },
    se_gravity = { hit('rumble', nil, { Decay = 0.6 }), hit('fall', 'c4', { length = 0.6, gain = 0.5 }), echo = 0.3, loudness = 0.26 },
    em_018_vo_dead = { run('growl', 'c2 g1', 0.12), hit('rumble', nil, { at = 0.1 }), loudness = 0.3, voices = 1 },
    ['cast_darkfire_02 cast_em_024_breath_dark_01 cast_em_024_holy_dark_01 cast_em_021_eatelite_01 effect_dstate_gravity_01'] = { hit('growl', 'a2', { length = 0.5 }), hit('flame', nil, { gain = 0.5 }) },
    ['cast_em_024_breath_light_01 cast_em_024_holy_light_01 effect_state_bless_01'] = { run('pad', 'e5 g#5 b5', 0, { length = 0.6, LowPass = 4000 }), run('bell', 'e6 b6', 0.1), echo = 0.3 },
    ['em_024_vo_holy_01 em_024_vo_breath_01'] = { run('growl', 'g2 d3', 0.12, { length = 0.3 }), hit('bell', 'd5', { at = 0.1, gain = 0.3 }), loudness = 0.25, voices = 1 },
    ['se_heal effect_exec_healhp_01 effect_state_regenhp_01'] = { run('harp', 'c5 e5 g5 c6 e6', 0.06, { length = 0.4 }), echo = 0.3 },
    ['effect_exec_healmana_01 bsystem_mana_recover'] = { run('bubble', 'g5 d6', 0.07), hit('bell', 'g6', { at = 0.14, gain = 0.5, length = 0.3 }), loudness = 0.14 },
    ['effect_exec_ressurect_01 effect_exec_preressurect_01 battle_continue'] = { run('bell', 'c5 g5 c6 e6 g6 c7', 0.09), run('pad', 'c4 g4 e5', 0, { length = 0.9, gain = 0.4 }), echo = 0.3 },
    ['se_buff effect_attack_up effect_state_attackup_01 effect_state_magicup_01 bsystem_leader_buffup_01 bsystem_leader_buffup_02'] = gain_of('c6 f6 a6'),
    ['effect_defense_up effect_state_defenseup_01 effect_state_damagecut_01 effect_state_defenseupfire_01 effect_state_defenseupwater_01 effect_state_defenseupwood_01'] = gain_of('g5 d6 g6'),
    effect_state_speedup_01 = gain_of('e6 g#6 b6 e7'),
    ['se_debuff effect_state_attackdown_01 effect_state_defensedown_01 effect_state_magicdown_01 effect_state_sealmagic_01'] = { run('blip', 'a5 f5 d5 g#4', 0.07), hit('fall', 'a5', { length = 0.35, gain = 0.5 }) },
    ['se_ice effect_dstate_freeze_01'] = { run('bell', 'b7 f7 d7 a6 e7', 0.035, { Decay = 0.25 }), hit('slice', nil, { gain = 0.4 }) },
    ['effect_dstate_freeze_02 vanish_dead_em_ice'] = { run('clang', 'e7 a6 c7 f6 g7', 0.03, { Decay = 0.18 }), hit('snap') },
    effect_dstate_poison_01 = { run('bubble', 'c4 f#4 d4 g#4', 0.08) },
    effect_dstate_stun_01 = { run('bubble', 'e6 c6 e6 c6 e6', 0.09, { Slide = 4 }), loudness = 0.13 },
    effect_dstate_hate_01 = { run('brass', 'c4 c#4', 0.12, { length = 0.12 }) },
    ['effect_dstate_web_01 effect_dstate_web_02'] = { hit('spring', 'e3', { Slide = -6 }), hit('slice', nil, { gain = 0.4 }) },
    ['se_die bsystem_em_dead vanish_dead_em bsystem_drop_banish'] = { hit('bubble', 'g4'), hit('fall', 'e6', { length = 0.25 }), hit('whoosh', nil, { gain = 0.6 }), vary = 1.5 },
    bsystem_em_dead_final = merge(explosion(1.3), { echo = 0.3 }),
}, { loudness = 0.2, voices = 2 })

-- Drops
banks.effects({
    bsystem_drop_coin_01 = { run('chime', 'e7 g7 d7', 0.04, { Decay = 0.1 }), loudness = 0.09, vary = 2 },
    ['se_coin bsystem_dropbanish_coin_01'] = { run('chime', 'a6 d7', 0.055, { Decay = 0.22 }), loudness = 0.12, vary = 0.5 },
    ['se_chest bsystem_drop_box_01 bsystem_drop_box_02 bsystem_drop_secretnote_01 bsystem_drop_secretnote_02 bsystem_drop_orb_01'] = { hit('knock', 'c4'), run('bell', 'g5 c6 e6', 0.06, { at = 0.06 }) },
    ['bsystem_drop_box_03 bsystem_drop_box_04 bsystem_drop_secretnote_03 bsystem_drop_secretnote_04 bsystem_drop_orb_02'] = { hit('knock', 'c4'), run('bell', 'g5 c6 e6 g6 c7', 0.06, { at = 0.06 }), echo = 0.3 },
    ['bsystem_dropget_fruit_01 bsystem_dropget_meat_01'] = { run('snap', '60 60', 0.09, { Decay = 0.05, LowPass = 3000 }), run('bubble', 'c5 g5', 0.08, { at = 0.16 }) },
    bsystem_dropget_boots_01 = gain_of('d6 a6 d7'),
}, { loudness = 0.18, group = 'SeLowPrior' })

-- Announcements
banks.effects({
    ['bsystem_quest_start bsystem_stage_start_02'] = { run('brass', 'g4 g4 c5', 0.11, { length = 0.09 }), run('brass', 'e5 g5', 0, { at = 0.33, length = 0.5, gain = 0.6 }), hit('cymbal', nil, { at = 0.33 }), echo = 0.2 },
    bsystem_stage_start_01 = { hit('whoosh'), run('brass', 'c5 g5', 0.12, { at = 0.1, length = 0.14 }), echo = 0.2 },
    bsystem_stage_start_border = { hit('rise', 'c5', { length = 0.5 }), run('chime', 'g6 c7', 0.06, { at = 0.5 }), loudness = 0.13 },
    bsystem_wipe = swing(0.5, 6000),
    bsystem_pl_turn = { run('chime', 'g5 c6 e6', 0.06), loudness = 0.16 },
    bsystem_pl_control = { hit('chime', 'c7', { Decay = 0.15 }), loudness = 0.1 },
    bsystem_em_turn = { run('pluck', 'e3 bb3', 0.09), hit('thump', 50), loudness = 0.17 },
    bsystem_warning = { run('lead', 'a4 a4 a4', 0.55, { length = 0.42, Slide = 5, Sustain = 1 }), hit('rumble') },
    bsystem_cutin = { hit('slice', nil, { Decay = 0.4 }), run('bell', 'e6 a6 e7', 0.04, { at = 0.05 }), hit('thump', 52), echo = 0.25 },
    bsystem_raid_clearbonusorder = gain_of('c6 e6 g6 c7'),
}, { loudness = 0.22, voices = 1, group = 'SeHighPrior' })
