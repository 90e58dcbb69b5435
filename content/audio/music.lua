-- The music loops and jingles.
local banks = require('audio.banks')
local song = require('audio.song')
local synth = require('audio.synth')
local hit, run = synth.hit, synth.run

local FOR_STARTUP = true

-- A drum roll and a rising call, one bar long, that leads into a loop.
local function introduction(tempo, call)
    local eighth = 30 / tempo
    return merge(synth.clip {
        run('brass', call, eighth, { at = 4 * eighth, length = eighth * 0.8, gain = 0.6 }),
        run('snap', ('60 '):rep(15), eighth / 2, { length = 0.07, gain = 0.3 }), run('thump', '50 50', 4 * eighth), loudness = 0.17,
    }, { Length = 8 * eighth })
end

-- Title
banks.music('bgm_10001', { introduction(112, 'g4 a4 b4 d5'), song {
    tempo = 112, style = 'march', lead = 'brass', chords = 'C G Am Em F C Dm G F G Em Am F G C C',
    melody = [[c5:3 g4 c5:2 e5:2 | d5:3 b4 g4:4 | a4:2 c5 e5 a5:3 g5 | g5:3 e5 b4:4 | a4:2 c5:2 f5:3 e5 | e5:2 c5:2 g5:4 | f5 e5 d5:2 a4:2 d5:2 | d5:6 -:2 |
               a5:3 g5 f5:2 a5:2 | g5:3 f5 d5:4 | e5:2 g5:2 b5:3 g5 | a5:6 e5:2 | f5:2 a5:2 c6:3 a5 | b5:2 g5:2 d5:2 b5:2 | c6:8 | -:4 g4 a4 b4:2]],
} }, FOR_STARTUP)

-- Prologue
banks.music('bgm_10002', { song {
    tempo = 84, style = 'calm', lead = 'flute', answer = 'bell', loudness = 0.16, chords = 'Am F C G Am F G C',
    melody = 'e5:4 a5:3 g5 | f5:2 e5:2 c5:4 | e5:3 g5 c6:2 b5:2 | g5:6 -:2 | a5:3 b5 c6:2 e5:2 | f5:2 a5:2 c6:4 | b5:3 a5 g5:2 d5:2 | e5:6 -:2',
} }, FOR_STARTUP)

-- Waiting, and the character menus
local waiting = song {
    tempo = 104, style = 'stroll', lead = 'marimba', loudness = 0.16, chords = 'F Dm Bb C F Am Bb C',
    melody = 'a5 c6 a5 f5 g5:2 a5:2 | f5 a5 f5 d5 e5:2 f5:2 | d5 f5 bb5:2 a5 g5 f5:2 | g5:2 e5:2 c5:2 -:2 | a5 c6 a5 f5 g5:2 a5:2 | e5 a5 c6:2 b5 a5 e5:2 | d6:2 bb5:2 f5 g5 a5 bb5 | g5:4 -:4',
}
banks.music('bgm_10004', { waiting }, FOR_STARTUP)
banks.music('bgm_00001', { waiting })

