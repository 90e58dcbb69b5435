-- The sounds of the magician's beams, whirls and songs.
local banks, synth = require('audio.banks'), require('audio.synth')
local hit, run = synth.hit, synth.run

banks.effects({
    se_beam = { hit('zap', 'c5', { length = 0.5, Vibrato = 0 }), hit('flame', nil, { at = 0.05, gain = 0.6 }), hit('rumble', nil, { at = 0.1, gain = 0.5 }), loudness = 0.24 },
    se_blizzard = { hit('whoosh', nil, { Decay = 0.8 }), run('bell', 'e7 b6 g7 d7', 0.07, { Decay = 0.2, gain = 0.5 }), loudness = 0.2 },
    se_song = { run('flute', 'g5 c6 e6 g6 e6 c6', 0.1, { length = 0.22 }), echo = 0.35, loudness = 0.2 },
})
