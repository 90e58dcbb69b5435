-- Instruments, and sound clips made of them. Pitches are MIDI numbers or names such as 'c5' and 'f#4'.
--
--   synth.clip { synth.hit('thump', 45), synth.run('bell', 'c6 e6 g6', 0.06, { at = 0.1 }), echo = 0.2 }
local fields = require('fields')
local synth = {}

-- The fields of an engine Instrument.
synth.instruments = {
    -- Tuned
    bell = { ModulationRatio = 3.5, ModulationDepth = 0.16, Decay = 0.7, Release = 0.3 },
    chime = { ModulationRatio = 2, ModulationDepth = 0.1, Decay = 0.35, Release = 0.12 },
    marimba = { ModulationRatio = 4, ModulationDepth = 0.1, Decay = 0.4, Release = 0.1 },
    harp = { Wave = 'Triangle', Decay = 0.9, Release = 0.2 },
    flute = { Wave = 'Triangle', Attack = 0.035, Decay = 0.6, Sustain = 0.7, Release = 0.09, Vibrato = 0.12 },
    lead = { Wave = 'Square', Duty = 0.3, Attack = 0.008, Decay = 0.4, Sustain = 0.6, Release = 0.05, Vibrato = 0.1, LowPass = 3200, Volume = 0.6 },
    brass = { Wave = 'Saw', Attack = 0.03, Decay = 0.5, Sustain = 0.7, Release = 0.08, Vibrato = 0.08, LowPass = 2800, LowPassEnd = 1700, Volume = 0.9 },
    pad = { Wave = 'Saw', Attack = 0.25, Sustain = 1, Release = 0.3, Vibrato = 0.07, VibratoRate = 4, LowPass = 1100 },
    pluck = { Wave = 'Saw', Decay = 0.3, Release = 0.05, LowPass = 3000, LowPassEnd = 700 },
    bass = { Wave = 'Triangle', ModulationDepth = 0.08, Attack = 0.005, Decay = 0.4, Sustain = 0.55 },
    blip = { Wave = 'Square', Decay = 0.14, LowPass = 3800, Volume = 0.5 },
    -- Struck
    thump = { Slide = -20, Decay = 0.22 },
    snap = { Wave = 'Noise', Decay = 0.14, HighPass = 900, LowPass = 7000 },
    tick = { Wave = 'Noise', Decay = 0.04, HighPass = 6500 },
    cymbal = { Wave = 'Noise', Decay = 1.2, HighPass = 5000, Release = 0.2, Volume = 0.5 },
    knock = { Wave = 'Triangle', Slide = -7, Decay = 0.09 },
    clang = { ModulationRatio = 2.76, ModulationDepth = 0.5, Decay = 0.35, Release = 0.1 },
    -- Air, fire, water and thunder
    whoosh = { Wave = 'Noise', Attack = 0.05, Decay = 0.35, LowPass = 700, LowPassEnd = 5000, Resonance = 0.6, HighPass = 300 },
    slice = { Wave = 'Noise', Decay = 0.22, LowPass = 9000, LowPassEnd = 1600, Resonance = 0.75, HighPass = 900 },
    rumble = { Wave = 'Noise', Decay = 0.9, LowPass = 2200, LowPassEnd = 90, Resonance = 0.2, Release = 0.1, Volume = 2 },
    flame = { Wave = 'Noise', Attack = 0.03, Decay = 0.6, LowPass = 900, LowPassEnd = 3200, Release = 0.1, Volume = 1.6 },
    bubble = { Slide = 14, Decay = 0.12 },
    zap = { Wave = 'Saw', Slide = -22, Decay = 0.3, Vibrato = 3, VibratoRate = 55, LowPass = 6000, Volume = 0.7 },
    rise = { Wave = 'Triangle', Attack = 0.06, Sustain = 1, Slide = 19, Vibrato = 0.7, VibratoRate = 16, Release = 0.08, Volume = 0.6 },
    fall = { Wave = 'Triangle', Decay = 0.8, Sustain = 0.3, Slide = -19, Vibrato = 0.7, VibratoRate = 12, Volume = 0.7 },
    spring = { Wave = 'Triangle', Slide = 12, Decay = 0.3, Vibrato = 1.5, VibratoRate = 26 },
    growl = { Wave = 'Saw', Attack = 0.05, Decay = 1, Sustain = 0.5, Slide = -5, Vibrato = 1.6, VibratoRate = 31, LowPass = 1300, LowPassEnd = 450, Resonance = 0.6, Release = 0.15 },
    throat = { Wave = 'Saw', Attack = 0.015, Decay = 0.4, Sustain = 0.5, Vibrato = 0.3, VibratoRate = 9, LowPass = 1100, LowPassEnd = 1900, Resonance = 0.75, Release = 0.04 },
}

