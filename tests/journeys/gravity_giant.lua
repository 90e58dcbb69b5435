-- The gravity giant's trial: the event lists its ten quests, and the first is fought on auto by a trained party,
-- which meets the giant and beats it.
local story = require('story')

local QUESTS = { '重力の巨人 初級', '連打の巨人', '黒き穴の巨人', '光の重力', '受け流す巨人', '強まる引力', '拳から黒き穴へ', '重き大地の巨人', '重力球の巨人', '重力の覇者' }

story.fight_event_boss('gravity_trial', 'the gravity giant', QUESTS, 'em018')
