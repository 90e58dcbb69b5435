-- The skeleton lord's crypt: the event lists the lord in each of its elements and ways, and its first quest is
-- fought on auto by a trained party, which meets the lord on its second stage and beats it.
local story = require('story')

local QUESTS = { '闇の骸骨王', '炎の骸骨王', '水の骸骨王', '森の骸骨王', '光の骸骨王', '群れ呼ぶ骸骨王', '骸骨王の挑戦' }

story.fight_event_boss('skeleton_crypt', "the skeleton lord's crypt", QUESTS, 'em021', true)
