-- The sounds of the magician's tornado and leaves.
local banks, synth = require('audio.banks'), require('audio.synth')
local hit, run = synth.hit, synth.run

banks.effects({
    se_tornado = { hit('whoosh', nil, { Decay = 1.2 }), hit('bubble', 'c4', { at = 0.1, gain = 0.5 }), loudness = 0.2 },
    se_leaf = { hit('whoosh', nil, { Decay = 0.3 }), run('bell', 'a6 e6', 0.06, { Decay = 0.15, gain = 0.4 }), loudness = 0.2 },
})
