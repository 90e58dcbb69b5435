-- The guardian's ruins: the event lists the golem in each of its elements and ways, and its first quest is fought
-- on auto by a trained party, which meets the golem and beats it.
local story = require('story')

local QUESTS = { '炎の巨像', '水の巨像', '森の巨像', '光の巨像', '闇の巨像', '鉄槌の巨像', '巨像の挑戦' }

story.fight_event_boss('golem_ruins', "the guardian's ruins", QUESTS, 'em022')
