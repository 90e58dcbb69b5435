-- The crab's beach: the event lists the crab in each of its elements and ways, and its first quest is fought on auto.
-- A new player's party is no match for it yet: the journey gives up when the continue is offered.
local story = require('story')

local QUESTS = { 'キングクラブ', '殴り合いの大ガニ', '転がる大ガニ', '泡のアクアクラブ', 'アクアクラブの襲来', '毒のリーフクラブ' }

story.lose_to_event_boss('crab_beach', "the crab's beach", QUESTS)