-- Home
banks.music('bgm_00004 bgm_home', { song {
    tempo = 100, style = 'stroll', lead = 'flute', loudness = 0.17, chords = 'G Em C D G Bm C D C D Bm Em Am D G G',
    melody = [[b4:2 d5:2 g5:3 f#5 | e5:2 g5:2 b4:4 | c5 d5 e5:2 g5:2 e5:2 | d5:6 -:2 | b4:2 d5:2 g5:3 a5 | b5:2 f#5:2 d5:4 | e5 f#5 g5:2 c5:2 e5:2 | a5:6 -:2 |
               g5:3 e5 c6:2 b5:2 | a5:3 f#5 d5:4 | f#5:2 b5:2 a5:2 f#5:2 | g5:6 e5:2 | c5:2 e5:2 a5:3 g5 | f#5:2 e5:2 d5:2 f#5:2 | g5:8 | -:8]],
} })

-- The quest map, the event menus and multiplayer. A startup bank, as an invited player hears it before the others load.
banks.music('bgm_10003 bgm_map bgm_00010 bgm_00017 bgm_00020 bgm_00022', { song {
    tempo = 116, style = 'march', lead = 'flute', loudness = 0.17, chords = 'D C G D Bm G A A',
    melody = 'd5:2 f#5 a5 d6:3 a5 | c6:2 g5:2 e5:3 g5 | b5:2 a5 g5 d5:2 g5:2 | f#5:3 g5 a5:4 | b5:2 f#5:2 d5 e5 f#5:2 | g5:2 b5:2 d6:3 b5 | c#6:2 a5:2 e5:2 g5:2 | a5:6 -:2',
} }, FOR_STARTUP)

-- Battle
banks.music('bgm_battle', { introduction(152, 'e4 g4 a4 b4'), song {
    tempo = 152, style = 'drive', lead = 'lead', chords = 'Am Am F G Am Am F E F G Em Am Dm G C E',
    melody = [[a4:2 c5 e5 a5:2 g5 e5 | a5:3 b5 c6:2 b5 a5 | f5:3 a5 c6:2 a5:2 | b5:3 g5 d5:4 | a4:2 c5 e5 a5:2 g5 e5 | a5:3 b5 c6:2 d6 e6 | c6:2 a5:2 f5:2 a5:2 | g#5:3 b5 e5:4 |
               a5:3 g5 f5:2 c5:2 | d5:2 g5:2 b5:4 | g5:3 f#5 e5:2 b5:2 | c6:2 b5:2 a5:4 | f5 g5 a5:2 d6:2 c6:2 | b5 a5 g5:2 d5:2 g5:2 | e5:2 g5:2 c6:2 e6:2 | b5:4 g#5:2 e5:2]],
} })

-- Boss
banks.music('bgm_boss', { introduction(168, 'a3 bb3 c4 c#4'), song {
    tempo = 168, style = 'storm', lead = 'brass', answer = 'lead', chords = 'Dm Dm Eb Dm Bb C A A Gm Dm Bb A Gm Eb A A',
    melody = [[d5:3 a4:3 d5:2 | f5:3 e5:3 d5:2 | eb5:3 g5:3 bb5:2 | a5:6 -:2 | bb5:3 f5:3 d5:2 | e5:3 g5:3 c6:2 | c#6:3 a5:3 e5:2 | a5:2 g5:2 f5:2 e5:2 |
               d5 g5 bb5:4 a5 g5 | f5 a5 d6:4 a5:2 | bb5:2 a5:2 f5:2 d5:2 | e5:6 a4:2 | bb4 d5 g5:4 bb5:2 | g5:2 eb5:2 bb5:4 | a5:3 e5:3 c#5:2 | a4:4 -:4]],
} })

-- Fever, and the draw
banks.music('bgm_20101 bgm_00005', { song {
    tempo = 172, style = 'drive', lead = 'lead', chords = 'E A B E C#m A B B',
    melody = 'e5 g#5 b5 g#5 e6:2 b5:2 | c#6 a5 e5 a5 c#6:4 | b5 f#5 d#5 f#5 b5:2 a5:2 | g#5:2 b5:2 e5:4 | c#5 e5 g#5 e5 c#6:2 g#5:2 | a5 b5 c#6:2 e6:2 c#6:2 | d#6:2 b5:2 f#5:2 a5:2 | b5:6 -:2',
} })

-- Results
banks.music('bgm_30001 bgm_result', { song {
    tempo = 124, style = 'stroll', lead = 'chime', answer = 'marimba', loudness = 0.17, chords = 'C F G C Am Dm G C',
    melody = 'g5 e5 g5:2 c6:2 g5:2 | a5 f5 a5:2 c6:4 | b5 g5 b5:2 d6:2 b5:2 | c6:2 g5:2 e5:4 | e5 a5 c6:2 b5:2 a5:2 | f5 a5 d6:2 c6:2 a5:2 | g5:2 a5:2 b5:2 d6:2 | c6:6 -:2',
} })

local function fanfare(call, chord)
    local landing = { at = 0.52, length = 1.1, gain = 0.5 }
    return {
        run('brass', call, 0.13, { length = 0.11 }), run('brass', chord, 0, landing), run('bell', chord, 0.07, merge(landing, { shift = 12, gain = 0.3 })),
        hit('thump', 50, { at = 0.52 }), hit('cymbal', nil, { at = 0.52 }), echo = 0.2,
    }
end

banks.effects({
    ['jingle_30001 system_worldclear_clear system_dungeon_clearletter_finalboss system_pvp_result_01'] = fanfare('g4 c5 e5 g5', 'e5 g5 c6'),
    ['jingle_00002 system_areaclear_clear system_dungeon_clearletter_normal system_loginbonus_pop_complete'] = fanfare('d5 d5 e5 f#5', 'b4 d5 g5'),
    ['jingle_00003 jingle_00004'] = fanfare('f4 a4 c5 eb5', 'd5 f5 bb5'),
    ['system_dungeon_lose system_pvp_result_02'] = { run('flute', 'e5 d5 c5 b4', 0.28, { length = 0.26 }), run('pad', 'a3 c4 e4 a4', 0, { at = 1.1, length = 1, gain = 0.5 }), echo = 0.2 },
    system_pvp_result_03 = { run('brass', 'g4 c5 g4 d5', 0.2, { length = 0.18 }), echo = 0.2 },
}, { group = 'SeOverBgm', voices = 1 })
