-- The wyvern's cliffs: the event lists the wyvern in each of its elements and ways, and its first quest is fought
-- on auto by a trained party, which meets the wyvern and beats it.
local story = require('story')

local QUESTS = { '炎の飛竜', '水の飛竜', '森の飛竜', '雷の飛竜', '闇の飛竜', '息吹く飛竜', '猛る飛竜' }

story.fight_event_boss('wyvern_cliffs', "the wyvern's cliffs", QUESTS, 'em003')
