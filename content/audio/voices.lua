-- Voices are short chirps. A character names its kind's alias table: asset_ref('audio/voices/<kind>.selist').
local banks = require('audio.banks')
local synth = require('audio.synth')

local KINDS = {
    male = { instrument = 'throat', shift = 0, category = 'hero' },
    female = { instrument = 'throat', shift = 9, category = 'hero' },
    beast = { instrument = 'growl', shift = -7, category = 'enemy' },
}

-- Syllables, the seconds between them, how each bends, and the aliases by which the game asks for the line.
local LINES = {
    attack = { 'c4', 0.13, 5, 'pl_vo_atk_01' },
    strike = { 'a3 e4', 0.1, 3, 'pl_vo_atk_02' },
    finish = { 'a3 c4 g4', 0.11, 4, 'pl_vo_atk_03' },
    damage = { 'f4', 0.14, -6, 'pl_vo_dmg_01 pl_vo_dmg_02 vo_damage_01' },
    hurt = { 'g4 d4', 0.15, -5, 'pl_vo_dmg_03 vo_damage_slow' },
    die = { 'g4 e4 b3', 0.22, -4, 'vo_dead' },
    ready = { 'c4 f4', 0.11, 1, 'pl_vo_ready pl_vo_turn_01 pl_vo_continue' },
    eager = { 'd4 d4 g4', 0.09, 1, 'pl_vo_turn_02' },
    win = { 'e4 c4 g4 a4', 0.13, 2, 'pl_vo_win' },
}

for kind, voice in pairs(KINDS) do
    local rows = {}
    for line, shape in pairs(LINES) do
        local name = ('vo_%s_%s'):format(kind, line)
        banks.effects { [name] = {
            synth.run(voice.instrument, shape[1], shape[2], { length = shape[2] * 0.8, Slide = shape[3], shift = voice.shift, Release = 0.04 }),
            loudness = 0.13, vary = 0.8, voices = 1, group = 'VoiceMidPrior', category = voice.category,
        } }
        for alias in shape[4]:gmatch('%S+') do table.insert(rows, { AliasName = alias, CallName = name }) end
    end
    asset(('audio/voices/%s.selist'):format(kind), obj('SEList') { List = rows })
end

-- The smith greets whoever comes to his shop, deeper than any hero.
banks.effects { home_vo_smith = {
    synth.run('throat', 'g3 c4 g3 e4', 0.12, { length = 0.1, Slide = 2, shift = -5, Release = 0.04 }),
    loudness = 0.13, vary = 0.5, voices = 1, group = 'VoiceMidPrior', category = 'hero',
} }

-- Guilty Pain's sentence, spoken as its blows begin to fall.
banks.effects { pl0115_vo_btl_skill_01 = {
    synth.run('throat', 'e4 b3 e4 g4', 0.11, { length = 0.09, Slide = -3, shift = 4, Release = 0.05 }),
    loudness = 0.13, vary = 0.5, voices = 1, group = 'VoiceMidPrior', category = 'hero',
} }

-- Soul Break's shout as the fencer calls the marked soul to burst.
banks.effects { pl0122_vo_btl_cutin_02 = {
    synth.run('throat', 'd4 a4 d5', 0.1, { length = 0.09, Slide = 5, shift = 3, Release = 0.05 }),
    loudness = 0.14, vary = 0.5, voices = 1, group = 'VoiceMidPrior', category = 'hero',
} }

-- Physical Hunt's cry as its blow falls on the prey it caught.
banks.effects { pl0179_vo_btl_skill_use_02 = {
    synth.run('throat', 'a3 d4 a4', 0.1, { length = 0.09, Slide = 4, shift = 2, Release = 0.05 }),
    loudness = 0.13, vary = 0.5, voices = 1, group = 'VoiceMidPrior', category = 'hero',
} }
