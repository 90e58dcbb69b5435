-- The timed lists of sound banks that the battle's motions play, gathered as the motions are built, for the audio
-- editor's sequence list: `audio/sequences/<motion>.asset` for each different list of two or more banks, a number
-- after the motion's name telling apart lists of one motion, and the set of them all.
local sequences = {}

local SET_PATH = 'audio/sequences/AudioEditorSequenceSet.asset'

local gathered, seen, uses = {}, {}, {}

-- Banks named by a character's alias table differ from character to character, and are left out.
local function cues_of(rows)
    local cues = {}
    for _, row in ipairs(rows) do
        if (row.CallType or 'SE_NAME') == 'SE_NAME' and type(row.SEName) == 'string' then
            table.insert(cues, { Frame = math.floor(row.StartFrame or 0), BankName = row.SEName })
        end
    end
    table.sort(cues, function(a, b) return a.Frame < b.Frame or (a.Frame == b.Frame and a.BankName < b.BankName) end)
    return cues
end

function sequences.gather(motion_name, rows)
    if type(motion_name) ~= 'string' or type(rows) ~= 'table' then return end
    local cues = cues_of(rows)
    if #cues < 2 then return end
    local key = {}
    for _, cue in ipairs(cues) do table.insert(key, cue.Frame .. ':' .. cue.BankName) end
    key = table.concat(key, ' ')
    if seen[key] then return end
    seen[key] = true
    uses[motion_name] = (uses[motion_name] or 0) + 1
    local name = uses[motion_name] == 1 and motion_name or motion_name .. '_' .. uses[motion_name]
    table.insert(gathered, { name = name, cues = cues })
end

at_end(function()
    local assets = map(gathered, function(sequence)
        return asset(('audio/sequences/%s.asset'):format(sequence.name), obj('AudioEditorSequence') { Cues = sequence.cues })
    end)
    asset(SET_PATH, obj('AudioEditorSequenceSet') { Sequences = assets })
end)

return sequences
