-- Sound banks by name, and the mixer that they play through.
--
--   banks.effects { se_pop = { synth.hit('bubble', 'c5') }, ['se_a se_b'] = { ..., vary = 1 } }
--
-- A key may hold several names that share one sound. Options besides those of synth.clip: vary (semitones of random
-- pitch), voices (at once), group, startup (usable before any download).
local fields = require('fields')
local synth = require('audio.synth')

local banks = {}

local CATEGORIES = { effect = 0, music = 1, hero = 2, enemy = 3 }
local GROUPS = { 'Bgm', 'SeOverBgm', 'SeNoPrior', 'SeLowPrior', 'SeMidPrior', 'SeHighPrior', 'VoiceLowPrior', 'VoiceMidPrior', 'VoiceHighPrior' }

local mixer = asset('audio/mixer/Mixer.asset', obj('AudioMixer') {})

local function control(name)
    return obj('AudioMixerControl') { Name = name, TargetMixer = mixer, ExposedParameter = name, ValueType = 'DB', MinValue = -80 }
end

local groups = {}
for _, name in ipairs(GROUPS) do
    groups[name] = asset('audio/mixer/' .. name .. '.asset', obj('AudioMixerGroup') { Mixer = mixer, Parameters = { 'MasterVolume', name .. 'Volume' } })
end

-- A sound's options besides its clip's.
local BANK = {
    vary = { 'number', min = 0 }, voices = { 'whole', min = 1 }, group = { 'text', values = GROUPS },
    category = { 'text', values = {} }, startup = 'flag',
}
for name in pairs(CATEGORIES) do table.insert(BANK.category.values, name) end
local SOUND = merge(synth.CLIP, fields.optional(BANK))

local startup_banks, set_banks, music_names = {}, {}, {}

local function bank_path(folder, name) return ('audio/%s/%s.asset'):format(folder, name) end

local function each_name(names, visit)
    for name in names:gmatch('%S+') do
        visit(name)
    end
end

function banks.effects(sounds, defaults)
    for names, sound in pairs(sounds) do
        local p = need(('the sound %s'):format(names), merge(defaults, sound), SOUND, 'banks.effects')
        local clip_options = merge(p)
        for option in pairs(BANK) do clip_options[option] = nil end
        local clip = asset(bank_path('clips', names:match('%S+')), synth.clip(clip_options))
        each_name(names, function(name)
            table.insert(p.startup and startup_banks or set_banks, asset(bank_path('effects', name), obj('AudioBankNormal') {
                AudioClips = { clip }, MixerTrack = groups[p.group or 'SeMidPrior'], CategoryId = CATEGORIES[p.category or 'effect'],
                MaxVoice = p.voices or 3, FadeOutTime = 0.05, PitchMin = p.vary and -p.vary, PitchMax = p.vary,
            }))
        end)
    end
end

-- `clips` are an optional introduction and the loop. Music is loaded when first played, unless it is for start-up.
function banks.music(names, clips, is_startup)
    local shared = map(clips, function(clip, index) return asset(bank_path('clips', names:match('%S+') .. '_' .. index), clip) end)
    each_name(names, function(name)
        local bank = asset(bank_path('music', name), obj('AudioBankIntroLoop') {
            AudioClips = shared, MixerTrack = groups.Bgm, CategoryId = CATEGORIES.music, MaxVoice = 1, MaxVoicePrePrior = true, FadeOutTime = 0.4,
        })
        table.insert(is_startup and startup_banks or music_names, is_startup and bank or name)
    end)
end

-- The manager's component; complete only inside at_end.
function banks.manager()
    return obj('AudioManager') {
        IsCallUpdate = true, StartupBanks = startup_banks, MixerGroups = map(GROUPS, function(name) return groups[name] end),
        MixerControls = map(concat({ 'Master' }, GROUPS), function(name) return control(name .. 'Volume') end),
    }
end

at_end(function()
    asset('audio/AudioBankSet.asset', obj('AudioBankSet') { Banks = set_banks })
    asset('audio/AudioBankSingleList.asset', obj('AudioBankSingleList') {
        BgmBankNames = music_names, BgmBankPathes = map(music_names, function(name) return bank_path('music', name) end),
    })
end)

return banks
