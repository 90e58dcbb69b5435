-- Arranges a melody and its chords into a seamless loop in four-four time.
--
--   song { tempo = 120, style = 'stroll', lead = 'flute', chords = 'C F', melody = 'c5:2 e5 g5 -:4 | a5:8' }
--
-- Each chord lasts a bar. A note lasts one eighth, or as many as its colon says; '-' is a rest. The tune is played
-- twice, the second time with `answer` an octave above it.
local fields = require('fields')
local synth = require('audio.synth')

local EIGHTHS = 8
local TRIADS = { [''] = { 0, 4, 7 }, m = { 0, 3, 7 } }

-- One character for each eighth of a bar: a digit picks a chord tone (4 is the octave), 'x' strikes, '.' is silent.
local STYLES = {
    calm = { bass = '1...3...', figure = '13454313', figure_voice = 'harp', pad = 0.1 },
    stroll = { bass = '1.3.1.3.', figure = '.2.3.2.4', figure_voice = 'marimba', pad = 0.05, kick = 'x...x...', hat = '..x...xx' },
    march = { bass = '1.131.3.', figure = '12343212', figure_voice = 'harp', pad = 0.09, kick = 'x...x...', snare = '..x...xx', hat = 'x.x.x.x.' },
    drive = { bass = '11411141', figure = '13431343', figure_voice = 'pluck', pad = 0.06, kick = 'x..xx...', snare = '..x...x.', hat = 'xxxxxxxx' },
    storm = { bass = '11111143', figure = '41314121', figure_voice = 'pluck', pad = 0.09, kick = 'x.xxx..x', snare = '..x...x.', hat = 'xxxxxxxx' },
}

local function chord_tones(name)
    local root, quality = name:match('^(%u[#b]?)(m?)$')
    if not root or not ('ABCDEFG'):find(root:sub(1, 1), 1, true) then
        fail(("the chord '%s' is none of a letter A to G, then '#' or 'b' if any, then 'm' for minor"):format(name))
    end
    local lowest = 48 + (synth.pitch(root:lower() .. '3') + 5) % 12 - 5
    local triad = TRIADS[quality]
    return map({ triad[1], triad[2], triad[3], 12, 12 + triad[2] }, function(interval) return lowest + interval end)
end

local function melody_notes(melody, eighth, bars)
    local notes, position = {}, 0
    for word in melody:gmatch('%S+') do
        local name, count = word:match('^([^:]+):?(%d*)$')
        if name == '|' then
            if position % EIGHTHS ~= 0 then fail(('a bar line falls inside bar %d of the melody: %s'):format(position // EIGHTHS + 1, melody)) end
        else
            count = tonumber(count) or 1
            if name ~= '-' then table.insert(notes, { position * eighth, count * eighth * 0.9, synth.pitch(name), 1 }) end
            position = position + count
        end
    end
    if position ~= bars * EIGHTHS then
        fail(('the melody lasts %d eighths and its %d chords %d: %s'):format(position, bars, bars * EIGHTHS, melody))
    end
    return notes
end

local function moved(notes, delay, shift, gain)
    return map(notes, function(note) return { note[1] + delay, note[2], note[3] + shift, note[4] * gain } end)
end

-- The pattern under every chord. `pitch` is an offset for chord tones, and the pitch itself for strikes.
local function accompany(pattern, chords, eighth, pitch, length, gain)
    local notes = {}
    for bar, tones in ipairs(chords) do
        for step = 1, pattern and EIGHTHS or 0 do
            local mark = pattern:sub(step, step)
            if mark ~= '.' then
                local accent = step % 2 == 1 and 1 or 0.75
                table.insert(notes, { ((bar - 1) * EIGHTHS + step - 1) * eighth, length, pitch + (tones[tonumber(mark)] or 0), gain * accent })
            end
        end
    end
    return notes
end

local function held_chords(chords, bar_length, gain)
    local notes = {}
    for bar, tones in ipairs(chords) do
        for tone = 1, 3 do table.insert(notes, { (bar - 1) * bar_length, bar_length * 0.95, tones[tone] + 12, gain }) end
    end
    return notes
end

local STYLE_NAMES = {}
for name in pairs(STYLES) do STYLE_NAMES[#STYLE_NAMES + 1] = name end
local INSTRUMENT = { 'text', values = synth.INSTRUMENTS }
local SONG = fields.optional {
    tempo = { 'number', above = 0, optional = false }, style = { 'text', values = STYLE_NAMES, optional = false },
    lead = merge(INSTRUMENT, { optional = false }), answer = INSTRUMENT, chords = { 'text', optional = false },
    melody = { 'text', optional = false }, loudness = { 'number', above = 0 },
}

return function(p)
    need('a song', p, SONG, 'song')
    local style, eighth, chords = STYLES[p.style], 30 / p.tempo, {}
    for name in p.chords:gmatch('%S+') do table.insert(chords, chord_tones(name)) end
    local tune, tune_length = melody_notes(p.melody, eighth, #chords), #chords * EIGHTHS * eighth
    chords = concat(chords, chords)
    return obj('AudioClip') {
        Length = 2 * tune_length, Seamless = true, Loudness = p.loudness or 0.2, EchoTime = 1.5 * eighth, EchoLevel = 0.16,
        Tracks = {
            synth.track(p.lead, concat(moved(tune, 0, 0, 0.6), moved(tune, tune_length, 0, 0.55))),
            synth.track(p.answer or 'chime', moved(tune, tune_length, 12, 0.2)),
            synth.track('pad', held_chords(chords, EIGHTHS * eighth, style.pad)),
            synth.track(style.figure_voice, accompany(style.figure, chords, eighth, 12, eighth, 0.24)),
            synth.track('bass', accompany(style.bass, chords, eighth, -12, eighth * (style.kick and 0.9 or 3.5), 0.5)),
            synth.track('thump', accompany(style.kick, chords, eighth, 50, 0.16, 0.7)),
            synth.track('snap', accompany(style.snare, chords, eighth, 60, 0.12, 0.36)),
            synth.track('tick', accompany(style.hat, chords, eighth, 60, 0.04, 0.16)),
        },
    }
end
