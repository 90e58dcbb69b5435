-- The sounds of menus.
local banks = require('audio.banks')
local synth = require('audio.synth')
local hit, run = synth.hit, synth.run

banks.effects({
    system_decide_01 = { run('chime', 'e6 b6', 0.05, { length = 0.16 }), hit('knock', 'e5', { gain = 0.5 }) },
    system_decide_02 = { run('bell', 'c6 g6 c7 e7', 0.055), hit('whoosh', nil, { gain = 0.4 }), echo = 0.25 },
    system_decide_03 = { run('marimba', 'g5 d6', 0.045, { length = 0.14 }) },
    system_decide_04 = { hit('marimba', 'a5', { length = 0.08 }), loudness = 0.14 },
    system_cancel_01 = { run('marimba', 'b5 e5', 0.06, { length = 0.14 }) },
    system_swipe = { hit('whoosh', nil, { length = 0.18, Decay = 0.25 }), loudness = 0.11 },
    vo_titlecall = { run('throat', 'e4 g4 a4 c5', 0.15, { length = 0.13, Slide = 1 }), run('bell', 'c6 e6 g6 c7', 0.04, { at = 0.5, gain = 0.5 }), echo = 0.3, group = 'VoiceHighPrior' },
}, { startup = true, group = 'SeHighPrior', loudness = 0.2 })

local function sparkle(pitches, step) return { run('bell', pitches, step or 0.06), echo = 0.25 } end

banks.effects({
    ['system_rollup system_raid_unlimited_rollup'] = { hit('blip', 'a6', { length = 0.03 }), loudness = 0.07, voices = 2 },
    ['system_sell_item system_pannelmission_earn_01'] = { run('chime', 'b6 e7 b6 e7 g#7', 0.06) },
    ['system_areaclear_new system_worldclear_new system_dungeon_newfloor_normal system_loginbonus_next'] = sparkle('g5 b5 d6 g6'),
    ['system_worldclear_name system_loginbonus_pop_special system_pannelmission_earn_02 system_raid_unlimited_fill'] = sparkle('c6 e6 g6 b6 d7 g7', 0.07),
    ['system_board_open system_boardsub_open system_gacha_result_orb_01'] = sparkle('d6 a6 d7'),
    ['system_board_open_ability system_board_open_magic system_evolution_skip'] = sparkle('d6 f#6 a6 c#7 e7'),
    system_gacha_result_charastar = sparkle('e7'),
    ['system_dungeon_unlock system_eventquest_unlock'] = { run('clang', 'e5 a5', 0.09, { Decay = 0.12 }), run('bell', 'a5 e6 a6', 0.07, { at = 0.25 }), echo = 0.2 },
    ['system_loginbonus_earn system_dungeon_clearmark_normal system_pvp_beat_01'] = { hit('thump', 58), hit('snap'), run('chime', 'g6 c7', 0.06, { at = 0.08, gain = 0.5 }) },
    ['system_dungeon_clearmark_boss system_pvp_beat_02 system_pvp_ko_01'] = { hit('thump', 50), hit('clang', 'c4'), hit('cymbal'), echo = 0.2 },
    ['system_dungeon_newfloor_boss system_heroraid_bosspop'] = { hit('rumble'), run('brass', 'd3 g#3', 0, { length = 0.8, gain = 0.6 }) },
    ['system_evolution system_raid_unlimited_start'] = { hit('rise', 'c4', { length = 1.2 }), run('bell', 'c6 e6 g6 c7', 0.05, { at = 1.2 }), echo = 0.25 },
    system_gacha_flick_02 = { hit('whoosh'), hit('rise', 'g4', { length = 0.3 }) },
}, { group = 'SeHighPrior', loudness = 0.2 })

-- The lobby guide's greeting on the multiplayer tab.
banks.effects({
    home_vo_multi = { run('throat', 'e4 g4 c5', 0.1, { length = 0.08, Slide = 2, shift = 9, Release = 0.04 }), loudness = 0.13, voices = 1 },
}, { group = 'VoiceMidPrior', category = 'hero' })