local SEMITONES = { c = 0, d = 2, e = 4, f = 5, g = 7, a = 9, b = 11 }
local ACCIDENTALS = { [''] = 0, ['#'] = 1, b = -1 }

-- The names of the instruments, for a rule's values.
synth.INSTRUMENTS = {}
for name in pairs(synth.instruments) do synth.INSTRUMENTS[#synth.INSTRUMENTS + 1] = name end

function synth.pitch(name)
    if type(name) == 'number' then return name end
    local letter, accidental, octave = name:match('^([a-g])([#b]?)(%d)$')
    if not letter then fail(("'%s' is no pitch: a letter a to g, then '#' or 'b' if any, then an octave, as 'f#4'"):format(name)) end
    return 12 * (octave + 1) + SEMITONES[letter] + ACCIDENTALS[accidental]
end

-- Notes are { start, length, pitch, loudness }; `changes` overrides fields of the instrument.
function synth.track(instrument, notes, changes)
    local known = synth.instruments[instrument]
    if not known then
        fail(("there is no instrument '%s'%s"):format(tostring(instrument), fields.suggestion(instrument, synth.instruments)))
    end
    local result = merge(known)
    for key, value in pairs(changes or {}) do
        if key:match('^%u') then result[key] = value end
    end
    return { Instrument = result, Notes = notes }
end

-- The options of a run besides the instrument's capitalised fields.
local RUN = fields.optional { at = { 'number', min = 0 }, length = { 'number', above = 0 }, gain = { 'number', min = 0 }, shift = 'number' }

-- Pitches one after another, `step` seconds apart (0 for a chord). Options: at, length, gain, shift, instrument fields.
function synth.run(instrument, pitches, step, p)
    p = p or {}
    need(('a run of the %s'):format(tostring(instrument)), fields.own_options(p), RUN, 'synth.run')
    local notes, length = {}, p.length or (p.Decay or (synth.instruments[instrument] or {}).Decay or 0.3)
    for name in tostring(pitches):gmatch('%S+') do
        table.insert(notes, { (p.at or 0) + #notes * step, length, synth.pitch(tonumber(name) or name) + (p.shift or 0), p.gain or 1 })
    end
    return synth.track(instrument, notes, p)
end

-- One note; noise needs no pitch.
function synth.hit(instrument, pitch, p) return synth.run(instrument, pitch or 60, 0, p) end

local ECHO_TIME, ECHO_TAIL = 0.11, 0.3

-- The options of a clip: its tracks and lists of tracks as items, loudness and echo (its level).
synth.CLIP = fields.optional { { 'table', say = 'a track or a list of tracks' }, loudness = { 'number', above = 0 }, echo = { 'number', above = 0 } }

-- A clip of tracks and lists of tracks, as long as they sound. Options: loudness, echo (its level).
function synth.clip(p)
    need('a clip', p, synth.CLIP, 'synth.clip')
    local tracks, length = {}, 0
    for _, item in ipairs(p) do tracks = concat(tracks, item.Notes and { item } or item) end
    for _, track in ipairs(tracks) do
        for _, note in ipairs(track.Notes) do length = math.max(length, note[1] + note[2] + (track.Instrument.Release or 0.03)) end
    end
    return obj('AudioClip') {
        Tracks = tracks, Length = length + (p.echo and ECHO_TAIL or 0), Loudness = p.loudness, EchoLevel = p.echo, EchoTime = p.echo and ECHO_TIME,
    }
end

return synth
